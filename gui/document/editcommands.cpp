// SPDX-License-Identifier: GPL-3.0-or-later
#include "editcommands.h"

#include "document/projectdocument.h"

#include <array>
#include <utility>

namespace tessaly {

namespace {

using enum SettingId;

using StepTexts = std::initializer_list<std::pair<SettingId, const char *>>;

// The text of `id` in the list, or an empty text.
QString findStepText(StepTexts texts, SettingId id)
{
    for (const auto &[textId, text] : texts) {
        if (textId == id)
            return QLatin1StringView(text);
    }
    return QString();
}

QString menuWideStepText(SettingId id)
{
    const QString text = findStepText(
        { { iButtonWidth, "Button Width" }, { iButtonHeight, "Button Height" },
            { BGColor, "Background Colour" }, { rgDisplayMenu, "Display Menu" },
            { ButtonFont, "Font" }, { ButtonFontSize, "Font Size" },
            { MenuMargin, "Button Bottom Margin" }, { rbShiftTextDownHo, "Hover Text Shift" },
            { UserMode, "Mode" }, { cbWebFocus, "Keyboard Focus Like Hover" },
            { cbWebNav, "Menu Landmark" }, { edWebNavLabel, "Landmark Name" },
            { cbWebCurrent, "Mark the Current Page" }, { cbWebStack, "Stack on Narrow Screens" },
            { edWebStackWidth, "Narrow Screen Width" },
            { cbWebCollapse, "Collapse into a Menu Button" },
            { edWebCollapseLabel, "Menu Button Caption" },
            { cbWebForcedColors, "High-Contrast Borders" } },
        id);
    return text.isEmpty() ? QString::fromLatin1(settingDef(id).name) : text;
}

// The part of a state that the setting is, without the state's name.
QString stateStepText(const StateSettingIds &ids, SettingId id)
{
    const QString part = findStepText(
        { { ids.useImage, "Use Image" }, { ids.image, "Background Image" },
            { ids.imageRepeat, "Image Repeat" }, { ids.imagePosition, "Image Position" },
            { ids.imageInIndexFolder, "Image Path" }, { ids.faceColour, "Face Colour" },
            { ids.fontColour, "Font Colour" }, { ids.fontWeight, "Font Weight" },
            { ids.alignment, "Alignment" }, { ids.letterSpacing, "Letter Spacing" },
            { ids.padding, "Padding" }, { ids.drawBorders, "Draw Borders" },
            { ids.collectiveColour, "Border Colour" }, { ids.collectiveStyle, "Border Style" },
            { ids.collectiveWidth, "Border Width" } },
        id);
    if (!part.isEmpty())
        return part;
    const std::array<const char *, 4> sides = { "Top", "Right", "Bottom", "Left" };
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const QString name = QLatin1StringView(sides[side]) + QStringLiteral(" Border ");
        if (ids.sideColours[side] == id)
            return name + QStringLiteral("Colour");
        if (ids.sideStyles[side] == id)
            return name + QStringLiteral("Style");
        if (ids.sideWidths[side] == id)
            return name + QStringLiteral("Width");
    }
    return QString();
}

} // namespace

SettingValue SettingValue::of(const ProjectSettings &settings, SettingId id)
{
    return { settings.em(id), settings.integer(id), settings.colour(id), settings.text(id) };
}

void SettingValue::writeTo(ProjectSettings &settings, SettingId id) const
{
    settings.setEmText(id, em.text, em.value);
    settings.setInteger(id, integer);
    settings.colour(id) = colour;
    settings.setText(id, text);
}

QString settingStepText(SettingId id)
{
    const std::array<std::pair<SettingState, const char *>, 3> states
        = { { { SettingState::Link, "Link " }, { SettingState::Hover, "Hover " },
            { SettingState::Visited, "Visited " } } };
    for (const auto &[state, name] : states) {
        const QString part = stateStepText(stateSettings(state), id);
        if (!part.isEmpty())
            return QLatin1StringView(name) + part;
    }
    return menuWideStepText(id);
}

