// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "codegen/pagegenerator.h"
#include "dialogs/dialogservice.h"
#include "dialogs/settingform.h"
#include "document/buttonpresets.h"
#include "document/colourtemplates.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "document/themecommands.h"
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/clientarealayout.h"
#include "mainwindow/codepage.h"
#include "mainwindow/externalbrowsers.h"
#include "mainwindow/filetypecommands.h"
#include "mainwindow/helpcommands.h"
#include "mainwindow/historydock.h"
#include "mainwindow/linkimportpage.h"
#include "mainwindow/linkopeners.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/portablemode.h"
#include "mainwindow/previewcontroller.h"
#include "mainwindow/previewview.h"
#include "mainwindow/recentprojects.h"
#include "mainwindow/sitegeneratorcommand.h"
#include "mainwindow/styletabs/backgroundimagestab.h"
#include "mainwindow/styletabs/styletabs.h"
#include "mainwindow/windowfont.h"
#include "support/paths.h"
#include "widgets/accessibility.h"
#include "widgets/codeeditor.h"
#include "widgets/colourscheme.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace tessaly {

MainWindow::MainWindow(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
    const AppFolders &folders, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_actions(new AppActions(this))
    , m_central(new QWidget(this))
    , m_pcTop(new QTabWidget(m_central))
    , m_list(new ButtonListView(m_pcTop))
    , m_buttons(new ButtonListEditor(document, dialogs, m_list, m_central))
    , m_preview(new PreviewView(m_pcTop))
    , m_cssPage(new CssCodePage(document, settings, dialogs, m_actions, m_pcTop))
    , m_htmlPage(new HtmlCodePage(document, settings, dialogs, m_actions, m_pcTop))
    , m_linkImport(new LinkImportPage(document, settings, dialogs, m_actions, m_pcTop))
    // Made after the areas above it, so Tab reaches it after them.
    , m_pcBottom(new StyleTabs(document, dialogs, folders.imageFolder(), m_central))
    , m_styleArea(new QScrollArea(m_central))
    , m_previewController(
          new PreviewController(document, dialogs, m_preview, folders.previewFile, this))
    , m_statusBar(new MainStatusBar(this))
    , m_lifecycle(new ProjectLifecycle(document, settings, dialogs, folders, this))
    , m_templates(new ColourTemplates(document, m_lifecycle, settings, dialogs, folders, this))
    , m_presets(new ButtonPresets(document, m_lifecycle, dialogs, folders, this))
    , m_themes(new ThemeCommands(document, m_lifecycle, dialogs, folders, this, this))
    , m_portable(new PortableMode(document, settings, dialogs, folders, this))
    , m_recent(new RecentProjects(m_lifecycle, dialogs,
          new QMenu(QStringLiteral("Open &Recent Used File"), this), folders.recentFilesFile, this))
    , m_history(new HistoryDock(document->history(), this))
{
    setObjectName(QStringLiteral("MainForm"));
    installAccessibleComboBoxes();
    setFont(windowFont());
    resize(WindowWidth, WindowHeight);
    setAcceptDrops(true);

    buildMenus();
    buildToolbars();
    layOutCentralArea();
    setStatusBar(m_statusBar);
    addDockWidget(Qt::RightDockWidgetArea, m_history);
    connectAreas();
    connectProjectCommands();
    m_pcBottom->imagesTab()->setSettingsFile(settings);
    connectFolders();
    m_settings = settings;
    connectSettingsAndHelp(folders);
    addBrowserCommands(settings, folders);
    auto *siteExport = new SiteGeneratorCommand(document, settings, dialogs, this);
    connect(m_actions->exportForSiteGenerator, &QAction::triggered, siteExport,
        &SiteGeneratorCommand::ExportForSiteGenerator);

    UpdateCaption(document->projectPath());
    setWindowModified(document->projectChanged());
    ApplyUserMode(document->userMode());
    ApplyColourScheme(this);
    nameToolbarExtensions(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(m_actions->newButton);
    file->addAction(m_actions->openProject);
    file->addMenu(m_recent->menu());
    file->addActions({ m_actions->saveProject, m_actions->saveProjectAs, m_actions->closeProject });
    file->addSeparator();
    // The looks kept in files: the shipped themes and the user's templates.
    file->addActions({ m_actions->newFromTheme, m_actions->loadTemplate, m_actions->saveTemplate });
    file->addSeparator();
    file->addActions({ m_actions->saveCssFile, m_actions->saveCssFileAs, m_actions->saveHtmlFile,
        m_actions->saveHtmlFileAs });
    file->addAction(m_actions->exportForSiteGenerator);
    file->addSeparator();
    file->addAction(m_actions->exitProgram);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->addActions({ m_history->undoAction(), m_history->redoAction(), m_history->showAction() });
    edit->addSeparator();
    edit->addActions({ m_actions->copyCssToClipboard, m_actions->copyHtmlToClipboard });

    QMenu *buttons = menuBar()->addMenu(QStringLiteral("&Buttons"));
    buttons->addActions({ m_actions->preview, m_actions->refresh, m_actions->clearHistory,
        m_actions->goBack, m_actions->forward });
    buttons->addSeparator();
    buttons->addActions({ m_actions->moveUp, m_actions->moveDown });
    buttons->addActions({ m_actions->makeSubButton, m_actions->makeMenuButton });
    // The commands of the "Parse HTML File" tab, whose toolbar offers them to the mouse only.
    buttons->addSeparator();
    buttons->addActions({ m_actions->openHtmlForLinks, m_actions->addLinksToButtons });

    // Filled with the registered browsers by ExternalBrowsers.
    m_viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewMenu->setObjectName(QStringLiteral("View1"));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    options->addAction(m_actions->settings);
    options->addSeparator();
    options->addActions({ m_actions->simpleMode, m_actions->advancedMode });
    options->addAction(m_actions->portable);
    // Offered on the main toolbar too, which the keyboard does not reach.
    options->addSeparator();
    options->addActions({ m_actions->font, m_actions->browseFolder });
    options->addSeparator();
    options->addAction(m_actions->applyTheme);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addActions({ m_actions->help, m_actions->projectInfo, m_actions->about });
    addMenuKeys();
}

// F10 opens the menu bar; Shift+F10 and the Menu key open the context menu of the control with
// the focus, as the desktop's own programs do.
void MainWindow::addMenuKeys()
{
    auto *menuBarKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuBarKey, &QShortcut::activated, this,
        [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    for (const QKeySequence &keys :
        { QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) }) {
        auto *contextMenuKey = new QShortcut(keys, this);
        connect(contextMenuKey, &QShortcut::activated, this, &MainWindow::openFocusContextMenu);
    }
}

void MainWindow::openFocusContextMenu()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    const QPoint middle = focused->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, focused->mapToGlobal(middle));
    QCoreApplication::sendEvent(focused, &event);
}

