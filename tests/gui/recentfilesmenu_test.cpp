// SPDX-License-Identifier: GPL-3.0-or-later
// The captions and icons the window gives the entries of the recent-files list.
#include "mainwindow/recentfilesmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

namespace tessaly {
namespace {

// Returns each action's caption as shown. Separators become "-" and must carry no text.
QStringList captions(const QMenu &menu)
{
    QStringList shown;
    for (const QAction *action : menu.actions()) {
        // A separator with text is drawn as a labelled section by some styles.
        if (action->isSeparator()) {
            EXPECT_TRUE(action->text().isEmpty()) << qPrintable(action->text());
        }
        // The mnemonic's mark left out, a doubled "&" (one shown) kept.
        QString text = action->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\u0001")).remove(u'&');
        text.replace(QStringLiteral("\u0001"), QStringLiteral("&&"));
        shown.append(action->isSeparator() ? QStringLiteral("-") : text);
    }
    return shown;
}

QAction *actionAt(const QMenu &menu, int index) { return menu.actions().at(index); }

TEST(RecentFilesMenu, CaptionsIconsAndChoices)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecentFiles list;
    // The list stores itself in the temporary folder, so nothing is written into the test run's
    // home.
    list.setIniPath(dir.filePath(QStringLiteral("mru.ini")));
    // Files are added oldest first and the menu shows the newest first, so menu.tsy becomes entry
    // 1.
    list.AddFile(QStringLiteral("/web/a&b.tsy"));
    list.AddFile(QStringLiteral("/web/menu.tsy"));
    list.setShowFullPath(true);

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const QIcon fileIcon(pixmap);
    QMenu files;
    // An action the list did not make must survive every rebuild.
    files.addAction(QStringLiteral("Other")); // not the list's: stays
    const auto rebuild
        = [&] { fillRecentFilesMenu(&files, list.fileMenuEntries(), &list, fileIcon, nullptr); };
    // menusChanged refills the menu, so toggling "Show with Full Path" changes the captions.
    QObject::connect(&list, &RecentFiles::menusChanged, &files, rebuild);
    rebuild();
    // Index 0 is Other, 1 and 2 are the files, 3 is a separator and 4 is the full-path check item.
    EXPECT_EQ(captions(files),
        (QStringList { "Other", "1 - /web/menu.tsy", "2 - /web/a&&b.tsy", "-",
            "Show with Full Path", "-", "Remove obsolete Items", "Remove all Items" }));
    EXPECT_EQ(actionAt(files, 2)->text(), QStringLiteral("&2 - /web/a&&b.tsy"))
        << "each item a mnemonic of its own, the number";
    // File entries carry the given icon. The check item and, below, folder entries carry none.
    EXPECT_FALSE(actionAt(files, 1)->icon().isNull());
    EXPECT_TRUE(actionAt(files, 4)->icon().isNull());
    EXPECT_TRUE(actionAt(files, 4)->isChecked());

    actionAt(files, 4)->trigger();
    // Flushes the posted DeferredDelete events from the rebuild, so the captions read below come
    // from the new actions only.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list.ShowFullPath());
    EXPECT_EQ(captions(files).mid(0, 3), (QStringList { "Other", "1 - menu.tsy", "2 - a&&b.tsy" }));
    EXPECT_FALSE(actionAt(files, 4)->isChecked());

    QStringList chosen;
    QObject::connect(
        &list, &RecentFiles::FileClick, [&](const QString &path) { chosen.append(path); });
    // The path keeps its single "&". Only the caption doubles it.
    actionAt(files, 2)->trigger();
    EXPECT_EQ(chosen, QStringList { QStringLiteral("/web/a&b.tsy") });

    QMenu folders;
    fillRecentFilesMenu(&folders, list.folderMenuEntries(), &list, fileIcon, nullptr);
    EXPECT_EQ(captions(folders),
        (QStringList { "1 - /web/", "-", "Remove obsolete Items", "Remove all Items" }));
    EXPECT_TRUE(actionAt(folders, 0)->icon().isNull());
}

TEST(RecentFilesMenu, NamesThatRepeatShowTheEndOfTheirFolderAndEveryEntryItsPath)
{
    struct Case
    {
        const char *name;
        QStringList opened; // the oldest first
        QStringList shown; // the most recent first
    };
    const Case cases[] = {
        { "names apart", { "/web/shop/menu.tsy", "/web/club/demo.tsy" },
            { "1 - demo.tsy", "2 - menu.tsy" } },
        { "one name in two folders", { "/web/shop/demo.tsy", "/web/club/demo.tsy" },
            { "1 - demo.tsy (club)", "2 - demo.tsy (shop)" } },
        { "folders that end alike show as much as tells all apart",
            { "/web/one/site/demo.tsy", "/web/two/site/demo.tsy", "/web/two/old/demo.tsy",
                "/web/two/menu.tsy" },
            { "1 - menu.tsy", "2 - demo.tsy (two/old)", "3 - demo.tsy (two/site)",
                "4 - demo.tsy (one/site)" } },
        { "a folder at the root, and one with an ampersand",
            { "/demo.tsy", "/a&b/demo.tsy", "/c/demo.tsy" },
            { "1 - demo.tsy (/c)", "2 - demo.tsy (/a&&b)", "3 - demo.tsy (/)" } },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecentFiles list;
        // Each case gets its own ini, so no case sees an earlier case's entries.
        list.setIniPath(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ini")));
        list.setShowFullPath(false);
        for (const QString &path : c.opened)
            list.AddFile(path);
        QMenu menu;
        fillRecentFilesMenu(&menu, list.fileMenuEntries(), &list, QIcon(), nullptr);
        EXPECT_EQ(captions(menu).mid(0, c.shown.size()), c.shown);
        EXPECT_TRUE(menu.toolTipsVisible());
        // Tooltips carry the full path. Menu entry i, counted newest first, matches the i-th path
        // from the end of the opened list.
        for (qsizetype i = 0; i < c.opened.size(); ++i)
            EXPECT_EQ(actionAt(menu, int(i))->toolTip(), c.opened.at(c.opened.size() - 1 - i));
    }
}

} // namespace
} // namespace tessaly