DocumentCommand::DocumentCommand(ProjectDocument &document, const QString &text)
    : QUndoCommand(text)
    , m_document(document)
{
}

ProjectSettings &DocumentCommand::settings() { return m_document.m_settings; }

ButtonListModel &DocumentCommand::buttons() { return m_document.m_buttons; }

// A command runs outside the document's perform only when the history undoes or redoes it.
QScopedValueRollback<bool> DocumentCommand::restoringHistory()
{
    return QScopedValueRollback(m_document.m_restoringHistory, !m_document.m_performing);
}

void DocumentCommand::announceSettings(const QList<SettingId> &ids)
{
    const auto restoring = restoringHistory();
    m_document.announceSettings(ids);
}

void DocumentCommand::announceReplaced(bool buttonsToo)
{
    const auto restoring = restoringHistory();
    Q_EMIT m_document.settingsReplaced();
    Q_EMIT m_document.userModeChanged(m_document.userMode());
    if (buttonsToo)
        Q_EMIT m_document.buttonsReplaced();
    Q_EMIT m_document.edited();
}

void DocumentCommand::announceRows(const QList<int> &rows, bool byHistory)
{
    const auto restoring = restoringHistory();
    Q_EMIT m_document.edited();
    if (byHistory)
        Q_EMIT m_document.rowsRestored(rows);
}

int DocumentCommand::keepFirstRowAtMenuLevel()
{
    if (buttons().rows().isEmpty())
        return ButtonRow::MenuLevel;
    const int level = buttons().rows().constFirst().level;
    buttons().setRowLevel(0, ButtonRow::MenuLevel);
    return level;
}

void DocumentCommand::restoreFirstRowLevel(int level)
{
    if (!buttons().rows().isEmpty())
        buttons().setRowLevel(0, level);
}

bool DocumentCommand::mayMerge() const { return m_document.m_mergeable; }

bool DocumentCommand::redoneByHistory() { return std::exchange(m_redone, true); }

SettingsCommand::SettingsCommand(
    ProjectDocument &document, const QString &text, QList<Change> changes)
    : DocumentCommand(document, text)
    , m_changes(std::move(changes))
{
}

// Ids of single-setting steps, so that only changes of one setting merge.
int SettingsCommand::id() const
{
    return m_changes.size() == 1 ? 1000 + int(m_changes.constFirst().id) : -1;
}

bool SettingsCommand::mergeWith(const QUndoCommand *other)
{
    if (!mayMerge() || other->id() != id())
        return false;
    m_changes.first().after
        = static_cast<const SettingsCommand *>(other)->m_changes.constFirst().after;
    // A value changed back to where it started leaves no step.
    setObsolete(m_changes.constFirst().after == m_changes.constFirst().before);
    return true;
}

void SettingsCommand::undo() { apply(false); }

void SettingsCommand::redo()
{
    redoneByHistory();
    apply(true);
}

void SettingsCommand::apply(bool after)
{
    QList<SettingId> ids;
    for (const Change &change : std::as_const(m_changes)) {
        (after ? change.after : change.before).writeTo(settings(), change.id);
        ids.append(change.id);
    }
    announceSettings(ids);
}

ReplaceProjectCommand::ReplaceProjectCommand(
    ProjectDocument &document, const QString &text, State before, State after)
    : DocumentCommand(document, text)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void ReplaceProjectCommand::undo() { apply(m_before); }

void ReplaceProjectCommand::redo() { apply(m_after); }

void ReplaceProjectCommand::apply(const State &state)
{
    settings() = state.settings;
    if (state.buttons)
        buttons().setRows(*state.buttons);
    announceReplaced(state.buttons.has_value());
}

AppendRowsCommand::AppendRowsCommand(
    ProjectDocument &document, const QString &text, ButtonList rows)
    : DocumentCommand(document, text)
    , m_rows(std::move(rows))
{
}

void AppendRowsCommand::undo()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        buttons().removeRowAt(int(buttons().rows().size()) - 1);
    announceRows({}, true);
}

