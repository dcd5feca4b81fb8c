// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectdocument.h"

#include "document/editcommands.h"
#include "projectfiles/projectfile.h"
#include "support/numbers.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace tessaly {

ProjectDocument::ProjectDocument(QObject *parent)
    : ProjectDocument(systemDecimalSeparator(), parent)
{
}

ProjectDocument::ProjectDocument(QChar decimalSeparator, QObject *parent)
    : QObject(parent)
    , m_settings(ProjectSettings::defaults(decimalSeparator))
    , m_decimalSeparator(decimalSeparator)
{
    m_history.setUndoLimit(HistoryLimit);
    connect(&m_history, &QUndoStack::indexChanged, this, &ProjectDocument::historyMoved);
}

void ProjectDocument::setMenuClassName(const QString &name)
{
    if (name == m_menuClassName)
        return;
    m_menuClassName = name;
    Q_EMIT menuClassNameChanged(name);
}

bool ProjectDocument::projectChanged() const { return m_changedOutsideHistory || historyChanged(); }

bool ProjectDocument::historyChanged() const
{
    if (m_projectPath == NoFile)
        return m_history.count() > 0;
    return !m_history.isClean();
}

void ProjectDocument::setProjectState(bool changed, const QString &path)
{
    m_projectPath = path;
    if (!changed) {
        m_changedOutsideHistory = false;
        // Without a file no step can be the saved one.
        if (path == NoFile)
            m_history.clear();
        else
            m_history.setClean();
    } else if (!historyChanged()) {
        m_changedOutsideHistory = true;
    }
    m_announcedChanged = projectChanged();
    Q_EMIT projectStateChanged(m_announcedChanged, path);
}

void ProjectDocument::markChanged()
{
    m_changedOutsideHistory = true;
    announceState();
}

void ProjectDocument::clearHistory() { m_history.clear(); }

void ProjectDocument::historyMoved()
{
    m_mergeable = false;
    announceState();
    // Clearing the history leaves no step.
    if (!m_performing && m_history.count() > 0)
        Q_EMIT steppedThroughHistory();
}

void ProjectDocument::announceState()
{
    if (projectChanged() == m_announcedChanged)
        return;
    m_announcedChanged = !m_announcedChanged;
    Q_EMIT projectStateChanged(m_announcedChanged, m_projectPath);
}

void ProjectDocument::perform(std::unique_ptr<QUndoCommand> command)
{
    const QScopedValueRollback performing(m_performing, true);
    if (m_updatesSuspended) {
        command->redo();
        return;
    }
    m_history.push(command.release());
    m_mergeable = true;
}

void ProjectDocument::setEmText(SettingId id, const QString &text, double value)
{
    setSettingValue(id, [&](ProjectSettings &settings) { settings.setEmText(id, text, value); });
}

void ProjectDocument::setInteger(SettingId id, int value)
{
    setSettingValue(id, [&](ProjectSettings &settings) { settings.setInteger(id, value); });
}

void ProjectDocument::setChecked(SettingId id, bool checked)
{
    setSettingValue(id, [&](ProjectSettings &settings) { settings.setChecked(id, checked); });
}

void ProjectDocument::setText(SettingId id, const QString &text)
{
    setSettingValue(id, [&](ProjectSettings &settings) { settings.setText(id, text); });
}

void ProjectDocument::setColour(SettingId id, const ColourBox &colour)
{
    setSettingValue(id, [&](ProjectSettings &settings) { settings.colour(id) = colour; });
}

void ProjectDocument::setSettingValue(
    SettingId id, const std::function<void(ProjectSettings &)> &change)
{
    editSettings(settingStepText(id), { id }, change);
}

void ProjectDocument::editSettings(const QString &stepText, const QList<SettingId> &ids,
    const std::function<void(ProjectSettings &)> &change)
{
    ProjectSettings changed = m_settings;
    change(changed);
    QList<SettingsCommand::Change> changes;
    for (SettingId id : ids) {
        SettingsCommand::Change step { id, SettingValue::of(m_settings, id),
            SettingValue::of(changed, id) };
        if (!(step.after == step.before))
            changes.append(std::move(step));
    }
    // A choice of the value already set still refreshes, as any user change does.
    if (changes.isEmpty()) {
        announceSettings(ids);
        return;
    }
    perform(std::make_unique<SettingsCommand>(*this, stepText, std::move(changes)));
}

void ProjectDocument::announceSettings(const QList<SettingId> &ids)
{
    for (SettingId id : ids)
        Q_EMIT settingEdited(id);
    Q_EMIT edited();
}

void ProjectDocument::replaceProject(const QString &stepText, const ProjectSettings &settings,
    const std::optional<ButtonList> &buttons)
{
    ReplaceProjectCommand::State before { m_settings, std::nullopt };
    if (buttons)
        before.buttons = m_buttons.rows();
    perform(std::make_unique<ReplaceProjectCommand>(
        *this, stepText, std::move(before), ReplaceProjectCommand::State { settings, buttons }));
}

void ProjectDocument::appendButton(const ButtonRow &row)
{
    perform(std::make_unique<AppendRowsCommand>(
        *this, QStringLiteral("Add Button"), ButtonList { row }));
}

void ProjectDocument::replaceButton(int index, const ButtonRow &row)
{
    perform(std::make_unique<ReplaceRowCommand>(*this, index, m_buttons.rows().at(index), row));
}

void ProjectDocument::removeButtons(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    ButtonList rows;
    for (int index : std::as_const(indexes))
        rows.append(m_buttons.rows().at(index));
    perform(std::make_unique<RemoveRowsCommand>(*this, std::move(indexes), std::move(rows)));
}

void ProjectDocument::moveButton(int from, int to) { moveButtonBlock(from, 1, to); }

void ProjectDocument::moveButtonBlock(int first, int count, int to)
{
    perform(std::make_unique<MoveRowsCommand>(*this, first, count, to));
}

void ProjectDocument::setButtonLevel(const QList<int> &indexes, int level)
{
    QList<int> levelsBefore;
    for (int index : indexes)
        levelsBefore.append(m_buttons.rows().at(index).level);
    perform(std::make_unique<LevelsCommand>(*this, indexes, level, std::move(levelsBefore)));
}

void ProjectDocument::appendButtons(const ButtonList &rows)
{
    if (rows.isEmpty()) {
        touchButtons();
        return;
    }
    perform(std::make_unique<AppendRowsCommand>(*this, QStringLiteral("Add to Buttons"), rows));
}

void ProjectDocument::touchButtons()
{
    Q_EMIT edited();
    if (!m_updatesSuspended)
        markChanged();
}

void ProjectDocument::replaceSettings(const ProjectSettings &settings)
{
    // The steps so far belong to the record that is replaced.
    m_history.clear();
    m_settings = settings;
    Q_EMIT settingsReplaced();
    Q_EMIT userModeChanged(userMode());
}

void ProjectDocument::replaceButtons(const ButtonList &buttons)
{
    m_history.clear();
    m_buttons.setRows(buttons);
    Q_EMIT buttonsReplaced();
}

void ProjectDocument::AddButtonRow(QStringView rowText)
{
    m_history.clear();
    m_buttons.appendRow(buttonRowFromText(rowText));
    Q_EMIT buttonsReplaced();
}

void ProjectDocument::setUserMode(int mode)
{
    m_settings.setInteger(SettingId::UserMode, mode);
    Q_EMIT userModeChanged(mode);
}

} // namespace tessaly
