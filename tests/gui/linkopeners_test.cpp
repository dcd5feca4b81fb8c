// SPDX-License-Identifier: GPL-3.0-or-later
// "Open link" and "Open favs" beside the link field, and the favourites dialog.
#include "dialogs/favform.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/linkopeners.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QListWidget>
#include <QPromise>
#include <QTimer>
#include <QToolButton>

namespace tessaly {
namespace {

// The readers' own fixtures; cleanPath as the window tests have no data folder of their own.
const QString FavouritesData
    = QDir::cleanPath(QStringLiteral(TESSALY_TEST_DATA "/../../favourites/data"));

// Returns the texts of the dialog's list from the top row down. The list is found by its object
// name.
QStringList rowTexts(const FavForm *form)
{
    QStringList texts;
    auto *list = form->findChild<QListWidget *>(QStringLiteral("FavoritesListView1"));
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Copies files and subfolders recursively, creating missing folders on the way. An ASSERT failure
// inside this void helper returns only from the current level of the copy, not from the test.
void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry :
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            copyFolder(entry.filePath(), target);
        else
            ASSERT_TRUE(QFile::copy(entry.filePath(), target));
    }
}

using LinkOpenersTest = WindowTest;

// Uses the "Open link" button beside the link field.
TEST_F(LinkOpenersTest, openLinkWritesOnlyTheFileNameAndRemembersFolderAndFilter)
{
    auto *edit = window->buttonEditor()->linkEdit();
    edit->setText(QStringLiteral("before.html"));
    auto *button = find<QToolButton>(QStringLiteral("BtnOpenLink"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Open link"));
    EXPECT_EQ(
        find<QToolButton>(QStringLiteral("RbButton1"))->toolTip(), QStringLiteral("Open favs"));

    // Cancelled: nothing changes, nothing is stored.
    button->click();
    EXPECT_EQ(edit->text(), QStringLiteral("before.html"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest first = dialogs.fileRequests.first();
    EXPECT_EQ(first.title, QStringLiteral("Open File to Link"));
    EXPECT_EQ(first.filters, (QStringList { "HTML Files (*.*htm*)", "All Files (*)" }));
    EXPECT_EQ(first.filterIndex, 0);
    // The first request starts with no folder and filter index 0, because nothing has been
    // remembered yet.
    EXPECT_EQ(first.folder, QString());
    EXPECT_EQ(storedSettings().remembered("SP31"), QString());

    // A path with spaces, in a folder with spaces: only the part after the last slash goes into
    // the field.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/srv/other site/sub/price list.shtml"), 2 });
    button->click();
    EXPECT_EQ(edit->text(), QStringLiteral("price list.shtml"));
    EXPECT_EQ(storedSettings().remembered("SP31"), QStringLiteral("/srv/other site/sub/"));
    EXPECT_EQ(storedSettings().filterIndex("FI31"), 2);

    // The dialog reopens in the stored folder, and with the stored filter index.
    button->click();
    EXPECT_EQ(dialogs.fileRequests.last().folder, QStringLiteral("/srv/other site/sub/"));
    EXPECT_EQ(dialogs.fileRequests.last().filterIndex, 2);
}

TEST_F(LinkOpenersTest, favouritesDialogOnTheFixtures)
{
    // A fake home folder: Chromium bookmarks under .config, a Favorites tree copied from the
    // fixtures, and a Firefox profile whose places.sqlite holds junk bytes.
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    QDir().mkpath(config + QStringLiteral("/chromium/Default"));
    ASSERT_TRUE(QFile::copy(FavouritesData + QStringLiteral("/Bookmarks"),
        config + QStringLiteral("/chromium/Default/Bookmarks")));
    copyFolder(FavouritesData + QStringLiteral("/links"), home + QStringLiteral("/Favorites"));
    // A link back to the top folder used to make the reading endless.
    ASSERT_TRUE(QFile::link(
        home + QStringLiteral("/Favorites"), home + QStringLiteral("/Favorites/News/top")));
    QDir().mkpath(home + QStringLiteral("/.mozilla/firefox/ab.default"));
    writeBytes(home + QStringLiteral("/.mozilla/firefox/ab.default/places.sqlite"), "damaged");
    // The first location is the home folder and the second is the config folder, so only this fake
    // tree is searched.
    window->linkOpeners()->setFavouriteLocations({ home, config });

    auto *edit = window->buttonEditor()->linkEdit();
    bool seen = false;
    // A zero timer fires inside the modal dialog's event loop, once RbButton1 has opened it, so
    // this lambda drives the dialog. `seen` proves that it ran. An ASSERT failure here returns
    // from the lambda only.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<FavForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Favorites"));
        // Waits up to 20 seconds for the background reading to finish.
        ASSERT_TRUE(QTest::qWaitFor([form] { return !form->isReading(); }, 20000));
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor) << "the wait cursor is gone";
        // The top level lists only the sources that were read: Chromium and Favorites. Firefox
        // failed on its junk database and is reported below instead.
        EXPECT_EQ(rowTexts(form), (QStringList { "Chromium", "Favorites" }));
        const QString problems = form->findChild<QLabel *>(QStringLiteral("LabelProblems"))->text();
        EXPECT_TRUE(problems.startsWith(QStringLiteral("could not read Firefox (default):")))
            << qPrintable(problems);
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("LabelNotFound"))->text(),
            QStringLiteral("Looked for, not found: Chrome, Chrome Beta, Brave, Vivaldi, Edge, "
                           "Firefox (~/.config/mozilla/firefox), "
                           "Firefox (~/snap/firefox/common/.mozilla/firefox)"));

        // "Level Up" at the top stays at the top.
        form->BtnlevelUpClick();
        EXPECT_TRUE(form->currentPath().isEmpty());
        // Row 0 at the top is Chromium. Entering a folder shows its children and extends
        // currentPath.
        form->FavoritesListView1DoubleClick(0);
        EXPECT_EQ(form->currentPath(), QStringList { "Chromium" });
        EXPECT_EQ(rowTexts(form), (QStringList { "Bookmarks bar", "Other bookmarks" }));
        // Row 0 enters Bookmarks bar, and row 1 there enters Web design, as the path check shows.
        form->FavoritesListView1DoubleClick(0);
        form->FavoritesListView1DoubleClick(1);
        EXPECT_EQ(form->currentPath(), (QStringList { "Chromium", "Bookmarks bar", "Web design" }));
        EXPECT_TRUE(form->isVisible()) << "entering a folder keeps the dialog open";
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("LabelFolder"))->text(),
            QStringLiteral("Chromium \u203a Bookmarks bar \u203a Web design"));
        // One level up is Bookmarks bar again, whose rows are the link "Tessaly home" and the Web
        // design folder.
        form->BtnlevelUpClick();
        EXPECT_EQ(rowTexts(form), (QStringList { "Tessaly home", "Web design" }));
        // Two more levels up reach the top. Row 1 is then Favorites, and row 0 of Favorites is the
        // folder whose only row must be "Daily paper".
        form->BtnlevelUpClick();
        form->BtnlevelUpClick();
        form->FavoritesListView1DoubleClick(1);
        form->FavoritesListView1DoubleClick(0);
        EXPECT_EQ(rowTexts(form), QStringList { "Daily paper" }) << "the link back is left out";
        // Back to the top, then into Chromium and its Bookmarks bar. Row 0 there is the link taken
        // below.
        form->BtnlevelUpClick();
        form->BtnlevelUpClick();
        form->FavoritesListView1DoubleClick(0);
        form->FavoritesListView1DoubleClick(0);
        // A double-click on a link takes it and closes.
        auto *list = form->findChild<QListWidget *>(QStringLiteral("FavoritesListView1"));
        // The list only has real item geometry once the dialog is shown and laid out, so
        // visualItemRect gives a point on row 0.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        list->doItemsLayout();
        const QPoint first = list->visualItemRect(list->item(0)).center();
        // An item view takes a double-click only on the row its press went to.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        EXPECT_FALSE(form->isVisible());
        if (form->isVisible())
            form->reject(); // no hanging test when the click was missed
    });
    // The click opens the dialog modally and returns only after it closes, so `seen` and the link
    // field are checked afterwards.
    find<QToolButton>(QStringLiteral("RbButton1"))->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(edit->text(), QStringLiteral("https://tessaly.example/"));
}