void AppendRowsCommand::redo()
{
    const bool byHistory = redoneByHistory();
    QList<int> added;
    for (const ButtonRow &row : std::as_const(m_rows)) {
        added.append(int(buttons().rows().size()));
        buttons().appendRow(row);
    }
    announceRows(added, byHistory);
}

ReplaceRowCommand::ReplaceRowCommand(
    ProjectDocument &document, int index, ButtonRow before, ButtonRow after)
    : DocumentCommand(document, QStringLiteral("Replace Button"))
    , m_index(index)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void ReplaceRowCommand::undo() { apply(m_before, true); }

void ReplaceRowCommand::redo() { apply(m_after, redoneByHistory()); }

void ReplaceRowCommand::apply(const ButtonRow &row, bool byHistory)
{
    buttons().replaceRow(m_index, row);
    announceRows({ m_index }, byHistory);
}

RemoveRowsCommand::RemoveRowsCommand(ProjectDocument &document, QList<int> indexes, ButtonList rows)
    : DocumentCommand(document,
        indexes.size() == 1 ? QStringLiteral("Delete Button") : QStringLiteral("Delete Buttons"))
    , m_indexes(std::move(indexes))
    , m_rows(std::move(rows))
{
}

void RemoveRowsCommand::undo()
{
    restoreFirstRowLevel(m_firstLevelBefore);
    for (qsizetype i = 0; i < m_indexes.size(); ++i)
        buttons().insertRowAt(m_indexes.at(i), m_rows.at(i));
    announceRows(m_indexes, true);
}

void RemoveRowsCommand::redo()
{
    const bool byHistory = redoneByHistory();
    // From the last row to the first, so earlier indexes stay valid.
    for (auto it = m_indexes.crbegin(); it != m_indexes.crend(); ++it)
        buttons().removeRowAt(*it);
    m_firstLevelBefore = keepFirstRowAtMenuLevel();
    announceRows({}, byHistory);
}

MoveRowsCommand::MoveRowsCommand(ProjectDocument &document, int first, int count, int to)
    : DocumentCommand(document, QStringLiteral("Move Button"))
    , m_first(first)
    , m_count(count)
    , m_to(to)
{
}

QList<int> MoveRowsCommand::movedRows(int first) const
{
    QList<int> rows;
    for (int i = 0; i < m_count; ++i)
        rows.append(first + i);
    return rows;
}

void MoveRowsCommand::undo()
{
    restoreFirstRowLevel(m_firstLevelBefore);
    buttons().moveRowsTo(m_to, m_count, m_first);
    announceRows(movedRows(m_first), true);
}

void MoveRowsCommand::redo()
{
    const bool byHistory = redoneByHistory();
    buttons().moveRowsTo(m_first, m_count, m_to);
    m_firstLevelBefore = keepFirstRowAtMenuLevel();
    announceRows(movedRows(m_to), byHistory);
}

LevelsCommand::LevelsCommand(
    ProjectDocument &document, QList<int> indexes, int level, QList<int> levelsBefore)
    : DocumentCommand(document,
        level == ButtonRow::SubLevel ? QStringLiteral("Make Sub-button")
                                     : QStringLiteral("Make Menu Button"))
    , m_indexes(std::move(indexes))
    , m_level(level)
    , m_levelsBefore(std::move(levelsBefore))
{
}

void LevelsCommand::undo()
{
    restoreFirstRowLevel(m_firstLevelBefore);
    for (qsizetype i = 0; i < m_indexes.size(); ++i)
        buttons().setRowLevel(m_indexes.at(i), m_levelsBefore.at(i));
    announceRows(m_indexes, true);
}

void LevelsCommand::redo()
{
    const bool byHistory = redoneByHistory();
    for (int index : std::as_const(m_indexes))
        buttons().setRowLevel(index, m_level);
    m_firstLevelBefore = keepFirstRowAtMenuLevel();
    announceRows(m_indexes, byHistory);
}

} // namespace tessaly
