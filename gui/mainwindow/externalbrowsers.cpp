// SPDX-License-Identifier: GPL-3.0-or-later
#include "externalbrowsers.h"

#include "dialogs/addbrowserform.h"
#include "dialogs/dialogservice.h"
#include "mainwindow/previewcontroller.h"
#include "preview/browserdetection.h"
#include "preview/browserlaunch.h"
#include "preview/browserlist.h"
#include "widgets/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QStyle>

namespace tessaly {

// The window is the QObject parent, so this object is deleted with the window. The menu is filled
// before the constructor returns.
ExternalBrowsers::ExternalBrowsers(QMenu *viewMenu, QAction *addBrowser, SettingsFile *settings,
    DialogService *dialogs, PreviewController *preview, const QString &browsersFile,
    QWidget *window)
    : QObject(window)
    , m_menu(viewMenu)
    , m_addBrowser(addBrowser)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_preview(preview)
    , m_browsersFile(browsersFile)
    , m_window(window)
{
    connect(m_addBrowser, &QAction::triggered, this, &ExternalBrowsers::AddBrowser);
    MaakBrowserMenu();
}

void ExternalBrowsers::setBrowsersFile(const QString &path)
{
    m_browsersFile = path;
    MaakBrowserMenu();
}

void ExternalBrowsers::AddBrowser()
{
    // The form writes to the browsers file given here. Only OK rebuilds the menu, so a new browser
    // shows up; Cancel leaves the menu as it was.
    AddBrowserForm form(m_settings, m_dialogs, m_browsersFile, m_window);
    if (form.exec() == QDialog::Accepted)
        MaakBrowserMenu();
}

void ExternalBrowsers::MaakBrowserMenu()
{
    // `clear` removes every entry. Browser entries that the menu owns are deleted along with their
    // connections. The shared Add Browser action is only removed and added back below.
    m_menu->clear();
    const QIcon icon = QIcon::fromTheme(
        QStringLiteral("web-browser"), QApplication::style()->standardIcon(QStyle::SP_DesktopIcon));
    // Entries come in the order `BrowserMenuEntries` gives them, read fresh from the file on each
    // rebuild.
    for (const BrowserMenuEntry &entry : BrowserMenuEntries(m_browsersFile)) {
        switch (entry.kind) {
        case BrowserMenuEntry::Kind::AddBrowser:
            m_menu->addAction(m_addBrowser);
            break;
        case BrowserMenuEntry::Kind::Separator:
            m_menu->addSeparator();
            break;
        case BrowserMenuEntry::Kind::Browser: {
            QAction *item = m_menu->addAction(icon, withFreeMnemonic(entry.caption, m_menu));
            item->setData(entry.tag);
            // The tag is captured by value, so the browser's path is looked up in the file only
            // when the entry is clicked.
            connect(item, &QAction::triggered, this, [this, tag = entry.tag] { RunBrowser(tag); });
            break;
        }
        }
    }
}

void ExternalBrowsers::RunBrowser(int tag)
{
    const QString page = m_preview->previewFile();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A missing page is generated first. The second check catches a generation that failed.
    if (!QFileInfo::exists(page))
        m_preview->btnLoadHTMLClick();
    // Without a page the generator has told the user already.
    if (!QFileInfo::exists(page)) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // The path is read from the browsers file by tag at this moment, so changes made to the file
    // since the menu was built are used.
    const QString browser = ReadBrowserPath(m_browsersFile, tag);
    const QStringList command = browserCommand(browser, page);
    QApplication::restoreOverrideCursor();
    // An empty path or a command that cannot be built is reported with the path, which may be
    // empty.
    if (browser.isEmpty() || command.isEmpty()) {
        reportFailure(browser);
        return;
    }
    // Parented to this object, the launch outlives this method. `start` returns at once, and a
    // later failure comes back through `failed`.
    auto *launch = new BrowserLaunch(command, this);
    connect(launch, &BrowserLaunch::failed, this, &ExternalBrowsers::reportFailure);
    launch->start();
}

void ExternalBrowsers::reportFailure(const QString &reason)
{
    m_dialogs->error(QStringLiteral("Cannot open html file\n") + reason);
}

} // namespace tessaly
