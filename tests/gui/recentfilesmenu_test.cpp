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

QStringList captions(const QMenu &menu)
{
    QStringList shown;
    for (const QAction *action : menu.actions()) {
        // A separator with text is drawn as a labelled section by some styles.
        if (action->isSeparator()) {
            EXPECT_TRUE(action->text().isEmpty()) << qPrintable(action->text());
        }
        shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return shown;
}

QAction *actionAt(const QMenu &menu, int index) { return menu.actions().at(index); }

TEST(RecentFilesMenu, CaptionsIconsAndChoices)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecentFiles list;
    list.setIniPath(dir.filePath(QStringLiteral("mru.ini")));
    list.AddFile(QStringLiteral("/web/a&b.tsy"));
    list.AddFile(QStringLiteral("/web/menu.tsy"));
    list.setShowFullPath(true);

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const QIcon fileIcon(pixmap);
    QMenu files;
    files.addAction(QStringLiteral("Other")); // not the list's: stays
    const auto rebuild
        = [&] { fillRecentFilesMenu(&files, list.fileMenuEntries(), &list, fileIcon, nullptr); };
    QObject::connect(&list, &RecentFiles::menusChanged, &files, rebuild);
    rebuild();
    EXPECT_EQ(captions(files),
        (QStringList { "Other", "1 - /web/menu.tsy", "2 - /web/a&&b.tsy", "-",
            "Show with Full Path", "-", "Remove obsolete Items", "Remove all Items" }));
    EXPECT_FALSE(actionAt(files, 1)->icon().isNull());
    EXPECT_TRUE(actionAt(files, 4)->icon().isNull());
    EXPECT_TRUE(actionAt(files, 4)->isChecked());

    actionAt(files, 4)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list.ShowFullPath());
    EXPECT_EQ(captions(files).mid(0, 3), (QStringList { "Other", "1 - menu.tsy", "2 - a&&b.tsy" }));
    EXPECT_FALSE(actionAt(files, 4)->isChecked());

    QStringList chosen;
    QObject::connect(
        &list, &RecentFiles::FileClick, [&](const QString &path) { chosen.append(path); });
    actionAt(files, 2)->trigger();
    EXPECT_EQ(chosen, QStringList { QStringLiteral("/web/a&b.tsy") });

    QMenu folders;
    fillRecentFilesMenu(&folders, list.folderMenuEntries(), &list, fileIcon, nullptr);
    EXPECT_EQ(captions(folders),
        (QStringList { "1 - /web/", "-", "Remove obsolete Items", "Remove all Items" }));
    EXPECT_TRUE(actionAt(folders, 0)->icon().isNull());
}

} // namespace
} // namespace tessaly
