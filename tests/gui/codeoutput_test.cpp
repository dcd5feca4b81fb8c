// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the code views and copying the menu's fragments to the clipboard.
#include "mainwindow/appactions.h"
#include "mainwindow/codepage.h"
#include "mainwindow/previewcontroller.h"
#include "testfiles.h"
#include "widgets/codeeditor.h"
#include "widgets/elidedlabel.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

class CodeOutputTest : public WindowTest
{
protected:
    CssCodePage *css() const { return window->cssPage(); }
    HtmlCodePage *html() const { return window->htmlPage(); }
    AppActions *actions() const { return window->actions(); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    QString labelText(const char *name) const
    {
        return find<ElidedLabel>(QLatin1String(name))->text();
    }
    void generate(int rows = 3)
    {
        setRows(rows);
        window->previewController()->btnLoadHTMLClick();
    }
    QString path(const QString &name) const { return folder.filePath(name); }
};

TEST_F(CodeOutputTest, outputCommandsStartAsStatedAndFollowThePreviewCommand)
{
    for (QAction *save : { actions()->saveCssFile, actions()->saveCssFileAs,
             actions()->saveHtmlFile, actions()->saveHtmlFileAs })
        EXPECT_FALSE(save->isEnabled()) << qPrintable(save->objectName());
    EXPECT_TRUE(actions()->copyCssToClipboard->isEnabled());
    EXPECT_TRUE(actions()->copyHtmlToClipboard->isEnabled());

    // With no buttons the Preview command stops before it enables anything.
    window->previewController()->btnLoadHTMLClick();
    EXPECT_FALSE(actions()->saveCssFile->isEnabled());

    generate();
    for (QAction *command : { actions()->saveCssFile, actions()->saveCssFileAs,
             actions()->saveHtmlFile, actions()->saveHtmlFileAs, actions()->copyCssToClipboard,
             actions()->copyHtmlToClipboard })
        EXPECT_TRUE(command->isEnabled()) << qPrintable(command->objectName());

    // A view holding one line counts as empty.
    css()->view()->setText(QStringLiteral("/* begin body */"));
    window->PCTopChange(MainWindow::CssTab);
    EXPECT_FALSE(actions()->copyCssToClipboard->isEnabled());
    EXPECT_TRUE(actions()->copyHtmlToClipboard->isEnabled());
    EXPECT_TRUE(actions()->saveCssFile->isEnabled())
        << "only the Preview command sets the save commands";
}

TEST_F(CodeOutputTest, saveAsksOnceThenWritesSilentlyTheTextAsEdited)
{
    generate();
    const QString target = path(QStringLiteral("out/menu.css"));
    QDir().mkpath(path(QStringLiteral("out")));
    dialogs.fileAnswers.enqueue({ target, 2 });
    css()->SaveCSS();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = dialogs.fileRequests.first();
    EXPECT_EQ(request.title, QStringLiteral("Save CSS file"));
    EXPECT_EQ(request.filters, (QStringList { "CSS File (*.css)", "All Files (*)" }));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("css"));
    EXPECT_EQ(request.folder, QDir::homePath() + u'/');

    const QByteArray saved = fileBytes(target);
    EXPECT_TRUE(saved.startsWith("/* begin body */\r\n"));
    EXPECT_TRUE(saved.endsWith("\r\n  } /* end tekst */"));
    EXPECT_FALSE(saved.contains("\n\n")) << "lines are joined by CR LF only";
    EXPECT_EQ(css()->CSSFileName(), target);
    EXPECT_EQ(labelText("LLabel5"), QStringLiteral("  ") + target);
    EXPECT_EQ(storedSettings().remembered("lopcss"), path(QStringLiteral("out")) + u'/');
    EXPECT_EQ(storedSettings().filterIndex("ficss"), 2);

    css()->view()->setText(QStringLiteral("edited é\nsecond"));
    css()->SaveCSS();
    EXPECT_EQ(dialogs.fileRequests.size(), 1) << "no second dialog";
    EXPECT_EQ(fileBytes(target), QByteArray("edited \xC3\xA9\r\nsecond"));

    // The next dialog starts where the last one ended.
    css()->SaveCSSas();
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests.last().folder, path(QStringLiteral("out")) + u'/');
    EXPECT_EQ(dialogs.fileRequests.last().filterIndex, 2);
}

