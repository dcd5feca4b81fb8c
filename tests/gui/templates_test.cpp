// SPDX-License-Identifier: GPL-3.0-or-later
// Colour templates, the two new-button presets with their dialog, and the shipped button images
// the Hybride preset names.
#include "dialogs/newbuttonform.h"
#include "document/buttonpresets.h"
#include "document/colourtemplates.h"
#include "document/shippedimages.h"
#include "mainwindow/appactions.h"
#include "mainwindow/mainstatusbar.h"
#include "projectfiles/projectfile.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace tessaly {
namespace {

using Answer = DialogService::Answer;
using Kind = ScriptedDialogs::Kind;
using Preset = ButtonPresets::Preset;

// Fixture over WindowTest whose tests queue answers into the scripted dialogs before triggering an
// action, then inspect the requests and texts those dialogs recorded. The helpers below read the
// document's current settings and build paths inside the fixture's folder.
class TemplatesTest : public WindowTest
{
protected:
    AppActions *actions() const { return window->actions(); }
    // Joins the name onto the fixture's folder, so every template and project file the tests write
    // lands in that one folder.
    QString path(const QString &name) const { return folder.filePath(name); }
    const ProjectSettings &current() const { return document->settings(); }
    // Returns only the numeric part of an em setting, so tests can compare it with
    // EXPECT_DOUBLE_EQ against plain numbers such as 12.5.
    double em(SettingId id) const { return current().em(id).value; }
    int integer(SettingId id) const { return current().integer(id); }
    // Converts to ColourValue so colours can be compared with plain integers like 128u.
    ColourValue colour(SettingId id) const { return current().colour(id).ColorValue(); }

    // The open project: five rows, a size of its own, Advanced mode, display menu 0.
    void openProjectWithSizes(const QString &projectPath)
    {
        // The loading test expects these five rows to survive a template load as captions B0 to
        // B4.
        setRows(5);
        // Starts from a copy of the current settings, so only the five values named below change
        // and everything else stays as the fixture left it.
        ProjectSettings settings = current();
        settings.setEmNumber(SettingId::iButtonWidth, 12.5, u'.');
        settings.setEmNumber(SettingId::iButtonHeight, 3, u'.');
        settings.setEmNumber(SettingId::MenuMargin, 0.75, u'.');
        settings.setInteger(SettingId::rgDisplayMenu, 0);
        settings.setInteger(SettingId::UserMode, 1);
        // The settings are replaced before the project state is set, so the document ends up at
        // projectPath and unchanged. The refusal test relies on this when it expects
        // projectChanged to stay false.
        document->replaceSettings(settings);
        document->setProjectState(false, projectPath);
    }

    // A project file used as a template: Simple mode, display menu 1, small buttons, two rows.
    QString writeTemplate(const QString &name)
    {
        // Starts from default settings, so the template differs from openProjectWithSizes in every
        // value the tests compare: width 4 against 12.5, display menu 1 against 0, and mode 0
        // against 1.
        ProjectSettings settings;
        settings.setEmNumber(SettingId::iButtonWidth, 4, u'.');
        settings.setEmNumber(SettingId::iButtonHeight, 1, u'.');
        settings.setEmNumber(SettingId::MenuMargin, 0.1, u'.');
        settings.setInteger(SettingId::rgDisplayMenu, 1);
        settings.setInteger(SettingId::UserMode, 0);
        const QString file = path(name);
        // The two rows T0 and T1 show that loading a template keeps the project's own five rows,
        // and that saving a template over this file keeps these two rows.
        EXPECT_TRUE(
            WriteProjectFile(file, settings, { { "T0", "t0", "none" }, { "T1", "t1", "none" } }));
        return file;
    }

