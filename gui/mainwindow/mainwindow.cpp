#include "mainwindow.h"

#include "app/filetypeassociation.h"
#include "codegen/pagegenerator.h"
#include "dialogs/dialogservice.h"
#include "document/buttonpresets.h"
#include "document/colourtemplates.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "mainwindow/appactions.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/buttonlistview.h"
#include "mainwindow/codepage.h"
#include "mainwindow/linkimportpage.h"
#include "mainwindow/mainstatusbar.h"
#include "mainwindow/portablemode.h"
#include "mainwindow/previewcontroller.h"
#include "mainwindow/previewview.h"
#include "mainwindow/recentprojects.h"
#include "mainwindow/styletabs/backgroundimagestab.h"
#include "mainwindow/styletabs/styletabs.h"
#include "startup/windowfont.h"
#include "support/paths.h"
#include "widgets/colourscheme.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>

namespace tessaly {

namespace {

// A widget's client top in the coordinates of the central area, which starts below the dock.
int centralY(int clientY) { return clientY - MainWindow::DockHeight; }

} // namespace

MainWindow::MainWindow(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
    const AppFolders &folders, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_actions(new AppActions(this))
    , m_central(new QWidget(this))
    , m_pcBottom(new StyleTabs(document, dialogs, folders.imageFolder(), m_central))
    , m_pcTop(new QTabWidget(m_central))
    , m_list(new ButtonListView(m_pcTop))
    , m_buttons(new ButtonListEditor(document, dialogs, m_list, m_central))
    , m_preview(new PreviewView(m_pcTop))
    , m_cssPage(new CssCodePage(document, settings, dialogs, m_actions, m_pcTop))
    , m_htmlPage(new HtmlCodePage(document, settings, dialogs, m_actions, m_pcTop))
    , m_linkImport(new LinkImportPage(document, settings, dialogs, m_actions, m_pcTop))
    , m_previewController(
          new PreviewController(document, dialogs, m_preview, folders.previewFile, this))
    , m_statusBar(new MainStatusBar(this))
    , m_lifecycle(new ProjectLifecycle(this, settings, dialogs, folders))
    , m_templates(new ColourTemplates(this, settings, dialogs, folders))
    , m_presets(new ButtonPresets(this, folders))
    , m_portable(new PortableMode(document, settings, dialogs, folders, this))
    , m_recent(new RecentProjects(m_lifecycle, dialogs,
          new QMenu(QStringLiteral("Open Recent Used File"), this), folders.recentFilesFile, this))
{
    setObjectName(QStringLiteral("MainForm"));
    setFont(windowFont());
    setFixedSize(WindowWidth, WindowHeight);
    setAcceptDrops(true);

    buildMenus();
    buildToolbars();
    layOutCentralArea();
    setStatusBar(m_statusBar);
    connectAreas();
    m_pcBottom->imagesTab()->setSettingsFile(settings);
    connectFolders();

    UpdateCaption(document->projectPath());
    ApplyUserMode(document->userMode());
    ApplyColourScheme(this);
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
    file->addActions({ m_actions->loadTemplate, m_actions->saveTemplate });
    file->addSeparator();
    file->addActions({ m_actions->saveCssFile, m_actions->saveCssFileAs, m_actions->saveHtmlFile,
        m_actions->saveHtmlFileAs });
    file->addSeparator();
    file->addAction(m_actions->exitProgram);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({ m_actions->copyCssToClipboard, m_actions->copyHtmlToClipboard });

    QMenu *buttons = menuBar()->addMenu(QStringLiteral("&Buttons"));
    buttons->addActions({ m_actions->preview, m_actions->refresh, m_actions->clearHistory,
        m_actions->goBack, m_actions->forward });

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    options->addActions({ m_actions->simpleMode, m_actions->advancedMode });
    options->addAction(m_actions->portable);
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

    m_buttons->setGeometry(2, centralY(EditGroupTop), WindowWidth - 4, EditGroupHeight);

    m_pcTop->setObjectName(QStringLiteral("PCTop"));
    m_pcTop->addTab(m_list, QStringLiteral("Button Captions"));
    m_pcTop->addTab(m_preview, QStringLiteral("Preview Buttons"));
    m_pcTop->addTab(m_cssPage, QStringLiteral("CSS Code"));
    m_pcTop->addTab(m_htmlPage, QStringLiteral("HTML Code"));
    m_pcTop->addTab(m_linkImport, QStringLiteral("Parse HTML File"));
    m_pcTop->setGeometry(0, 0, WindowWidth, TopTabsHeight);
    // The upper tabs cover the edit group and the style tabs when they grow.
    m_pcTop->raise();

    // The style tabs take the height left below them.
    m_central->installEventFilter(this);
}

void MainWindow::connectAreas()
{
    connect(m_pcTop, &QTabWidget::currentChanged, this, &MainWindow::PCTopChange);
    connect(m_buttons, &ButtonListEditor::plusMinClicked, this, &MainWindow::BtnPlusMinClick);
    connect(m_actions->font, &QAction::triggered, this, &MainWindow::BtnSelectFont);
    connect(m_actions->exitProgram, &QAction::triggered, this, &QWidget::close);
    connect(m_actions->simpleMode, &QAction::triggered, this, &MainWindow::SimpleMode1Click);
    connect(m_actions->advancedMode, &QAction::triggered, this, &MainWindow::AdvancedMode1Click);

    connect(m_actions->preview, &QAction::triggered, m_previewController,
        &PreviewController::btnLoadHTMLClick);
    connect(m_actions->refresh, &QAction::triggered, m_previewController,
        &PreviewController::UpdatePreview);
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

    connect(m_document, &ProjectDocument::projectStateChanged, m_statusBar,
        &MainStatusBar::showProjectState);
    connect(m_document, &ProjectDocument::projectStateChanged, this,
        [this](bool, const QString &path) { UpdateCaption(path); });
    connect(m_document, &ProjectDocument::userModeChanged, this, [this](int mode) {
        if (mode != 0 && mode != 1)
            return;
        m_actions->simpleMode->setChecked(mode == 0);
        m_actions->advancedMode->setChecked(mode == 1);
    });
    connect(
        m_document, &ProjectDocument::userModeChanged, m_statusBar, &MainStatusBar::showUserMode);
}

void MainWindow::connectFolders()
{
    m_actions->portable->setChecked(m_portable->isPortable());
    connect(m_actions->portable, &QAction::triggered, m_portable, &PortableMode::Portable1Click);
    connect(m_actions->browseFolder, &QAction::triggered, m_portable, &PortableMode::BrowseFolder);
    connect(m_portable, &PortableMode::foldersChanged, this, [this](const AppFolders &folders) {
        m_actions->portable->setChecked(m_portable->isPortable());
        m_lifecycle->setFolders(folders);
        m_previewController->setPreviewFile(folders.previewFile);
        m_pcBottom->imagesTab()->setImageFolder(folders.imageFolder());
        m_recent->setIniPath(folders.recentFilesFile);
        UpdateCaption(m_document->projectPath());
    });
}

void MainWindow::ApplyUserMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    // The document tells the style tabs, the mode actions and the status bar.
    m_document->setUserMode(mode);
}

void MainWindow::SimpleMode1Click()
{
    ApplyUserMode(0);
    m_previewController->UpdatePreview();
}

void MainWindow::AdvancedMode1Click()
{
    ApplyUserMode(1);
    m_previewController->UpdatePreview();
}

void MainWindow::UpdateCaption(const QString &path)
{
    const QString title = m_portable->isPortable() ? QStringLiteral("Tessaly 1.2 [P] ")
                                                   : QStringLiteral("Tessaly 1.2  ");
    setWindowTitle(title + FileNameWithoutExt(path));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_central && event->type() == QEvent::Resize)
        layoutStyleTabs();
    return QMainWindow::eventFilter(watched, event);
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

void MainWindow::layoutStyleTabs()
{
    const int top = centralY(StyleTabsTop);
    m_pcBottom->setGeometry(0, top, WindowWidth, m_central->height() - top);
    if (m_pcTop->currentIndex() >= CssTab)
        m_pcTop->resize(WindowWidth, m_central->height());
}

void MainWindow::setClientTop(QWidget *area, int clientTop)
{
    area->move(area->x(), centralY(clientTop));
}

void MainWindow::setEnlarged(bool enlarged)
{
    m_buttons->showEnlarged(enlarged);
    m_enlarged = enlarged;
}

void MainWindow::PCTopChange(int index)
{
    const int full = m_pcBottom->y() - m_pcTop->y();
    const int shortened = full - EditGroupHeight - 5;
    if (m_enlarged) {
        setClientTop(m_buttons, EditGroupTop);
        m_pcTop->resize(WindowWidth, shortened);
        setEnlarged(false);
        m_pcBottom->show();
    }
    switch (index) {
    case ButtonCaptionsTab:
        m_pcTop->resize(WindowWidth, shortened);
        break;
    case PreviewTab:
        m_pcTop->resize(WindowWidth, full);
        break;
    default:
        m_pcTop->resize(WindowWidth, m_central->height() - m_pcTop->y());
        break;
    }
    if (index == PreviewTab && !m_previewController->PreviewShown())
        m_previewController->btnLoadHTMLClick();
    m_actions->font->setEnabled(index == ButtonCaptionsTab);
    m_cssPage->enableCopyCommand();
    m_htmlPage->enableCopyCommand();
}

void MainWindow::BtnPlusMinClick()
{
    if (!m_enlarged) {
        m_pcBottom->hide();
        setClientTop(m_buttons, EnlargedEditGroupTop);
        m_pcTop->resize(WindowWidth, EnlargedTopTabsHeight);
        setEnlarged(true);
        return;
    }
    setClientTop(m_buttons, EditGroupTop);
    m_pcTop->resize(WindowWidth, TopTabsHeight);
    setEnlarged(false);
    m_pcBottom->show();
}

void MainWindow::BtnSelectFont()
{
    const std::optional<QFont> chosen = m_dialogs->font(m_list->font());
    if (chosen)
        m_buttons->setListFont(*chosen);
}

void MainWindow::registerFileType()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileTypeRegistration result
        = tessaly::registerFileType(QCoreApplication::applicationFilePath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QApplication::restoreOverrideCursor();
    if (!result.succeeded())
        m_dialogs->error(result.error);
}

} // namespace tessaly
