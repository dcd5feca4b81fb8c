#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tessaly {

class DialogService;

// The Help menu's own commands: the user guide beside the program and the about box.
class HelpCommands final : public QObject
{
    Q_OBJECT

public:
    HelpCommands(DialogService *dialogs, const QString &programFolder, QWidget *window);

    // Opens the guide (beside the program, or in the installed shared files) in the desktop's
    // browser; a guide that is missing or cannot be opened is
    // reported.
    void HelpClick();
    // Shows the about box modally.
    void about1Click();

private:
    DialogService *m_dialogs;
    QString m_programFolder;
    QWidget *m_window;
};

} // namespace tessaly
