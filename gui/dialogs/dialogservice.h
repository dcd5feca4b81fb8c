// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tessaly {

struct FileDialogRequest
{
    QString title;
    QStringList filters; // Qt form, e.g. "CSS File (*.css)", "All Files (*)"
    int filterIndex = 1; // 1-based, as remembered between runs; out of range means the first
    QString folder; // start folder; empty for the dialog's own choice
    QString fileName; // proposed file name
    QString defaultSuffix; // added when the user types a name without one
    bool imagePreview = false; // a preview of the selected picture beside the list
    bool chooseFolder = false; // an existing folder rather than a file; opening only
};

// The two looks a new menu of sample buttons can start from.
enum class NewButtonPreset {
    Default, // plain bordered buttons, Advanced mode
    Hybride, // buttons drawn with the two shipped images, Simple mode
};

struct FileDialogResult
{
    QString path; // empty when the user cancelled
    int filterIndex = 1; // 1-based index of the filter in use when the dialog closed

    bool accepted() const { return !path.isEmpty(); }
};

// Where a dialog for the user's own files (a stylesheet, a page, a project) starts: the folder
// it remembers, else the open project's folder, else the home folder, rather than the program's
// hidden data folder.
QString userFileFolder(const QString &remembered, const QString &projectPath);

// Every message box and file dialog of the window goes through this, so tests can answer them.
class DialogService
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    virtual void information(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // Yes and No; true on Yes.
    virtual bool question(const QString &text) = 0;
    // Yes, No and Cancel under the given caption, with a question icon; closing the box is
    // Cancel.
    virtual Answer questionWithCancel(const QString &caption, const QString &text) = 0;
    // A question with buttons of its own under the given caption: the index of the button
    // chosen. The first is the default; closing the box chooses the last.
    virtual qsizetype choice(
        const QString &caption, const QString &text, const QStringList &buttons)
        = 0;
    // Replace, Keep both and Skip, with a check box that gives the answer to the other files too;
    // closing the box is Skip.
    virtual ConflictAnswer fileConflict(const QString &text) = 0;

    // Both ask before replacing (save) or insist on an existing file (open).
    virtual FileDialogResult openFileName(const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFileName(const FileDialogRequest &request) = 0;

    virtual std::optional<QFont> font(const QFont &initial) = 0;
    virtual std::optional<QColor> colour(const QColor &initial) = 0;
    // "Create New Button": the preset chosen, none when cancelled.
    virtual std::optional<NewButtonPreset> newButtonPreset() = 0;
};

// The real dialogs, modal to the given window.
// Asks before a read-only file is saved over: its mode is its owner's protection, which root
// would pass over without a word. False when the user declines.
bool maySaveOver(DialogService &dialogs, const QString &path);

class WidgetDialogService final : public DialogService
{
public:
    explicit WidgetDialogService(QWidget *parent = nullptr);
    void setParent(QWidget *parent) { m_parent = parent; }

    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    Answer questionWithCancel(const QString &caption, const QString &text) override;
    qsizetype choice(
        const QString &caption, const QString &text, const QStringList &buttons) override;
    ConflictAnswer fileConflict(const QString &text) override;
    FileDialogResult openFileName(const FileDialogRequest &request) override;
    FileDialogResult saveFileName(const FileDialogRequest &request) override;
    std::optional<QFont> font(const QFont &initial) override;
    std::optional<QColor> colour(const QColor &initial) override;
    std::optional<NewButtonPreset> newButtonPreset() override;

private:
    FileDialogResult runFileDialog(const FileDialogRequest &request, bool save);

    QWidget *m_parent;
};

} // namespace tessaly