TEST_F(CodeOutputTest, saveDialogsStartInTheProjectFolderOrHomeUntilAFolderIsChosen)
{
    generate();
    const QString home = QDir::homePath() + u'/';
    const QString site = path(QStringLiteral("site")) + u'/';
    const QString out = path(QStringLiteral("out")) + u'/';
    ASSERT_TRUE(QDir().mkpath(out));
    struct Case
    {
        const char *title;
        QAction *command;
        const char *chosenName;
    };
    const Case cases[] = {
        { "Save CSS file", actions()->saveCssFileAs, "menu.css" },
        { "Save HTML file", actions()->saveHtmlFileAs, "menu.html" },
        // The project dialog remembers no folder: it starts in the open project's folder.
        { "Save project File", actions()->saveProjectAs, "menu.tsy" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.clear();
        document->setProjectState(false, NoFile);
        c.command->trigger();
        document->setProjectState(false, site + QStringLiteral("menu.tsy"));
        c.command->trigger();
        dialogs.fileAnswers.enqueue({ out + QLatin1String(c.chosenName), 1 });
        c.command->trigger();
        document->setProjectState(false, site + QStringLiteral("menu.tsy"));
        c.command->trigger();
        QStringList started;
        for (const FileDialogRequest &request : std::as_const(dialogs.fileRequests)) {
            EXPECT_EQ(request.title, QLatin1String(c.title));
            started.append(request.folder);
        }
        const QString remembered = c.command == actions()->saveProjectAs ? site : out;
        EXPECT_EQ(started, (QStringList { home, site, site, remembered }));
    }
}

// Saving the stylesheet to its remembered name, or a colour template, over a read-only file asks
// first, as a project save does; Yes keeps the file's mode.
TEST_F(CodeOutputTest, aReadOnlyFileIsSavedOverOnlyWhenTheUserAgreesAndKeepsItsMode)
{
    generate();
    const QString css = path(QStringLiteral("menu.css"));
    dialogs.fileAnswers.enqueue({ css, 1 });
    actions()->saveCssFile->trigger();
    const QString colours = path(QStringLiteral("look.btt"));
    writeBytes(colours, "old");
    const struct
    {
        const char *name;
        QString file;
        QAction *save;
    } cases[] = {
        { "stylesheet, remembered name", css, actions()->saveCssFile },
        { "colour template", colours, actions()->saveTemplate },
    };
    for (const auto &c : cases) {
        for (const bool answer : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (answer ? ", Yes" : ", No"));
            writeBytes(c.file, "old");
            ASSERT_TRUE(QFile::setPermissions(c.file, ReadOnlyMode));
            dialogs.clear();
            dialogs.questionAnswers.enqueue(answer);
            if (c.save == actions()->saveTemplate)
                dialogs.fileAnswers.enqueue({ c.file, 1 });

            c.save->trigger();
            EXPECT_EQ(dialogs.texts(Kind::Question),
                QStringList { QFileInfo(c.file).fileName()
                    + QStringLiteral(" is read-only. Save over it anyway?") });
            EXPECT_EQ(fileBytes(c.file) != "old", answer);
            EXPECT_EQ(modeOf(c.file), ReadOnlyMode);
            EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());
        }
    }
}

TEST_F(CodeOutputTest, savedHtmlIsThePageAsUtf8WithoutFinalLineBreak)
{
    setRows(1);
    ProjectSettings settings = document->settings();
    settings.setText(SettingId::ButtonFont, QStringLiteral("Café Sans"));
    document->replaceSettings(settings);
    window->previewController()->btnLoadHTMLClick();
    const QString target = path(QStringLiteral("page.html"));
    dialogs.fileAnswers.enqueue({ target, 1 });
    html()->SaveHTMLas();

    EXPECT_EQ(dialogs.fileRequests.first().title, QStringLiteral("Save HTML file"));
    EXPECT_EQ(dialogs.fileRequests.first().filters,
        (QStringList { "HTML File (*.htm*)", "All Files (*)" }));
    const QByteArray saved = fileBytes(target);
    EXPECT_TRUE(saved.contains("Caf\xC3\xA9"));
    EXPECT_TRUE(saved.endsWith("\r\n</html><!-- end html -->"));
    EXPECT_EQ(saved, fileBytes(folders.previewFile)) << "the preview file holds the same page";
    EXPECT_EQ(labelText("LLabel26"), QStringLiteral("  ") + target);
}