void MainWindow::buildToolbars()
{
    auto makeToolbar = [this](const QString &name, const QString &title) {
        QToolBar *toolbar = addToolBar(title);
        toolbar->setObjectName(name);
        toolbar->setAllowedAreas(Qt::TopToolBarArea);
        toolbar->setFloatable(false);
        toolbar->setIconSize({ 16, 16 });
        toolbar->setFixedHeight(DockHeight);
        return toolbar;
    };
    QToolBar *main = makeToolbar(QStringLiteral("MainToolbar"), QStringLiteral("Main Toolbar"));
    main->addActions({ m_actions->newButton, m_actions->loadTemplate, m_actions->saveTemplate });
    main->addSeparator();
    main->addActions({ m_history->undoAction(), m_history->redoAction() });
    main->addSeparator();
    main->addAction(m_actions->font);
    main->addAction(m_actions->browseFolder);
    // The toolbar's context menu is the recent-files list.
    main->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(main, &QWidget::customContextMenuRequested, this,
        [this, main](const QPoint &at) { m_recent->menu()->popup(main->mapToGlobal(at)); });
    main->addSeparator();
    main->addAction(m_actions->exitProgram);

    QToolBar *show
        = makeToolbar(QStringLiteral("ShowButtonsToolbar"), QStringLiteral("Show Buttons Toolbar"));
    show->addActions({ m_actions->goBack, m_actions->forward });
    show->addSeparator();
    show->addActions({ m_actions->preview, m_actions->refresh, m_actions->clearHistory });

    QToolBar *copy = makeToolbar(QStringLiteral("CopyToolbar"), QStringLiteral("Copy Toolbar"));
    copy->addActions({ m_actions->copyCssToClipboard, m_actions->copyHtmlToClipboard });
}