TEST_F(LinkOpenersTest, closeLeavesTheLinkAlone)
{
    auto *edit = window->buttonEditor()->linkEdit();
    edit->setText(QStringLiteral("kept.html"));
    // A home that does not exist and an empty config path give a dialog with no sources at all.
    window->linkOpeners()->setFavouriteLocations(
        { folder.filePath(QStringLiteral("nobody")), QString() });
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<FavForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(rowTexts(form).isEmpty());
        form->findChild<QPushButton *>(QStringLiteral("BtnClose"))->click();
    });
    window->linkOpeners()->RbButton1Click();
    EXPECT_EQ(edit->text(), QStringLiteral("kept.html"));
}

TEST_F(LinkOpenersTest, scriptFavouritesNeedConfirmation)
{
    struct ScriptCase
    {
        const char *name;
        QString address;
        QList<bool> answers;
        // The question text quotes the address exactly as given, leading space included, while the
        // taken address has been trimmed.
        QString question; // empty: not asked
        QString taken; // empty: not taken, the dialog stays open
    };
    const ScriptCase cases[] = {
        { "a page is taken at once", QStringLiteral("https://a.example/"), {}, {},
            QStringLiteral("https://a.example/") },
        { "a script refused stays out", QStringLiteral("javascript:alert(1)"), { false },
            QStringLiteral("The favourite \"Entry\" runs a script instead of opening a page:\n"
                           "javascript:alert(1)\n\nUse it as the link anyway?"),
            {} },
        { "a data address confirmed is taken", QStringLiteral(" DATA:text/html,<b>x</b>"), { true },
            QStringLiteral("The favourite \"Entry\" holds data instead of the address of a page:\n"
                           " DATA:text/html,<b>x</b>\n\nUse it as the link anyway?"),
            QStringLiteral("DATA:text/html,<b>x</b>") },
        { "line breaks never reach the field", QStringLiteral("https://b.example/\n<script>"), {},
            {}, QStringLiteral("https://b.example/<script>") },
    };
    for (const ScriptCase &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Each queued answer is handed to one question in turn. A case with no answers expects no
        // question to be asked.
        for (bool answer : c.answers)
            dialogs.questionAnswers.enqueue(answer);
        FavouriteTree tree;
        tree.folders = { Favourite::folder(
            QStringLiteral("Links"), { Favourite::link(QStringLiteral("Entry"), c.address) }) };
        // A form built over a finished tree: the first double-click enters "Links", and the second
        // picks "Entry".
        FavForm form(tree, &dialogs, window.get());
        form.show();
        form.FavoritesListView1DoubleClick(0);
        form.FavoritesListView1DoubleClick(0);
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question),
            c.question.isEmpty() ? QStringList() : QStringList { c.question });
        EXPECT_EQ(form.chosenAddress(), c.taken);
        // The dialog closes exactly when an address was taken. A refused script keeps it open.
        EXPECT_EQ(form.isVisible(), c.taken.isEmpty());
    }
}