    // Writes raw bytes for the malformed-template cases; the file is flushed and closed when the
    // QFile leaves scope.
    void writeText(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        // Inside a void helper, a failed ASSERT returns only from the helper, not from the calling
        // test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Asks the real dialog for a preset over the window; `inside` acts on the dialog while it is
    // shown and must close it.
    std::optional<Preset> runNewDialog(const std::function<void(NewButtonForm *)> &inside)
    {
        // Uses the real widget dialog service rather than the scripted one, so an actual
        // NewButtonForm is built and shown.
        WidgetDialogService service(window.get());
        bool shown = false;
        // newButtonPreset blocks in the dialog's own event loop, so the work has to be queued
        // before the call. A zero-delay timer fires once that loop processes events, while the
        // form is open.
        QTimer::singleShot(0, window.get(), [&] {
            // The form is looked up by object name among the window's children, which only works
            // if the dialog is parented to the window.
            auto *form = window->findChild<NewButtonForm *>(QStringLiteral("New_Button_Form"));
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(form->isModal());
            shown = true;
            inside(form);
            // A dialog left open would keep the test waiting.
            QTimer::singleShot(0, window.get(), [form = QPointer(form)] {
                if (form && form->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    form->reject();
                }
            });
        });
        // Returns once the dialog has closed: the preset that was clicked, or nullopt.
        const std::optional<Preset> chosen = service.newButtonPreset();
        EXPECT_TRUE(shown);
        // An unnamed findChild matches any NewButtonForm, so a null result means the closed dialog
        // was deleted.
        EXPECT_EQ(window->findChild<NewButtonForm *>(), nullptr) << "freed when closed";
        return chosen;
    }
};

// Checks the three actions' names, menu texts, tips and shortcut. On the toolbar only New has to
// come first; the template actions may sit anywhere.
TEST_F(TemplatesTest, newAndTemplateActionsAndTheirToolbarButtons)
{
    EXPECT_EQ(actions()->newButton->objectName(), QStringLiteral("Act_NewButton"));
    EXPECT_EQ(actions()->newButton->text(), QStringLiteral("&New ..."));
    EXPECT_EQ(actions()->newButton->statusTip(), QStringLiteral("Create New Button(s)"));
    EXPECT_EQ(actions()->newButton->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(actions()->loadTemplate->objectName(), QStringLiteral("Act_LoadTemplate"));
    EXPECT_EQ(actions()->loadTemplate->text(), QStringLiteral("Open &Template ..."));
    EXPECT_EQ(actions()->loadTemplate->statusTip(), QStringLiteral("Load Template for Button"));
    EXPECT_EQ(actions()->saveTemplate->objectName(), QStringLiteral("Act_SaveTemplate"));
    EXPECT_EQ(actions()->saveTemplate->text(), QStringLiteral("Save Te&mplate ..."));

    const QList<QAction *> tools = find<QToolBar>(QStringLiteral("MainToolbar"))->actions();
    EXPECT_EQ(tools.constFirst(), actions()->newButton);
    EXPECT_TRUE(tools.contains(actions()->loadTemplate));
    EXPECT_TRUE(tools.contains(actions()->saveTemplate));
}

TEST_F(TemplatesTest, loadingATemplateKeepsButtonsAndSizesSwitchesModeAndMarksChanged)
{
    const QString project = path(QStringLiteral("open.tsy"));
    openProjectWithSizes(project);
    const QString file = writeTemplate(QStringLiteral("look.tsy"));
    // The answer pairs the chosen path with a filter index; the index 2 must then be stored under
    // the key FI11.
    dialogs.fileAnswers.enqueue({ file, 2 });
    actions()->loadTemplate->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = dialogs.fileRequests.constFirst();
    EXPECT_EQ(request.title, QStringLiteral("Open Template"));
    EXPECT_EQ(request.filters,
        (QStringList { "Template File (*.btt)", "Text File (*.txt)", "All Files (*)" }));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("btt"));
    EXPECT_EQ(request.folder, folders.userFolder);
    EXPECT_EQ(storedSettings().filterIndex("FI11"), 2);
    EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());

