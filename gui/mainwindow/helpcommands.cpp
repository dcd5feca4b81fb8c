// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpcommands.h"

#include "app/shippedfiles.h"
#include "browserengine/browserengine.h"
#include "dialogs/aboutboxform.h"
#include "dialogs/dialogservice.h"
#include "mainwindow/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tessaly {

HelpCommands::HelpCommands(DialogService *dialogs, const QString &programFolder, QWidget *window)
    : QObject(window)
    , m_dialogs(dialogs)
    , m_programFolder(programFolder)
    , m_window(window)
{
}

void HelpCommands::HelpClick()
{
    // `isFile` also rejects a folder at that path. The warning shows the path with the platform's
    // separators.
    const QString path = guideFile(m_programFolder);
    if (!QFileInfo(path).isFile()) {
        m_dialogs->warning(
            QStringLiteral("Cannot open the help file\n%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The window is made once and reused afterwards. When the engine fails to load, nothing is
    // kept, so the next click tries again.
    if (!m_helpWindow) {
        QString error;
        BrowserEngine *engine = browserEngine(&error);
        if (!engine) {
            m_dialogs->error(
                QStringLiteral("Cannot show the guide: its browser engine did not load.\n")
                + error);
            return;
        }
        m_helpWindow = new HelpWindow(engine, m_dialogs, m_window);
    }
    m_helpWindow->showPage(QUrl::fromLocalFile(path));
}

void HelpCommands::about1Click()
{
    // Opened on the stack and run modally, the box is destroyed when `exec` returns.
    AboutBoxForm box(m_window);
    box.exec();
}

} // namespace tessaly