void MainWindow::layOutCentralArea()
{
    m_central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_central);

    m_pcTop->setObjectName(QStringLiteral("PCTop"));
    m_pcTop->setAccessibleName(QStringLiteral("Buttons, preview and code"));
    m_pcTop->addTab(m_list, QStringLiteral("Button Captions"));
    m_pcTop->addTab(m_preview, QStringLiteral("Preview Buttons"));
    m_pcTop->addTab(m_cssPage, QStringLiteral("CSS Code"));
    m_pcTop->addTab(m_htmlPage, QStringLiteral("HTML Code"));
    m_pcTop->addTab(m_linkImport, QStringLiteral("Parse HTML File"));

    m_styleArea->setObjectName(QStringLiteral("PCBottomArea"));
    m_styleArea->setFrameShape(QFrame::NoFrame);
    m_styleArea->setFocusPolicy(Qt::NoFocus);
    m_styleArea->setWidgetResizable(true);
    m_styleArea->setWidget(m_pcBottom);

    // The client area's size at the window's design size.
    auto designSize = [this] {
        return QSize(WindowWidth,
            WindowHeight - menuBar()->height() - DockHeight - statusBar()->sizeHint().height());
    };
    m_layout = new ClientAreaLayout(m_pcTop, m_buttons, m_styleArea, designSize, m_central);
    // The upper tabs cover the edit group and the style tabs when they grow.
    m_pcTop->raise();
}

void MainWindow::connectAreas()
{
    connect(m_pcTop, &QTabWidget::currentChanged, this, &MainWindow::PCTopChange);
    connect(m_buttons, &ButtonListEditor::plusMinClicked, this, &MainWindow::BtnPlusMinClick);
    connect(m_actions->font, &QAction::triggered, this, &MainWindow::BtnSelectFont);
    connect(m_actions->exitProgram, &QAction::triggered, this, &QWidget::close);
    // From the menu the link commands show the tab they work on.
    for (QAction *linkCommand : { m_actions->openHtmlForLinks, m_actions->addLinksToButtons })
        connect(linkCommand, &QAction::triggered, this,
            [this] { m_pcTop->setCurrentWidget(m_linkImport); });
    // The keys of the move commands work in the list, where the row to move is chosen.
    m_list->addActions({ m_actions->moveUp, m_actions->moveDown });
    connect(m_actions->moveUp, &QAction::triggered, m_buttons,
        [this] { m_buttons->MoveSelectedRow(-1); });
    connect(m_actions->moveDown, &QAction::triggered, m_buttons,
        [this] { m_buttons->MoveSelectedRow(1); });
    m_list->addActions({ m_actions->makeSubButton, m_actions->makeMenuButton });
    m_buttons->addLevelTools(m_actions->makeMenuButton, m_actions->makeSubButton);
    connect(
        m_actions->makeSubButton, &QAction::triggered, m_buttons, &ButtonListEditor::MakeSubButton);
    connect(m_actions->makeMenuButton, &QAction::triggered, m_buttons,
        &ButtonListEditor::MakeMenuButton);
    connect(m_actions->simpleMode, &QAction::triggered, this, &MainWindow::SimpleMode1Click);
    connect(m_actions->advancedMode, &QAction::triggered, this, &MainWindow::AdvancedMode1Click);

    connect(m_actions->preview, &QAction::triggered, m_previewController,
        [controller = m_previewController] {
            controller->btnLoadHTMLClick(PreviewController::EmptyListSaid::InABox);
        });
    connect(m_actions->refresh, &QAction::triggered, m_previewController,
        &PreviewController::RefreshPreview);
    connect(m_actions->clearHistory, &QAction::triggered, m_previewController,
        &PreviewController::BtnClearHistoryClick);
    connect(
        m_actions->goBack, &QAction::triggered, m_previewController, &PreviewController::BtnGoBack);
    connect(m_actions->forward, &QAction::triggered, m_previewController,
        &PreviewController::BtnGoForward);
    for (CodePage *page : std::initializer_list<CodePage *> { m_cssPage, m_htmlPage }) {
        connect(m_previewController, &PreviewController::pageGenerated, page, &CodePage::showPage);
        connect(m_previewController, &PreviewController::previewed, page,
            &CodePage::enableOutputCommands);
    }
    auto showInPassing = [this](const QString &text) { m_statusBar->showMessage(text, 8000); };
    connect(m_previewController, &PreviewController::statusMessage, this, showInPassing);
    connect(m_pcBottom, &StyleTabs::statusMessage, this, showInPassing);
    connect(m_linkImport, &LinkImportPage::statusMessage, this, showInPassing);
    connect(m_buttons, &ButtonListEditor::statusMessage, this, showInPassing);

    connect(m_document, &ProjectDocument::projectStateChanged, m_statusBar,
        &MainStatusBar::showProjectState);
    connect(m_document, &ProjectDocument::projectStateChanged, this,
        [this](bool changed, const QString &path) {
            UpdateCaption(path);
            setWindowModified(changed);
        });
    connect(m_document, &ProjectDocument::userModeChanged, this, [this](int mode) {
        if (mode != 0 && mode != 1)
            return;
        m_actions->simpleMode->setChecked(mode == 0);
        m_actions->advancedMode->setChecked(mode == 1);
    });
    connect(
        m_document, &ProjectDocument::userModeChanged, m_statusBar, &MainStatusBar::showUserMode);
}

