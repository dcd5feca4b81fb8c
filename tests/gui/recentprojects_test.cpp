// SPDX-License-Identifier: GPL-3.0-or-later
// The "Open Recent Used File" menu over the recent-files list: entries come from opened
// projects, a chosen entry opens after the question about unsaved work, a gone file is dropped.
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/recentprojects.h"
#include "projectfiles/projectfile.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace tessaly {
namespace {

using Answer = DialogService::Answer;

class RecentProjectsTest : public WindowTest
{
protected:
    RecentProjects *recent() const { return window->recentProjects(); }

    // A project with the given rows "name0", "name1", …
    QString writeProject(const QString &name, int rows)
    {
        ButtonList buttons;
        for (int i = 0; i < rows; ++i)
            buttons.append(
                { name + QString::number(i), QStringLiteral("x.html"), QStringLiteral("none") });
        const QString file = folder.filePath(name + QStringLiteral(".tsy"));
        EXPECT_TRUE(WriteProjectFile(file, ProjectSettings(), buttons));
        return file;
    }

    // The numbered entry of the menu, as the user sees it.
    QAction *entry(int number) const
    {
        const QString prefix = QString::number(number) + QStringLiteral(" - ");
        for (QAction *action : recent()->menu()->actions()) {
            if (action->text().remove(u'&').startsWith(prefix))
                return action;
        }
        return nullptr;
    }

    // The user changed the buttons of the open project.
    void changeProject()
    {
        setRows(1);
        document->setProjectState(true, document->projectPath());
    }
};

TEST_F(RecentProjectsTest, menuFollowsOpenInTheFileMenuAndIsTheToolbarsContextMenu)
{
    QMenu *file = window->menuBar()->actions().constFirst()->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction *> items = file->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items.at(0), window->actions()->newButton);
    EXPECT_EQ(items.at(1), window->actions()->openProject);
    EXPECT_EQ(items.at(2)->menu(), recent()->menu());
    EXPECT_EQ(items.at(2)->text(), QStringLiteral("Open &Recent Used File"));
    EXPECT_EQ(items.at(3), window->actions()->saveProject);
    EXPECT_EQ(
        find<QWidget>(QStringLiteral("MainToolbar"))->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(RecentProjectsTest, openedAndSavedAsProjectsAreListedAndStoredButPlainSavesAreNot)
{
    const QString first = writeProject(QStringLiteral("first"), 1);
    const QString second = writeProject(QStringLiteral("second"), 2);
    ASSERT_TRUE(window->lifecycle()->OpenProject(first));
    ASSERT_TRUE(window->lifecycle()->OpenProject(second));
    const QString saved = folder.filePath(QStringLiteral("saved.tsy"));
    dialogs.fileAnswers.enqueue({ saved, 1 });
    ASSERT_TRUE(window->lifecycle()->SaveProjectAs());
    // A dropped project saved under its own name moves nothing; a cancelled Save as adds
    // nothing.
    ASSERT_TRUE(window->lifecycle()->LoadProject(first));
    ASSERT_TRUE(window->lifecycle()->SaveProject());
    EXPECT_FALSE(window->lifecycle()->SaveProjectAs());

    const QStringList expected { saved, second, first };
    EXPECT_EQ(recent()->list()->MenuList(), expected);
    ASSERT_NE(entry(1), nullptr);
    EXPECT_EQ(entry(1)->text(), QStringLiteral("&1 - saved.tsy"));
    EXPECT_EQ(entry(4), nullptr);

    // The next run finds the list in the user folder.
    RecentFiles stored;
    stored.setIniPath(folders.userFolder + QStringLiteral("mru.ini"));
    EXPECT_EQ(stored.MenuList(), expected);
}

TEST_F(RecentProjectsTest, choosingAnEntryAsksAboutUnsavedWorkAndOpensIt)
{
    const QString first = writeProject(QStringLiteral("first"), 1);
    const QString second = writeProject(QStringLiteral("second"), 2);
    ASSERT_TRUE(window->lifecycle()->OpenProject(first));
    ASSERT_TRUE(window->lifecycle()->OpenProject(second));

    // Cancel keeps the changed project as it is.
    changeProject();
    dialogs.choiceAnswers.enqueue(Answer::Cancel);
    entry(2)->trigger();
    EXPECT_EQ(document->projectPath(), second);
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(captions(), QStringList({ "B0" }));

    dialogs.choiceAnswers.enqueue(Answer::No);
    entry(2)->trigger();
    EXPECT_EQ(document->projectPath(), first);
    EXPECT_FALSE(document->projectChanged());
    EXPECT_EQ(captions(), QStringList({ "first0" }));
    EXPECT_EQ(recent()->list()->MenuList(), QStringList({ first, second }));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}

TEST_F(RecentProjectsTest, anEntryWhoseFileIsGoneIsDroppedWithoutAMessage)
{
    const QString kept = writeProject(QStringLiteral("kept"), 1);
    const QString gone = writeProject(QStringLiteral("gone"), 2);
    ASSERT_TRUE(window->lifecycle()->OpenProject(gone));
    ASSERT_TRUE(window->lifecycle()->OpenProject(kept));
    changeProject();
    ASSERT_TRUE(QFile::remove(gone));
    dialogs.clear();

    entry(2)->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(recent()->list()->MenuList(), QStringList({ kept }));
    EXPECT_EQ(entry(2), nullptr);
    EXPECT_EQ(document->projectPath(), kept);
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(captions(), QStringList({ "B0" }));
}

} // namespace
} // namespace tessaly
