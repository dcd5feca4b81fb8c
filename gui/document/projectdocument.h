// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/buttonlistmodel.h"
#include "model/buttonrow.h"
#include "model/settings.h"
#include "support/paths.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

// The open project as the window sees it: the settings record, the button list, the menu class
// name and the project state. Controls change the project only through this object.
//
// Two kinds of change exist. A user's change (the set… and …Button methods, replaceProject)
// becomes a step of the history: an undo command that updates the record and emits `edited`,
// which leads to the refresh of the code and the preview; undoing it emits the same signals for
// the old values. A change from code (replaceSettings, replaceButtons, setUserMode) emits
// `settingsReplaced`, `buttonsReplaced` or `userModeChanged` so that controls re-read their value
// without running their change handlers; replacing settings or buttons starts the history over.
//
// The changed flag follows the history: a project with a file is changed while the history is
// away from the state last saved or opened; one without a file while the history holds any step.
// Changes outside the history (the Refresh command, the mode, a recovered copy) mark it changed
// until the next save, open or close.
class ProjectDocument final : public QObject
{
    Q_OBJECT

public:
    // The decimal separator of the number boxes; the user's locale unless a test says otherwise.
    explicit ProjectDocument(QObject *parent = nullptr);
    ProjectDocument(QChar decimalSeparator, QObject *parent = nullptr);

    const ProjectSettings &settings() const { return m_settings; }
    QChar decimalSeparator() const { return m_decimalSeparator; }
    int userMode() const { return m_settings.integer(SettingId::UserMode); }

    const ButtonList &buttons() const { return m_buttons.rows(); }
    // The rows for a list view to show; it takes no edits, which go through the operations
    // below.
    QAbstractItemModel *buttonModel() { return &m_buttons; }

    const QString &menuClassName() const { return m_menuClassName; }
    void setMenuClassName(const QString &name);

    // While on, user changes update the record but lead to no refresh and no history step.
    bool updatesSuspended() const { return m_updatesSuspended; }
    void setUpdatesSuspended(bool suspended) { m_updatesSuspended = suspended; }

    const QString &projectPath() const { return m_projectPath; }
    bool projectChanged() const;
    // The one place that changes the changed flag and the path together; the status bar, the
    // caption and the Close action follow `projectStateChanged`. Unchanged marks the history's
    // present step as the saved one.
    void setProjectState(bool changed, const QString &path);
    // A change outside the history (the Refresh command, the mode): the project counts as
    // changed, with or without a file, until it is saved, opened or closed.
    void markChanged();

    // True while an undo or a redo (the Edit menu, the history view) shows a state again, and not
    // while a step is first made: refreshes then say nothing the user must answer.
    bool restoringHistory() const { return m_restoringHistory; }
    // The steps of the open project, at most HistoryLimit; the Edit menu and the history view
    // work on it directly.
    static constexpr int HistoryLimit = 500;
    QUndoStack *history() { return &m_history; }
    // Forgets every step, for a project opened, closed or started afresh.
    void clearHistory();

    // User changes of one setting.
    void setEmText(SettingId id, const QString &text, double value);
    void setInteger(SettingId id, int value);
    void setChecked(SettingId id, bool checked);
    void setText(SettingId id, const QString &text);
    void setColour(SettingId id, const ColourBox &colour);
    // A user change of several settings at once (copying between states, the alignment menu),
    // one step named `stepText`.
    void editSettings(const QString &stepText, const QList<SettingId> &ids,
        const std::function<void(ProjectSettings &)> &change);
    // A user change that sets the whole record, and the buttons when given (a template, a
    // preset): one step that keeps both states whole.
    void replaceProject(const QString &stepText, const ProjectSettings &settings,
        const std::optional<ButtonList> &buttons = std::nullopt);

    // User edits of the button list.
    void appendButton(const ButtonRow &row);
    void replaceButton(int index, const ButtonRow &row);
    void removeButtons(QList<int> indexes);
    void moveButton(int from, int to);
    // Moves a menu button with its sub-buttons (`count` rows from `first` on) so that they start
    // at index `to` of the resulting list.
    void moveButtonBlock(int first, int count, int to);
    // Makes the rows menu buttons or sub-buttons (ButtonRow::MenuLevel, SubLevel). The first row
    // stays a menu button.
    void setButtonLevel(const QList<int> &indexes, int level);
    // Appends rows taken from elsewhere (the links of a page) at the end.
    void appendButtons(const ButtonList &rows);
    // Tells the document that the user acted on the list without changing it (a drop on the
    // dragged row itself), which still refreshes.
    void touchButtons();

    // Changes from code.
    void replaceSettings(const ProjectSettings &settings);
    void replaceButtons(const ButtonList &buttons);
    // Appends a row given in its stored text form ("caption,link,target"), without refreshing.
    void AddButtonRow(QStringView rowText);
    void setUserMode(int mode);

Q_SIGNALS:
    // A user change of settings or buttons; the refresh listens to this.
    void edited();
    // Which setting the user changed (emitted before `edited`).
    void settingEdited(tessaly::SettingId id);
    // The whole record was set from code: controls re-read it.
    void settingsReplaced();
    // Rows were set or appended from code: the list's edit state starts over.
    void buttonsReplaced();
    void userModeChanged(int mode);
    void menuClassNameChanged(const QString &name);
    void projectStateChanged(bool changed, const QString &path);
    // An undo or redo changed these rows of the list (their indexes after it); the list selects
    // them.
    void rowsRestored(const QList<int> &rows);
    // An undo or a redo (one step or several, from the Edit menu or the history view) is done,
    // and every area shows the state it restored.
    void steppedThroughHistory();

private:
    // The commands of the history change the record through the document's internals.
    friend class DocumentCommand;

    // Runs a user's change: as a history step, or straight away while updates are suspended.
    void perform(std::unique_ptr<QUndoCommand> command);
    void setSettingValue(SettingId id, const std::function<void(ProjectSettings &)> &change);
    void announceSettings(const QList<SettingId> &ids);
    void historyMoved();
    bool historyChanged() const;
    void announceState();

    ProjectSettings m_settings;
    QChar m_decimalSeparator;
    ButtonListModel m_buttons;
    QString m_menuClassName = QStringLiteral("menu");
    bool m_updatesSuspended = false;
    QString m_projectPath = NoFile;
    bool m_changedOutsideHistory = false;
    bool m_announcedChanged = false;
    QUndoStack m_history;
    // Whether the next step may merge with the present one: not after an undo or a redo.
    bool m_mergeable = false;
    // A user's change is running its step for the first time: a new step moves the history's
    // index too, but is no step through the history.
    bool m_performing = false;
    bool m_restoringHistory = false;
};

// Turns UpdatesSuspended on for a scope and restores the previous state afterwards.
class SuspendUpdates final
{
public:
    explicit SuspendUpdates(ProjectDocument &document)
        : m_document(document)
        , m_previous(document.updatesSuspended())
    {
        m_document.setUpdatesSuspended(true);
    }
    ~SuspendUpdates() { m_document.setUpdatesSuspended(m_previous); }
    SuspendUpdates(const SuspendUpdates &) = delete;
    SuspendUpdates &operator=(const SuspendUpdates &) = delete;

private:
    ProjectDocument &m_document;
    bool m_previous;
};

} // namespace tessaly