    // Loading a template keeps the project's rows, button sizes and menu margin, but takes the
    // display menu (1) and the Simple mode (0) from the template. The project keeps its path and
    // is marked changed.
    EXPECT_EQ(captions(), (QStringList { "B0", "B1", "B2", "B3", "B4" }));
    EXPECT_DOUBLE_EQ(em(SettingId::iButtonWidth), 12.5);
    EXPECT_DOUBLE_EQ(em(SettingId::iButtonHeight), 3);
    EXPECT_DOUBLE_EQ(em(SettingId::MenuMargin), 0.75);
    EXPECT_EQ(integer(SettingId::rgDisplayMenu), 1);
    EXPECT_EQ(document->userMode(), 0);
    EXPECT_TRUE(actions()->simpleMode->isChecked());
    EXPECT_EQ(document->projectPath(), project);
    EXPECT_TRUE(document->projectChanged());
    EXPECT_FALSE(document->updatesSuspended());
    // Non-empty CSSCode text shows that the preview was regenerated after the load.
    EXPECT_FALSE(viewLines(QStringLiteral("CSSCode")).join(QString()).isEmpty())
        << "the preview ran";
}

TEST_F(TemplatesTest, loadingATemplateWithoutAProjectShowsChangedAndKeepsNoFile)
{
    // With no file open, the path stays NoFile after the load, and status panel 1 shows "changed".
    document->setProjectState(false, NoFile);
    dialogs.fileAnswers.enqueue({ writeTemplate(QStringLiteral("look.btt")), 1 });
    actions()->loadTemplate->trigger();
    EXPECT_EQ(document->projectPath(), NoFile);
    EXPECT_TRUE(document->projectChanged());
    EXPECT_EQ(window->mainStatusBar()->panel(1)->text(), QStringLiteral("changed"));
}

TEST_F(TemplatesTest, aTemplateThatCannotBeReadOrHasNoButtonSectionIsRefusedAndChangesNothing)
{
    // This file has only a Data section. Together with an empty file, a missing file and the
    // folder itself, it makes four refusals. Each one must give exactly one error naming the path
    // and leave the settings, the five rows, the path and the unchanged state as they were.
    writeText(QStringLiteral("list.btt"), "[Data]\nCount=1\nF0=A,a,none\n");
    writeText(QStringLiteral("empty.btt"), "");
    const QString cases[] = { path(QStringLiteral("missing.btt")), path(QStringLiteral("list.btt")),
        path(QStringLiteral("empty.btt")), folder.path() };
    const QString project = path(QStringLiteral("open.tsy"));
    openProjectWithSizes(project);
    const ProjectSettings before = current();
    for (const QString &file : cases) {
        SCOPED_TRACE(qPrintable(file));
        // Clears the dialog records before each case, so errors from an earlier case are not
        // counted again.
        dialogs.clear();
        dialogs.fileAnswers.enqueue({ file, 1 });
        actions()->loadTemplate->trigger();
        const QStringList errors = dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.constFirst().contains(file));
        EXPECT_EQ(current(), before);
        EXPECT_EQ(captions().size(), 5);
        EXPECT_EQ(document->projectPath(), project);
        EXPECT_FALSE(document->projectChanged());
        EXPECT_FALSE(document->updatesSuspended());
    }
}

TEST_F(TemplatesTest, loadingATemplateOffersToSaveFirstAndCancelAbandons)
{
    setRows(1);
    document->setProjectState(false, NoFile);
    // Changing a setting marks the NoFile project changed, so loading a template first asks
    // whether to save. Cancel must stop before any file dialog opens.
    document->setInteger(SettingId::rgDisplayMenu, 1);
    ASSERT_TRUE(document->projectChanged());
    dialogs.choiceAnswers.enqueue(Answer::Cancel);
    actions()->loadTemplate->trigger();
    ASSERT_EQ(
        dialogs.texts(Kind::Question), (QStringList { "Save Changes to Project or New Project" }));
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
}

