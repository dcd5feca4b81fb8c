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

    // The guide "Help/tessaly.html" in the program folder.
    static QString helpFile(const QString &programFolder);

    // Opens the guide in the desktop's browser; a guide that is missing or cannot be opened is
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