// The project commands and what the window shows after each of them.
void MainWindow::connectProjectCommands()
{
    connect(
        m_actions->openProject, &QAction::triggered, m_lifecycle, &ProjectLifecycle::OpenCommand);
    connect(
        m_actions->saveProject, &QAction::triggered, m_lifecycle, &ProjectLifecycle::SaveProject);
    connect(m_actions->saveProjectAs, &QAction::triggered, m_lifecycle,
        &ProjectLifecycle::SaveProjectAs);
    connect(
        m_actions->closeProject, &QAction::triggered, m_lifecycle, &ProjectLifecycle::CloseCommand);
    connect(m_document, &ProjectDocument::projectStateChanged, m_actions->closeProject,
        [close = m_actions->closeProject](
            bool, const QString &path) { close->setEnabled(path != NoFile); });
    m_actions->closeProject->setEnabled(m_document->projectPath() != NoFile);
    connect(
        m_actions->loadTemplate, &QAction::triggered, m_templates, &ColourTemplates::LoadTemplate);
    connect(
        m_actions->saveTemplate, &QAction::triggered, m_templates, &ColourTemplates::SaveTemplate);
    connect(m_actions->newButton, &QAction::triggered, m_presets, &ButtonPresets::NewButtonCommand);
    connect(m_actions->newFromTheme, &QAction::triggered, m_themes, &ThemeCommands::NewFromTheme);
    connect(m_actions->applyTheme, &QAction::triggered, m_themes, &ThemeCommands::ApplyTheme);
    connect(m_themes, &ThemeCommands::themeApplied, m_previewController,
        [controller = m_previewController] { controller->btnLoadHTMLClick(); });

    connect(m_lifecycle, &ProjectLifecycle::projectRead, m_previewController,
        &PreviewController::UpdatePreview);
    connect(m_lifecycle, &ProjectLifecycle::projectOpened, this, [this] {
        m_previewController->btnLoadHTMLClick();
        m_buttons->clearFields();
    });
    connect(m_lifecycle, &ProjectLifecycle::projectRecovered, m_statusBar,
        &MainStatusBar::showProjectPath);
    connect(m_lifecycle, &ProjectLifecycle::projectClosed, this, [this] {
        m_statusBar->showNoProject();
        m_buttons->clearFields();
        for (CodePage *page : std::initializer_list<CodePage *> { m_cssPage, m_htmlPage }) {
            page->view()->clear();
            page->forgetFileName();
        }
        // Showing the preview tab generates the code again.
        m_previewController->setPreviewShown(false);
    });
    connect(m_templates, &ColourTemplates::templateLoaded, m_previewController,
        [controller = m_previewController] { controller->btnLoadHTMLClick(); });
}

void MainWindow::connectFolders()
{
    m_actions->portable->setChecked(m_portable->isPortable());
    connect(m_actions->portable, &QAction::triggered, m_portable, &PortableMode::Portable1Click);
    connect(m_actions->browseFolder, &QAction::triggered, m_portable, &PortableMode::BrowseFolder);
    connect(m_portable, &PortableMode::foldersChanged, this, [this](const AppFolders &folders) {
        m_actions->portable->setChecked(m_portable->isPortable());
        m_lifecycle->setFolders(folders);
        m_templates->setFolders(folders);
        m_presets->setFolders(folders);
        m_themes->setFolders(folders);
        m_previewController->setPreviewFile(folders.previewFile);
        m_pcBottom->imagesTab()->setImageFolder(folders.imageFolder());
        m_recent->setIniPath(folders.recentFilesFile);
        UpdateCaption(m_document->projectPath());
    });
    connect(m_portable, &PortableMode::statusMessage, this,
        [this](const QString &text) { m_statusBar->showMessage(text, 8000); });
}

void MainWindow::connectSettingsAndHelp(const AppFolders &folders)
{
    m_help = new HelpCommands(m_dialogs, folders.programFolder, this);
    connect(m_actions->settings, &QAction::triggered, this, &MainWindow::Setting1Click);
    connect(m_actions->help, &QAction::triggered, m_help, &HelpCommands::HelpClick);
    connect(m_actions->projectInfo, &QAction::triggered, m_portable, &PortableMode::BrowseFolder);
    connect(m_actions->about, &QAction::triggered, m_help, &HelpCommands::about1Click);
    m_fileTypes = new FileTypeCommands(m_dialogs, QCoreApplication::applicationFilePath(), this);
    connect(m_fileTypes, &FileTypeCommands::statusMessage, this,
        [this](const QString &text) { m_statusBar->showMessage(text, 8000); });
}