TEST_F(TemplatesTest, savingATemplateOverAProjectKeepsItsButtonListAndTheWindowState)
{
    // The target is a project file with rows T0 and T1 and a width of 4. Saving a template over it
    // writes the open project's settings but keeps the target's two rows.
    const QString target = writeTemplate(QStringLiteral("other.tsy"));
    const QString project = path(QStringLiteral("open.tsy"));
    openProjectWithSizes(project);
    document->setInteger(SettingId::rgDisplayMenu, 1);
    ASSERT_TRUE(document->projectChanged());
    dialogs.fileAnswers.enqueue({ target, 3 });
    actions()->saveTemplate->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.constFirst().title, QStringLiteral("Save Template"));
    EXPECT_EQ(dialogs.fileRequests.constFirst().defaultSuffix, QStringLiteral("btt"));
    // The save filter index 3 is stored under FI111. Saving a template neither asks about unsaved
    // changes nor saves the project, so projectChanged stays true.
    EXPECT_EQ(storedSettings().filterIndex("FI111"), 3);
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty()) << "no question about unsaved changes";
    EXPECT_TRUE(dialogs.texts(Kind::Error).isEmpty());
    EXPECT_EQ(document->projectPath(), project);
    EXPECT_TRUE(document->projectChanged());

    ProjectSettings reread;
    ButtonList rows;
    ASSERT_TRUE(ReadProjectFile(target, reread, rows, folders.imageFolder(), u'.'));
    EXPECT_EQ(reread.integer(SettingId::rgDisplayMenu), 1);
    EXPECT_DOUBLE_EQ(reread.em(SettingId::iButtonWidth).value, 12.5);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.constFirst().caption, QStringLiteral("T0"));
}

TEST_F(TemplatesTest, aTemplateSaveThatFailsIsReportedWithFileAndReason)
{
    // The parent folders do not exist, so the write fails and no file may appear.
    const QString target = path(QStringLiteral("no/such/folder/look.btt"));
    dialogs.fileAnswers.enqueue({ target, 1 });
    actions()->saveTemplate->trigger();
    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.constFirst().contains(target));
    // section(u'\n', 1) keeps everything after the first line break, which must hold the failure
    // reason.
    EXPECT_GT(errors.constFirst().section(u'\n', 1).size(), 0) << "the reason follows";
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(TemplatesTest, eachPresetSetsItsValuesClosesTheProjectAndKeepsTheRest)
{
    // One row per preset: the values each preset must set, in the order of the checks below.
    struct Case
    {
        Preset preset;
        int mode;
        double width, height;
        const char *font;
        ColourValue page;
        int linkStyle, hoverStyle, visitedStyle, visitedWidth;
        bool linkImage;
    };
    // Default ends in mode 1 and Hybride in mode 0. Only Hybride turns the link and hover images
    // on.
    const Case cases[] = {
        { Preset::Default, 1, 8, 1.5, "Verdana", 12704960, 9, 8, 4, 1, false },
        { Preset::Hybride, 0, 7.79, 1.57, "Comic Sans MS", 13291989, 0, 0, 0, 0, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.preset));
        const QString project = path(QStringLiteral("open.tsy"));
        openProjectWithSizes(project);
        // TopBorderWidth and ButtonTextMargin are values no preset names, so they must survive.
        // Draw-border, UserMode and the visited-image flag are set to values the preset has to
        // override. Setting UserMode to 1 - c.mode starts Default (mode 1) from mode 0, so the
        // mode check proves the preset set it.
        ProjectSettings unnamed = current();
        unnamed.setInteger(SettingId::TopBorderWidth, 7);
        unnamed.setInteger(SettingId::rbDrawBorderho, 1);
        unnamed.setEmNumber(SettingId::ButtonTextMargin, 0.4, u'.');
        unnamed.setInteger(SettingId::UserMode, 1 - c.mode);
        unnamed.setChecked(SettingId::cbUseImageVisited, true);
        document->replaceSettings(unnamed);

        ASSERT_TRUE(window->buttonPresets()->ApplyPreset(c.preset));

        // Both presets replace the rows with the same three example buttons.
        EXPECT_EQ(captions(), (QStringList { "Button one", "Button two", "Button three" }));
        EXPECT_EQ(document->buttons().constLast().link, QStringLiteral("link three"));
        EXPECT_EQ(document->buttons().constLast().target, QStringLiteral("none"));
        EXPECT_EQ(document->userMode(), c.mode);
        EXPECT_DOUBLE_EQ(em(SettingId::iButtonWidth), c.width);
        EXPECT_DOUBLE_EQ(em(SettingId::iButtonHeight), c.height);
        EXPECT_DOUBLE_EQ(em(SettingId::ButtonFontSize), 1);
        EXPECT_EQ(current().text(SettingId::ButtonFont), QLatin1String(c.font));
        EXPECT_EQ(colour(SettingId::BGColor), c.page);
        EXPECT_EQ(colour(SettingId::ButtonFontColorho), 128u);
        EXPECT_EQ(
            current().colour(SettingId::ButtonFaceColorvi).HTMLcolor(), QStringLiteral("#E5E5E5"));
        EXPECT_FALSE(current().isChecked(SettingId::cbUseImageVisited));
        EXPECT_EQ(integer(SettingId::BorderStyleColl), c.linkStyle);
        EXPECT_EQ(integer(SettingId::BorderStyleCollho), c.hoverStyle);
        EXPECT_EQ(integer(SettingId::BorderStyleCollvi), c.visitedStyle);
        EXPECT_EQ(integer(SettingId::BorderWidthCollvi), c.visitedWidth);
        EXPECT_EQ(current().isChecked(SettingId::cbUseImageLink), c.linkImage);
        EXPECT_EQ(current().isChecked(SettingId::cbUseImageHover), c.linkImage);
        // What the preset does not name stays.
        EXPECT_EQ(integer(SettingId::TopBorderWidth), 7);
        EXPECT_DOUBLE_EQ(em(SettingId::ButtonTextMargin), 0.4);
        EXPECT_DOUBLE_EQ(em(SettingId::MenuMargin), 0.75);

        // The project is closed: the path becomes NoFile while the changed flag is set, so the
        // result counts as an unsaved new project.
        EXPECT_EQ(document->projectPath(), NoFile);
        EXPECT_TRUE(document->projectChanged());
        EXPECT_FALSE(document->updatesSuspended());
        EXPECT_FALSE(viewLines(QStringLiteral("CSSCode")).join(QString()).isEmpty());
        // Resets the window to unchanged before the next case runs.
        document->setProjectState(false, NoFile);
    }
}

