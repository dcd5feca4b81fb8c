// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tessaly {

class DialogService;
class HelpWindow;

// The Help menu's own commands: the user guide beside the program and the about box.
class HelpCommands final : public QObject
{
    Q_OBJECT

public:
    HelpCommands(DialogService *dialogs, const QString &programFolder, QWidget *window);

    // Shows the guide (beside the program, or in the installed shared files) in the help
    // window, made on first use; a missing guide is reported.
    void HelpClick();
    // Null until the guide was first shown.
    HelpWindow *helpWindow() const { return m_helpWindow; }
    // Shows the about box modally.
    void about1Click();

private:
    DialogService *m_dialogs;
    QString m_programFolder;
    QWidget *m_window;
    HelpWindow *m_helpWindow = nullptr;
};

} // namespace tessaly
