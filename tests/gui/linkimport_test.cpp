// SPDX-License-Identifier: GPL-3.0-or-later
// The "Parse HTML File" tab: reading a page's links into the memo and adding them as buttons.
#include "linkimport/linkextractor.h"
#include "mainwindow/linkimportpage.h"
#include "mainwindow/mainstatusbar.h"
#include "widgets/codeeditor.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

class LinkImportTest : public WindowTest
{
protected:
    // The tab under test, as the window itself hands it out.
    LinkImportPage *page() const { return window->linkImport(); }
    QString memoText() const { return page()->memo()->text(); }
    // Every call writes to the same page.html in the fixture's folder, so a test holds one page at
    // a time. A failed open is recorded by EXPECT_TRUE, but the path is still returned.
    QString writePage(const QByteArray &html)
    {
        const QString path = folder.filePath(QStringLiteral("page.html"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return path;
    }
};

// Both quote styles of href are read. Each link becomes one memo line of the form
// "address";"caption", in the order the page gives them.
TEST_F(LinkImportTest, openReadsTheLinksAndRemembersTheDialog)
{
    const QString path = writePage(
        "<p><a href=\"http://example.com/a\">Home</a> <a href='https://s.example'>S</a></p>");
    // The queued answer is a path plus filter index 2. The page must store that index under "FI1"
    // and the folder, with a trailing slash, under "LOPxyz".
    dialogs.fileAnswers.enqueue({ path, 2 });
    page()->BtnOpenHTMLFileClick();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.first().title, QStringLiteral("Open HTML file"));
    EXPECT_EQ(memoText(),
        QStringLiteral("\"http://example.com/a\";\"Home\"\n\"https://s.example\";\"S\""));
    EXPECT_EQ(storedSettings().filterIndex("FI1"), 2);
    EXPECT_EQ(storedSettings().remembered("LOPxyz"), folder.path() + u'/');

    // No answer is queued, so this dialog is cancelled. Only its starting folder is checked, which
    // must be the one remembered from the first open.
    page()->BtnOpenHTMLFileClick();
    EXPECT_EQ(dialogs.fileRequests.last().folder, folder.path() + u'/');
}

TEST_F(LinkImportTest, relativeLinksAreTakenWhenTheBoxIsTickedWhichIsRemembered)
{
    const QString path
        = writePage("<a href=\"docs/a.html\">Docs</a> <a href=\"http://x.org/\">X</a>");
    QCheckBox *box = find<QCheckBox>(QStringLiteral("cbRelativeLinks"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Include relative links"));
    EXPECT_FALSE(box->isChecked());
    // showLinksOf scans a path directly, without the file dialog, and counts as the open page that
    // a later tick scans again.
    page()->showLinksOf(path);
    EXPECT_EQ(memoText(), QStringLiteral("\"http://x.org/\";\"X\""));

    // Ticking the box scans the open page again.
    box->click();
    // The default given is false, so a missing key fails here. The flag has to be written at the
    // moment of ticking.
    EXPECT_TRUE(storedSettings().ini().readFlag("Options", "lRelativeLinks", false));
    EXPECT_EQ(memoText(), QStringLiteral("\"docs/a.html\";\"Docs\"\n\"http://x.org/\";\"X\""));
    box->click();
    EXPECT_EQ(memoText(), QStringLiteral("\"http://x.org/\";\"X\""));
    // The third click leaves the box ticked, for the restart check below.
    box->click();

    // The next run starts with the box as it was left, also after the exit's own writing.
    ASSERT_TRUE(window->close());
    window.reset();
    settings = std::make_unique<SettingsFile>(folders.settingsFile);
    window = std::make_unique<MainWindow>(document.get(), settings.get(), &dialogs, folders);
    EXPECT_TRUE(page()->relativeLinksBox()->isChecked());
    page()->relativeLinksBox()->click();
    // The default is true here, so only a written false passes.
    EXPECT_FALSE(storedSettings().ini().readFlag("Options", "lRelativeLinks", true));
}

// The memo shows each line of a real page as the scan (and tessaly-cli links) gives it.
TEST_F(LinkImportTest, memoHoldsTheScannedLinesOfARealPage)
{
    // The page the link import's own tests keep.
    QFile stored(QDir::cleanPath(QStringLiteral(TESSALY_TEST_DATA)
        + QStringLiteral("/../../linkimport/data/rust-reference-print.html.qz")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The stored page is compressed. It is unpacked into page.html so that the scan and the tab
    // read the same file.
    const QString path = writePage(qUncompress(stored.readAll()));
    const std::optional<QStringList> lines = ExtractLinksFromFile(path);
    // More than 1000 lines makes this a real comparison. The ASSERT also guards the dereference of
    // lines below.
    ASSERT_TRUE(lines && lines->size() > 1000);
    page()->showLinksOf(path);
    EXPECT_EQ(editorLines(page()->memo()), *lines);
}

TEST_F(LinkImportTest, cancelledDialogLeavesTheMemoAndSaysNothing)
{
    page()->memo()->setText(QStringLiteral("\"http://kept\";\"Kept\""));
    // Nothing is queued in dialogs.fileAnswers, which is how a cancelled dialog is scripted.
    page()->BtnOpenHTMLFileClick();
    EXPECT_EQ(memoText(), QStringLiteral("\"http://kept\";\"Kept\""));
    EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());
}

TEST_F(LinkImportTest, unreadableFileIsReportedWithItsReasonAndLeavesTheMemo)
{
    struct Case
    {
        const char *name;
        QString path;
        const char *reason;
    };
    // Each case names the path chosen and a piece of text that the error must contain besides that
    // path.
    const Case cases[] = {
        { "a missing file", folder.filePath(QStringLiteral("missing.html")), "No such file" },
        { "a folder", folder.path(), "folder" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the scripted dialogs between cases makes the count of one error belong to this
        // case alone.
        dialogs.clear();
        page()->memo()->setText(QStringLiteral("\"http://kept\";\"Kept\""));
        dialogs.fileAnswers.enqueue({ c.path, 1 });
        page()->BtnOpenHTMLFileClick();
        const QStringList errors = dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(c.path)) << qPrintable(errors.first());
        EXPECT_TRUE(errors.first().contains(QLatin1String(c.reason))) << qPrintable(errors.first());
        EXPECT_EQ(memoText(), QStringLiteral("\"http://kept\";\"Kept\""));
    }
}

TEST_F(LinkImportTest, addToButtonsAppendsEachTwoFieldLineEveryTimeWithoutTheSkip)
{
    // One existing row gives the first caption, B0. The skip box starts ticked, so this click
    // turns skipping off.
    setRows(1);
    page()->skipRepeatedBox()->click();
    page()->memo()->setText(
        QStringLiteral("\"http://a\";\"A\"\nno separator here\n\"http://b\";\"B\""));
    page()->BtnAdd2ButtonsClick();
    page()->BtnAdd2ButtonsClick();
    // The line without a separator is dropped. Both clicks append A and B again, because nothing
    // is skipped: 1 + 2 + 2 = 5 captions.
    EXPECT_EQ(captions(), (QStringList { "B0", "A", "B", "A", "B" }));
    // The first imported row holds the caption, then the address, then "none".
    EXPECT_EQ(document->buttons().at(1), (ButtonRow { "A", "http://a", "none" }));
    // Mended: the imported buttons count as a change, so closing offers to save them.
    EXPECT_TRUE(document->projectChanged());
}

TEST_F(LinkImportTest, addToButtonsSkipsAddressesRepeatedOrAlreadyListedAndSaysHowMany)
{
    QCheckBox *box = find<QCheckBox>(QStringLiteral("cbSkipRepeated"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Skip repeated links"));
    EXPECT_TRUE(box->isChecked()) << "on by default";

    setRows(2); // links l0 and l1
    const QString memo = QStringLiteral("\"http://a\";\"A\"\n\"http://b\";\"B\"\n"
                                        "\"http://a\";\"A again\"\n\"l1\";\"Listed\"\n"
                                        "\"HTTP://A\";\"Other spelling\"");
    page()->memo()->setText(memo);
    page()->BtnAdd2ButtonsClick();
    EXPECT_EQ(captions(), (QStringList { "B0", "B1", "A", "B", "Other spelling" }));
    EXPECT_EQ(window->mainStatusBar()->currentMessage(),
        QStringLiteral("Added 3 buttons, skipped 2 repeated links"));
    EXPECT_EQ(memoText(), memo) << "the memo keeps every line";

    // By now all five memo addresses match existing buttons, so every line is skipped and the
    // count stays at 5.
    page()->BtnAdd2ButtonsClick();
    EXPECT_EQ(document->buttons().size(), 5);
    EXPECT_EQ(window->mainStatusBar()->currentMessage(),
        QStringLiteral("Added 0 buttons, skipped 5 repeated links"));

    box->click();
    // The default is true, so only a written false passes.
    EXPECT_FALSE(storedSettings().ini().readFlag("Options", "lSkipRepeated", true));
}

TEST_F(LinkImportTest, addWithAnEmptyMemoSaysNothingToDo)
{
    // The memo is empty from the start, so the add has no lines to work on.
    page()->BtnAdd2ButtonsClick();
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList { QStringLiteral("Nothing to do") });
    EXPECT_TRUE(document->buttons().isEmpty());
}

} // namespace
} // namespace tessaly