TEST_F(TemplatesTest, theDefaultPresetDrawsCollectiveBordersAndTheHybridePresetNamesTheImages)
{
    ASSERT_TRUE(window->buttonPresets()->ApplyPreset(Preset::Default));
    // Default sets the three draw-border choices and two font weights to 0.
    for (SettingId id :
        { SettingId::rbDrawBorder, SettingId::rbDrawBorderho, SettingId::rbDrawBordervi,
            SettingId::ButtonFontWeight, SettingId::ButtonFontWeightvi })
        EXPECT_EQ(integer(id), 0) << settingDef(id).name;
    EXPECT_EQ(integer(SettingId::ButtonFontAlignmentho), 1);
    EXPECT_EQ(colour(SettingId::BorderColorCollho), 16777215u);
    EXPECT_EQ(colour(SettingId::BorderColorCollvi), 12632256u);

    document->setProjectState(false, NoFile);
    ASSERT_TRUE(window->buttonPresets()->ApplyPreset(Preset::Hybride));
    // The image paths are the user folder joined directly to the file names, so userFolder must
    // end with a separator.
    EXPECT_EQ(current().text(SettingId::ImageLink), folders.userFolder + "gray_button_up.gif");
    EXPECT_EQ(current().text(SettingId::ImageHover), folders.userFolder + "gray_button_down.gif");
    EXPECT_TRUE(actions()->simpleMode->isChecked());
}

TEST_F(TemplatesTest, theSecondPresetAsksFirstAndCancelKeepsTheFirst)
{
    // In an unchanged window the first preset is applied without any question.
    ASSERT_TRUE(window->buttonPresets()->ApplyPreset(Preset::Default));
    ASSERT_TRUE(dialogs.messages.isEmpty()) << "an unchanged window is closed without asking";

    // After the first preset the window is changed, so the second one asks. Cancel returns false
    // and keeps Default's mode 1 and Verdana. Answering No skips saving and applies Hybride, which
    // gives mode 0.
    dialogs.choiceAnswers.enqueue(Answer::Cancel);
    EXPECT_FALSE(window->buttonPresets()->ApplyPreset(Preset::Hybride));
    ASSERT_EQ(
        dialogs.texts(Kind::Question), (QStringList { "Save Changes to Project or New Project" }));
    EXPECT_EQ(document->userMode(), 1);
    EXPECT_EQ(current().text(SettingId::ButtonFont), QStringLiteral("Verdana"));

    dialogs.clear();
    dialogs.choiceAnswers.enqueue(Answer::No);
    EXPECT_TRUE(window->buttonPresets()->ApplyPreset(Preset::Hybride));
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 1);
    EXPECT_EQ(document->userMode(), 0);
}