TEST_F(LinkOpenersTest, closeWorksWhileTheFavouritesAreReadAndALateResultIsDropped)
{
    FavouriteTree tree;
    tree.folders = { Favourite::folder(QStringLiteral("Links")) };
    // A started promise with no result yet keeps the form reading.
    QPromise<FavouriteTree> reading;
    reading.start();
    {
        FavForm form(reading.future(), &dialogs, window.get());
        form.show();
        EXPECT_TRUE(form.isReading());
        EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
        auto *close = form.findChild<QPushButton *>(QStringLiteral("BtnClose"));
        // The form shows the wait cursor, but the close button keeps the arrow, so it stays usable
        // during the reading.
        EXPECT_EQ(close->cursor().shape(), Qt::ArrowCursor);
        close->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.chosenAddress().isEmpty());
    }
    // The result arrives only after the block has destroyed the form. Processing events then lets
    // any queued delivery run with no form left to receive it.
    reading.addResult(tree);
    reading.finish();
    QCoreApplication::processEvents();

    // A dialog still open shows what was read, with the usual cursor again.
    QPromise<FavouriteTree> second;
    second.start();
    FavForm form(second.future(), &dialogs, window.get());
    form.show();
    // Nothing is listed until the promise delivers its result.
    EXPECT_TRUE(rowTexts(&form).isEmpty());
    second.addResult(tree);
    second.finish();
    // Waits up to 10 seconds for the delivered tree to be taken in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isReading(); }, 10000));
    EXPECT_EQ(rowTexts(&form), QStringList { "Links" });
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace tessaly
