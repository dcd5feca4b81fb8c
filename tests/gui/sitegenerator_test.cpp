// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/sitegeneratorform.h"
#include "mainwindow/appactions.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

namespace tessaly {
namespace {

using Kind = ScriptedDialogs::Kind;

class SiteGeneratorTest : public WindowTest
{
protected:
    // Opens the dialog from the File menu and lets `inside` act on it while it is shown; the
    // dialog is closed afterwards.
    void runDialog(const std::function<void(SiteGeneratorForm *)> &inside)
    {
        // The timer fires inside the modal dialog's event loop; reject() follows `inside`, since
        // the dialog stays open after an export.
        bool shown = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto *form
                = window->findChild<SiteGeneratorForm *>(QStringLiteral("SiteGenerator_Form"));
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isModal());
            shown = true;
            inside(form);
            form->reject();
        });
        // The first menu-bar entry is the File menu; the action must be in it, not merely exist.
        QMenu *file = window->menuBar()->actions().constFirst()->menu();
        ASSERT_TRUE(file->actions().contains(window->actions()->exportForSiteGenerator));
        window->actions()->exportForSiteGenerator->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(window->findChild<SiteGeneratorForm *>(), nullptr) << "freed when closed";
    }

    // Records a failure naming the control when it is missing, before the caller uses the pointer.
    template <typename T> static T *control(SiteGeneratorForm *form, const char *name)
    {
        T *found = form->findChild<T *>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString result(SiteGeneratorForm *form)
    {
        return control<QLabel>(form, "LabelExportResult")->text();
    }
    static void exportTo(SiteGeneratorForm *form, const QString &site)
    {
        control<QLineEdit>(form, "edSiteFolder")->setText(site);
        control<QPushButton>(form, "BtnExport")->click();
    }

    // A site folder holding only the named configuration file, which decides what kind of site the
    // folder is taken for.
    QString makeSite(const char *configuration)
    {
        const QString site = folder.filePath(QStringLiteral("site"));
        QDir().mkpath(site);
        writeBytes(site + u'/' + QLatin1StringView(configuration), "title: x\n");
        return site;
    }
};

TEST_F(SiteGeneratorTest, ExportWritesTheIncludesSaysSoAndRemembersTheSite)
{
    setRows(3);
    const QString site = makeSite("_config.yml");
    runDialog([&](SiteGeneratorForm *form) {
        // Index 1 selects the generator whose include lines the layout box shows.
        control<QComboBox>(form, "cbSiteGenerator")->setCurrentIndex(1);
        EXPECT_TRUE(control<QPlainTextEdit>(form, "LayoutLines")
                        ->toPlainText()
                        .contains(u"{% include tessaly-menu.html %}"));
        control<QPushButton>(form, "BtnCopyLines")->click();
        // Copy puts both include lines, each ended by '\n', on the clipboard.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("{% include tessaly-style.html %}\n{% include tessaly-menu.html %}\n"));

        exportTo(form, site);
        // The first export writes both files and reports each as updated; the second, with nothing
        // changed, reports both as up to date.
        EXPECT_EQ(result(form),
            QStringLiteral("updated: _includes/tessaly-menu.html\n"
                           "updated: _includes/tessaly-style.html"));
        EXPECT_TRUE(form->isVisible()) << "the dialog stays open after an export";
        exportTo(form, site);
        EXPECT_EQ(result(form),
            QStringLiteral("up to date: _includes/tessaly-menu.html\n"
                           "up to date: _includes/tessaly-style.html"));
    });
    // The written menu holds the link to l1 as a template expression, not as a fixed path.
    EXPECT_TRUE(fileBytes(site + QStringLiteral("/_includes/tessaly-menu.html"))
                    .contains("{{ \"/l1\" | relative_url | xml_escape }}"));

    // Reopened: the generator and the folder come back from the last export that was done; the
    // folder now ends with '/'.
    runDialog([&](SiteGeneratorForm *form) {
        EXPECT_EQ(control<QComboBox>(form, "cbSiteGenerator")->currentIndex(), 1);
        EXPECT_EQ(control<QLineEdit>(form, "edSiteFolder")->text(), site + u'/');
    });
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SiteGeneratorTest, TabGoesDownTheFormEachButtonAfterItsField)
{
    // Walks the focus chain as Tab does, from the combo box through six stops, skipping widgets
    // without Tab focus or hidden in the form.
    runDialog([&](SiteGeneratorForm *form) {
        QStringList reached;
        QWidget *widget = control<QComboBox>(form, "cbSiteGenerator");
        for (int i = 0; i < 6; ++i) {
            reached.append(widget->objectName());
            widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(form))
                widget = widget->nextInFocusChain();
        }
        EXPECT_EQ(reached,
            QStringList({ QStringLiteral("cbSiteGenerator"), QStringLiteral("edSiteFolder"),
                QStringLiteral("BtnBrowseSite"), QStringLiteral("LayoutLines"),
                QStringLiteral("BtnCopyLines"), QStringLiteral("BtnExport") }));
    });
}

TEST_F(SiteGeneratorTest, ProblemsAreSaidInTheDialogAndChangeNothing)
{
    const QString site = makeSite("_config.yml");
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    // The folder returned when Browse is clicked below.
    dialogs.fileAnswers.enqueue({ chosen, 1 });
    runDialog([&](SiteGeneratorForm *form) {
        // No folder has been typed yet.
        control<QPushButton>(form, "BtnExport")->click();
        EXPECT_EQ(result(form), QStringLiteral("Choose the site's folder first."));
        exportTo(form, site);
        // The project has no rows yet, so the export has nothing to write.
        EXPECT_EQ(result(form), QStringLiteral("The project has no buttons to export."));

        // With rows, the next failure is the folder: its _config.yml does not mark it as a site
        // for the generator selected by default.
        setRows(2);
        exportTo(form, site);
        EXPECT_EQ(result(form),
            u'"' + site
                + QStringLiteral("\" does not look like a site for Hugo (no hugo.toml, "
                                 "hugo.yaml, hugo.json, config.toml, config.yaml, config.json or "
                                 "config/_default); nothing was changed."));

        control<QPushButton>(form, "BtnBrowseSite")->click();
        EXPECT_EQ(control<QLineEdit>(form, "edSiteFolder")->text(), chosen);
    });
    // Browse made one request, for a folder, and that request is the only recorded message.
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests.constFirst().chooseFolder);
    EXPECT_EQ(dialogs.texts(Kind::OpenFile).size(), 1) << "no message box, only the folder dialog";
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The site folder still holds only its configuration file: none of the failed exports wrote
    // anything.
    EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList(QStringLiteral("_config.yml")));
    // The folder is remembered only after an export that succeeded.
    EXPECT_TRUE(storedSettings().remembered("lopsite").isEmpty()) << "only a done export is kept";
}

} // namespace
} // namespace tessaly