TEST_F(CodeOutputTest, cancelledDialogChangesNothing)
{
    generate();
    css()->SaveCSSas();
    EXPECT_EQ(css()->CSSFileName(), NoFile);
    EXPECT_EQ(labelText("LLabel5"), QStringLiteral(" [none] "));
    EXPECT_EQ(storedSettings().remembered("lopcss"), QString());
}

TEST_F(CodeOutputTest, failedWriteNamesTheFileAndKeepsTheRememberedState)
{
    generate();
    const QString good = path(QStringLiteral("good.css"));
    dialogs.fileAnswers.enqueue({ good, 1 });
    css()->SaveCSSas();
    ASSERT_TRUE(dialogs.texts(Kind::Error).isEmpty());

    const QString bad = path(QStringLiteral("missing/folder/menu.css"));
    dialogs.fileAnswers.enqueue({ bad, 2 });
    css()->SaveCSSas();

    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(bad));
    EXPECT_EQ(css()->CSSFileName(), good);
    EXPECT_EQ(labelText("LLabel5"), QStringLiteral("  ") + good);
    EXPECT_EQ(storedSettings().remembered("lopcss"), folder.path() + u'/');
    EXPECT_EQ(storedSettings().filterIndex("ficss"), 1);
    EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(CodeOutputTest, copyRightAfterStartWarnsAndKeepsTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    css()->CopyCSStoClipboard();
    html()->CopyHTMLtoClipboard();
    EXPECT_EQ(dialogs.texts(Kind::Warning),
        (QStringList {
            "Cannot copy CSS text to Clipboard", "Cannot copy HTML text to Clipboard" }));
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
}

TEST_F(CodeOutputTest, copiesTheMenuFragmentsEachLineEndingInCrLf)
{
    generate(2);
    css()->CopyCSStoClipboard();
    const QString css = clipboard();
    EXPECT_TRUE(css.startsWith(QStringLiteral("/* begin menu */\r\n")));
    EXPECT_TRUE(css.endsWith(QStringLiteral("  } /* end menu */\r\n")));
    EXPECT_FALSE(css.contains(QStringLiteral("sidebar")));

    html()->CopyHTMLtoClipboard();
    const QString html = clipboard();
    EXPECT_TRUE(html.startsWith(QStringLiteral("  <!-- begin class menu -->\r\n")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("  <!-- end class menu -->\r\n")));
    EXPECT_EQ(html.count(QStringLiteral("<li>")), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(CodeOutputTest, copyWithTheEndBeforeTheStartWarnsAndKeepsTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    css()->view()->setText(QStringLiteral("x\n} /* end menu */\n/* begin menu */"));
    css()->CopyCSStoClipboard();
    EXPECT_EQ(dialogs.texts(Kind::Warning),
        QStringList { QStringLiteral("Cannot copy CSS text to Clipboard") });
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
}

TEST_F(CodeOutputTest, classNamedLikeAFixedRuleStillCopiesTheMenuRules)
{
    for (const char *fixedRule : { "body", "sidebar", "main", "li", "p", "tekst" }) {
        SCOPED_TRACE(fixedRule);
        const QString name = QString::fromLatin1(fixedRule);
        document->setMenuClassName(name);
        generate();
        dialogs.clear();
        css()->CopyCSStoClipboard();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        const QString css = clipboard();
        EXPECT_TRUE(css.startsWith(u"/* begin " + name + u" */\r\ndiv." + name + u" {\r\n"));
        EXPECT_TRUE(css.contains(u"div." + name + u" li a:hover {\r\n"));
        EXPECT_TRUE(css.endsWith(u"  } /* end " + name + u" */\r\n"));
        EXPECT_EQ(css.count(u"/* begin "), 1) << "no fixed rule comes along";

        html()->CopyHTMLtoClipboard();
        EXPECT_TRUE(clipboard().startsWith(u"  <!-- begin class " + name + u" -->"));
        EXPECT_EQ(clipboard().count(QStringLiteral("<li>")), 3);
    }
}

} // namespace
} // namespace tessaly
