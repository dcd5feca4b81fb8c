// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/buttonrow.h"
#include "model/settings.h"

#include <QList>
#include <QScopedValueRollback>
#include <QUndoCommand>

#include <optional>

namespace tessaly {

class ButtonListModel;
class ProjectDocument;

// One setting's whole value, enough to set it back.
struct SettingValue
{
    EmNumber em;
    int integer = 0;
    ColourBox colour;
    QString text;

    static SettingValue of(const ProjectSettings &settings, SettingId id);
    void writeTo(ProjectSettings &settings, SettingId id) const;
    bool operator==(const SettingValue &) const = default;
};

// What the Edit menu calls a change of the setting: "Hover Font Colour", "Button Width".
QString settingStepText(SettingId id);

// A step of the document's history. The first redo is the user's change itself; later undos and
// redos emit the same signals as the change did, so every area shows the restored state.
class DocumentCommand : public QUndoCommand
{
public:
    DocumentCommand(ProjectDocument &document, const QString &text);

protected:
    ProjectSettings &settings();
    ButtonListModel &buttons();
    // Marks the document as restoring the history for as long as the returned value lives,
    // unless this is the first run of a user's change.
    QScopedValueRollback<bool> restoringHistory();
    // Tells the areas which settings changed, then refreshes.
    void announceSettings(const QList<SettingId> &ids);
    // Tells the areas that the record (and the buttons) were set whole, then refreshes.
    void announceReplaced(bool buttonsToo);
    // Refreshes after a change of the list; after an undo or a later redo the list selects
    // `rows`.
    void announceRows(const QList<int> &rows, bool byHistory);
    // A sub-button that became the first row has no menu button above it: makes it a menu button
    // and returns its level before, which the undo gives back before it undoes the change.
    int keepFirstRowAtMenuLevel();
    void restoreFirstRowLevel(int level);
    bool mayMerge() const;
    // True from the second redo on: the first is the user's change.
    bool redoneByHistory();

    ProjectDocument &m_document;

private:
    bool m_redone = false;
};

// Changes of some settings, each with its value before and after. A change of a single setting
// merges with the next change of the same setting.
class SettingsCommand final : public DocumentCommand
{
public:
    struct Change
    {
        SettingId id;
        SettingValue before;
        SettingValue after;
    };

    SettingsCommand(ProjectDocument &document, const QString &text, QList<Change> changes);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    void undo() override;
    void redo() override;

private:
    void apply(bool after);

    QList<Change> m_changes;
};

// The whole record, and the buttons when given, before and after (a template, a preset).
class ReplaceProjectCommand final : public DocumentCommand
{
public:
    struct State
    {
        ProjectSettings settings;
        std::optional<ButtonList> buttons;
    };

    ReplaceProjectCommand(
        ProjectDocument &document, const QString &text, State before, State after);

    void undo() override;
    void redo() override;

private:
    void apply(const State &state);

    State m_before;
    State m_after;
};

// Rows added at the end of the list.
class AppendRowsCommand final : public DocumentCommand
{
public:
    AppendRowsCommand(ProjectDocument &document, const QString &text, ButtonList rows);

    void undo() override;
    void redo() override;

private:
    ButtonList m_rows;
};

class ReplaceRowCommand final : public DocumentCommand
{
public:
    ReplaceRowCommand(ProjectDocument &document, int index, ButtonRow before, ButtonRow after);

    void undo() override;
    void redo() override;

private:
    void apply(const ButtonRow &row, bool byHistory);

    int m_index;
    ButtonRow m_before;
    ButtonRow m_after;
};

// Rows removed from anywhere in the list; `indexes` ascending and distinct.
class RemoveRowsCommand final : public DocumentCommand
{
public:
    RemoveRowsCommand(ProjectDocument &document, QList<int> indexes, ButtonList rows);

    void undo() override;
    void redo() override;

private:
    QList<int> m_indexes;
    ButtonList m_rows;
    int m_firstLevelBefore = ButtonRow::MenuLevel;
};

// `count` rows from `first` on (a menu button with its sub-buttons) moved so that the first of them
// ends up at `to`.
class MoveRowsCommand final : public DocumentCommand
{
public:
    MoveRowsCommand(ProjectDocument &document, int first, int count, int to);

    void undo() override;
    void redo() override;

private:
    QList<int> movedRows(int first) const;

    int m_first;
    int m_count;
    int m_to;
    int m_firstLevelBefore = ButtonRow::MenuLevel;
};

// Rows made sub-buttons or menu buttons; `levelsBefore` in the order of `indexes`.
class LevelsCommand final : public DocumentCommand
{
public:
    LevelsCommand(
        ProjectDocument &document, QList<int> indexes, int level, QList<int> levelsBefore);

    void undo() override;
    void redo() override;

private:
    QList<int> m_indexes;
    int m_level;
    QList<int> m_levelsBefore;
    int m_firstLevelBefore = ButtonRow::MenuLevel;
};

} // namespace tessaly
