// SPDX-License-Identifier: GPL-3.0-or-later
#include "appactions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace tessaly {

namespace {

// Icons come from the application's current style, so they follow the platform look.
QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

// A serif capital on a transparent ground, for the Font action.
QIcon letterIcon(QChar letter)
{
    // 16 by 16 pixels, the same icon size the toolbars use.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x30, 0x80));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(letter));
    // The pixmap converts implicitly to the returned QIcon.
    return pixmap;
}

} // namespace

// Every action is made by make, so this object owns all of them and each one carries a fixed
// objectName.
AppActions::AppActions(QObject *parent)
    : QObject(parent)
{
    newButton
        = make("Act_NewButton", QStringLiteral("&New ..."), QStringLiteral("Create New Button(s)"));
    openProject = make(
        "Act_Open_Project", QStringLiteral("&Open ..."), QStringLiteral("Open Project File"));
    saveProject = make("Act_Save_Project", QStringLiteral("&Save"), QStringLiteral("Save Project"));
    saveProjectAs
        = make("Act_Save_as", QStringLiteral("Save &as ..."), QStringLiteral("Save Project as "));
    closeProject
        = make("Act_Close_Project", QStringLiteral("&Close"), QStringLiteral("Close Project"));
    // Close starts disabled.
    closeProject->setEnabled(false);
    loadTemplate = make("Act_LoadTemplate", QStringLiteral("Open &Template ..."),
        QStringLiteral("Load Template for Button"));
    // An empty hint leaves both the tooltip and the status tip unset (see make).
    saveTemplate = make("Act_SaveTemplate", QStringLiteral("Save Te&mplate ..."), QString());
    newFromTheme = make("Act_NewFromTheme", QStringLiteral("Ne&w from Theme\u2026"),
        QStringLiteral("Start a new menu in one of the shipped themes"));
    applyTheme = make("Act_ApplyTheme", QStringLiteral("Apply &Theme\u2026"),
        QStringLiteral(
            "Give your buttons the look of a shipped theme or of one of your templates"));
    saveCssFile = make(
        "Act_Save_CSS_File", QStringLiteral("Save CSS &File ..."), QStringLiteral("Save CSS File"));
    saveCssFileAs = make("Act_Save_CSS_File_as", QStringLiteral("Save CSS F&ile as ..."),
        QStringLiteral("Save File as CSS"));
    saveHtmlFile = make("Act_Save_HTML_File", QStringLiteral("Save &HTML File ..."),
        QStringLiteral("Save HTML File"));
    saveHtmlFileAs = make("Act_Save_HTML_File_as", QStringLiteral("Save HTM&L File as ..."),
        QStringLiteral("Save File as HTML"));
    exportForSiteGenerator
        = make("Act_ExportSiteGenerator", QStringLiteral("Export for Site &Generator…"),
            QStringLiteral("Write the menu as includes of a Hugo, Jekyll or Eleventy site"));
    exitProgram = make("Act_Exit_program", QStringLiteral("E&xit"), QStringLiteral("Exit Program"));

    copyCssToClipboard
        = make("Act_Copy_CSS2Clipboard", QStringLiteral("Copy &CSS code to Clipboard"),
            QStringLiteral("copy CSS code to Clipboard"));
    copyHtmlToClipboard
        = make("Act_Copy_HTML2Clipboard", QStringLiteral("Copy H&TML code to Clipboard"),
            QStringLiteral("copy HTML code to Clipboard"));

    // A second action for the CSS view. Triggering it triggers copyCssToClipboard, and it copies
    // that action's later enabled changes. Both start enabled, so they begin in step.
    copyCssText = make("Act_Copy_CSS2Clipboard_view", QStringLiteral("Copy CSS code to Clipboard"),
        QStringLiteral("Copy CSS text to Clipboard"));
    connect(copyCssText, &QAction::triggered, copyCssToClipboard, &QAction::trigger);
    connect(copyCssToClipboard, &QAction::enabledChanged, copyCssText, &QAction::setEnabled);

    preview = make("Act_Preview", QStringLiteral("&Preview"), QStringLiteral("Preview Buttons"));
    refresh = make("Act_Refresh", QStringLiteral("&Refresh"), QStringLiteral("Refresh View"));
    clearHistory = make("Act_ClearHistory", QStringLiteral("&Clear History and Cache"),
        QStringLiteral("Clear History and Cache"));
    goBack = make("Act_GoBack", QStringLiteral("Go &Back"), QString());
    forward = make("Act_Forward", QStringLiteral("&Forward"), QString());
    moveUp = make("Act_MoveUp", QStringLiteral("Move &Up"), QStringLiteral("Move the button up"));
    moveDown = make(
        "Act_MoveDown", QStringLiteral("Move &Down"), QStringLiteral("Move the button down"));
    // Alt+Up and Alt+Down move the selected button.
    moveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    moveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Elsewhere the keys keep their meaning (Alt+Down opens a combo box's list).
    moveUp->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    moveDown->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    makeSubButton = make("Act_MakeSubButton", QStringLiteral("Make &Sub-button"),
        QStringLiteral("Make the selected buttons sub-buttons of the menu button above"));
    makeMenuButton = make("Act_MakeMenuButton", QStringLiteral("Make &Menu Button"),
        QStringLiteral("Make the selected buttons buttons of the menu itself"));
    // Alt+Right nests the selected buttons under the menu button above them; Alt+Left lifts them
    // back to the menu itself.
    makeSubButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    makeMenuButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // Like the move commands: in a text field Alt+Left and Alt+Right keep their meaning.
    makeSubButton->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    makeMenuButton->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    openHtmlForLinks = make("Act_OpenHTMLforLinks", QStringLiteral("Open &HTML file"),
        QStringLiteral("Open HTML file for extracting links"));
    addLinksToButtons = make("Act_Add2Buttons", QStringLiteral("&Add to Buttons"),
        QStringLiteral("Add links to button captions"));
    openHtmlForLinks->setIcon(standardIcon(QStyle::SP_DialogOpenButton));
    addLinksToButtons->setIcon(standardIcon(QStyle::SP_ArrowDown));

    simpleMode = make("SimpleMode1", QStringLiteral("S&imple Mode"), QString());
    advancedMode = make("AdvancedMode1", QStringLiteral("&Advanced Mode"), QString());
    simpleMode->setCheckable(true);
    advancedMode->setCheckable(true);
    // A QActionGroup is exclusive by default, so checking one mode unchecks the other.
    auto *modes = new QActionGroup(this);
    modes->addAction(simpleMode);
    modes->addAction(advancedMode);

    font = make("Act_Font", QStringLiteral("&Font"), QStringLiteral("Select Font"));

    // Portable is checkable on its own; it is not in the mode group.
    portable = make("Portable1", QStringLiteral("&Portable"), QString());
    portable->setCheckable(true);
    browseFolder = make("Act_BrowseFolder", QStringLiteral("&Browse Program Folder ..."),
        QStringLiteral("Browse program folder"));
    browseFolder->setIcon(standardIcon(QStyle::SP_DirOpenIcon));
    addBrowser = make("Act_AddBrowser", QStringLiteral("&Add Browser ..."), QString());

    settings = make("Act_Settings", QStringLiteral("&Settings ..."), QString());
    help = make("Act_Help", QStringLiteral("&Help"), QString());
    // Uses the platform's standard help key.
    help->setShortcut(QKeySequence::HelpContents);
    projectInfo = make("ProjectInfo1", QStringLiteral("Project &Info ..."), QString());
    about = make("Act_About", QStringLiteral("&About ..."), QString());

    // The save commands wait for the first preview; the copy commands are there from the start.
    for (QAction *save : { saveCssFile, saveCssFileAs, saveHtmlFile, saveHtmlFileAs })
        save->setEnabled(false);

    newButton->setShortcut(QKeySequence::New);
    openProject->setShortcut(QKeySequence::Open);
    saveProject->setShortcut(QKeySequence::Save);
    // Ctrl+Shift+S for Save As and Ctrl+W for Close are set explicitly rather than taken from
    // QKeySequence standard keys.
    saveProjectAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    closeProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Ctrl+X is the program's own; Ctrl+Q is what Linux users press.
    exitProgram->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q) });
    newButton->setIcon(standardIcon(QStyle::SP_FileIcon));
    openProject->setIcon(standardIcon(QStyle::SP_DialogOpenButton));
    loadTemplate->setIcon(standardIcon(QStyle::SP_DirOpenIcon));
    saveTemplate->setIcon(standardIcon(QStyle::SP_DriveHDIcon));
    saveProject->setIcon(standardIcon(QStyle::SP_DialogSaveButton));
    exitProgram->setIcon(standardIcon(QStyle::SP_DialogCloseButton));
    saveCssFile->setIcon(standardIcon(QStyle::SP_DialogSaveButton));
    saveHtmlFile->setIcon(standardIcon(QStyle::SP_DialogSaveButton));
    saveCssFileAs->setIcon(standardIcon(QStyle::SP_DriveFDIcon));
    saveHtmlFileAs->setIcon(standardIcon(QStyle::SP_DriveFDIcon));
    copyCssToClipboard->setIcon(standardIcon(QStyle::SP_FileDialogDetailedView));
    copyHtmlToClipboard->setIcon(standardIcon(QStyle::SP_FileDialogContentsView));
    // Shares the icon of the action it forwards to.
    copyCssText->setIcon(copyCssToClipboard->icon());
    preview->setIcon(standardIcon(QStyle::SP_MediaPlay));
    refresh->setIcon(standardIcon(QStyle::SP_BrowserReload));
    clearHistory->setIcon(standardIcon(QStyle::SP_DialogResetButton));
    goBack->setIcon(standardIcon(QStyle::SP_ArrowBack));
    forward->setIcon(standardIcon(QStyle::SP_ArrowForward));
    // The Font action gets a drawn letter instead of a style icon.
    font->setIcon(letterIcon(u'A'));
}

// Creates an action owned by this object, with `name` as its objectName. A non-empty hint becomes
// both the tooltip and the status-bar tip; an empty one sets neither.
QAction *AppActions::make(const char *name, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    return action;
}

} // namespace tessaly