void MainWindow::Setting1Click()
{
    SettingForm form(
        m_settings,
        [this] {
            return AppPreferences { m_startWithLastUsed, m_document->menuClassName() };
        },
        this);
    connect(&form, &SettingForm::associateRequested, m_fileTypes, &FileTypeCommands::associate);
    connect(&form, &SettingForm::removeAssociationRequested, m_fileTypes,
        &FileTypeCommands::removeAssociation);
    if (form.exec() != QDialog::Accepted)
        return;
    m_startWithLastUsed = form.startWithLastUsed();
    const std::optional<QString> name = form.className();
    if (!name)
        return;
    m_document->setMenuClassName(*name);
    m_previewController->btnLoadHTMLClick();
}

void MainWindow::addBrowserCommands(SettingsFile *settings, const AppFolders &folders)
{
    m_browsers = new ExternalBrowsers(m_viewMenu, m_actions->addBrowser, settings, m_dialogs,
        m_previewController, folders.browsersFile, this);
    m_linkOpeners = new LinkOpeners(m_buttons->linkEdit(), settings, m_dialogs, this);
    m_buttons->addLinkTool(m_linkOpeners->openLinkButton());
    m_buttons->addLinkTool(m_linkOpeners->openFavsButton());
    connect(m_portable, &PortableMode::foldersChanged, m_browsers,
        [this](const AppFolders &moved) { m_browsers->setBrowsersFile(moved.browsersFile); });
}

void MainWindow::ApplyUserMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    // The document tells the style tabs, the mode actions and the status bar.
    m_document->setUserMode(mode);
}

void MainWindow::SimpleMode1Click() { switchUserMode(0); }

void MainWindow::AdvancedMode1Click() { switchUserMode(1); }

// The mode is stored with the project but is no step of the history.
void MainWindow::switchUserMode(int mode)
{
    ApplyUserMode(mode);
    m_previewController->UpdatePreview();
    if (!m_document->updatesSuspended())
        m_document->markChanged();
}

void MainWindow::UpdateCaption(const QString &path)
{
    const QString title = m_portable->isPortable() ? QStringLiteral("Tessaly 1.2 [P] ")
                                                   : QStringLiteral("Tessaly 1.2  ");
    // "[*]" is where the desktop marks unsaved changes; one in the file name is doubled to be
    // shown as it is.
    QString name = FileNameWithoutExt(path);
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + name + QStringLiteral("[*]"));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_lifecycle->CloseQuery()) {
        event->ignore();
        return;
    }
    Q_EMIT closeAccepted();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(url.toLocalFile());
    event->acceptProposedAction();
    m_lifecycle->DropFiles(paths);
}

void MainWindow::setEnlarged(bool enlarged)
{
    m_buttons->showEnlarged(enlarged);
    m_layout->setEnlarged(enlarged);
    m_enlarged = enlarged;
}

void MainWindow::PCTopChange(int index)
{
    using Reach = ClientAreaLayout::TopReach;
    if (m_enlarged)
        setEnlarged(false);
    switch (index) {
    case ButtonCaptionsTab:
        m_layout->setTopReach(Reach::AboveEditGroup);
        break;
    case PreviewTab:
        m_layout->setTopReach(Reach::OverEditGroup);
        break;
    default:
        m_layout->setTopReach(Reach::ToStatusBar);
        break;
    }
    // An empty list is said in the preview itself, where the user now looks.
    if (index == PreviewTab && !m_previewController->PreviewShown())
        m_previewController->btnLoadHTMLClick(PreviewController::EmptyListSaid::InThePreviewOnly);
    m_actions->font->setEnabled(index == ButtonCaptionsTab);
    m_cssPage->enableCopyCommand();
    m_htmlPage->enableCopyCommand();
}

// Enlarged, the upper tabs and the edit group take the room of the style tabs; reduced, the
// upper tabs have their height of the start.
void MainWindow::BtnPlusMinClick()
{
    m_layout->setTopReach(ClientAreaLayout::TopReach::Design);
    setEnlarged(!m_enlarged);
}

void MainWindow::BtnSelectFont()
{
    const std::optional<QFont> chosen = m_dialogs->font(m_list->font());
    if (chosen)
        m_buttons->setListFont(*chosen);
}

} // namespace tessaly