TEST_F(TemplatesTest, theNewDialogClosesWithThePresetClickedOrWithNoneOnCancelAndEscape)
{
    // Builds one closure per button object name; each closure left-clicks that button on the form
    // it receives.
    const auto click = [](const char *name) {
        return [=](NewButtonForm *form) {
            QTest::mouseClick(
                form->findChild<QPushButton *>(QLatin1StringView(name)), Qt::LeftButton);
        };
    };
    // Each case names how the dialog is closed and what newButtonPreset must return: a preset for
    // its button, and nullopt for Cancel or Escape.
    const struct
    {
        const char *name;
        std::function<void(NewButtonForm *)> close;
        std::optional<Preset> chosen;
    } cases[] = {
        { "the Default preset's button", click("BtnCreateDefButton"), Preset::Default },
        { "the Hybride preset's button", click("BtnCreateHybrButton"), Preset::Hybride },
        { "Cancel", click("BtnCancel"), std::nullopt },
        { "Escape", [](NewButtonForm *form) { QTest::keyClick(form, Qt::Key_Escape); },
            std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runNewDialog(c.close), c.chosen);
    }

    // A further run only inspects the fixed title, size and button texts, then rejects the dialog;
    // its result is ignored.
    runNewDialog([](NewButtonForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Create New Button"));
        EXPECT_EQ(form->size(), QSize(280, 132));
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("BtnCreateDefButton"))->text(),
            QStringLiteral("Create Default Button 25 x 125  pixels"));
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->text(),
            QStringLiteral("Cancel"));
        form->reject();
    });
}

TEST_F(TemplatesTest, newAppliesThePresetChosenAndACancelledDialogChangesNothing)
{
    const QString project = path(QStringLiteral("open.tsy"));
    openProjectWithSizes(project);
    const ProjectSettings before = current();
    // No preset answer is queued, so the New dialog is recorded once and the run must leave the
    // settings, rows, path and unchanged state as they were.
    actions()->newButton->trigger();
    EXPECT_EQ(dialogs.texts(Kind::NewButton).size(), 1);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(captions().size(), 5);
    EXPECT_EQ(document->projectPath(), project);
    EXPECT_FALSE(document->projectChanged());

    // With Hybride queued, New applies it: Simple mode, three rows, and the project closed to
    // NoFile.
    dialogs.presetAnswers.enqueue(Preset::Hybride);
    actions()->newButton->trigger();
    EXPECT_EQ(document->userMode(), 0);
    EXPECT_EQ(captions().size(), 3);
    EXPECT_EQ(document->projectPath(), NoFile);
}

TEST(ShippedImages, missingImagesAreCopiedAndAFileOfTheUserIsKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString userFolder = folder.path() + u'/';
    {
        QFile own(userFolder + "gray_button_down.gif");
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own picture");
    }
    // installShippedImages returns the names it could not install, so an empty list means every
    // missing image was placed.
    EXPECT_TRUE(installShippedImages(userFolder).isEmpty());

    const QImage up(userFolder + "gray_button_up.gif");
    // The missing up image is copied as a 125 by 25 image and left writable.
    EXPECT_EQ(up.size(), QSize(125, 25));
    QFile down(userFolder + "gray_button_down.gif");
    ASSERT_TRUE(down.open(QIODevice::ReadOnly));
    EXPECT_EQ(down.readAll(), QByteArray("the user's own picture"));
    EXPECT_TRUE(QFileInfo(userFolder + "gray_button_up.gif").isWritable());
    // Exactly two files remain, the copy and the user's file, so no temporary file may be left
    // behind.
    EXPECT_EQ(QDir(userFolder).entryList(QDir::Files).size(), 2) << "no temporary file left";

    // For a folder that does not exist, every shipped name comes back as not installed.
    EXPECT_EQ(installShippedImages(userFolder + "missing/"), ShippedImageNames);
}

} // namespace
} // namespace tessaly
