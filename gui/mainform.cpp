/*
 * Builds the fixed-size main window: its menus, toolbars, the upper tab control, the edit group,
 * the lower style tabs and a four-panel status bar. The constructor creates the helpers (actions,
 * button editor, code views, link import page, preview controller), hands them the same
 * ProjectDocument, and wires their actions and signals to one another. Document signals drive the
 * status panels, the caption and the mode check marks. ApplyUserMode only forwards to the
 * document, which reports back through userModeChanged. The central area has no layout: its
 * constants are client coordinates shifted by DockHeight, the lower tabs refit on each resize of
 * the central widget, and tab changes and the plus/minus button resize the upper tabs.
 */
#include "mainform.h"

#include "appactions.h"
#include "buttonlisteditor.h"
#include "buttonlistview.h"
#include "codeviews.h"
#include "colourscheme.h"
#include "dialogservice.h"
#include "elidedlabel.h"
#include "linkimportpage.h"
#include "previewcontroller.h"
#include "previewhtml.h"
#include "projectdocument.h"
#include "styletabs.h"
#include "support/paths.h"
#include "windowfont.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace tessaly {

namespace {

// Tooltips of the plus/minus button; setPlusMin shows ReduceHint while the captions window is
// enlarged and EnlargeHint otherwise.
const QString EnlargeHint = QStringLiteral("Enlarge button caption window");
const QString ReduceHint = QStringLiteral("Reduce button caption window");

// The state images of the first status panel: changed, unchanged, no state yet.
QPixmap stateImage(int image)
{
    // Indexed by `image`: 0 red (changed), 1 green (unchanged), 2 grey (no state yet). Callers
    // pass only these three values. The circle is inset by 1.5 pixels so the antialiased pen stays
    // inside the 12-pixel square.
    static const QColor colours[]
        = { QColor(0xD0, 0x30, 0x20), QColor(0x30, 0xA0, 0x40), QColor(0xA0, 0xA0, 0xA0) };
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours[image].darker(140));
    painter.setBrush(colours[image]);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return pixmap;
}

// A widget's client top in the coordinates of the central area, which starts below the dock.
int centralY(int clientY) { return clientY - TMainForm::DockHeight; }

} // namespace

// m_preview is built without a parent; addTab in buildCentralArea reparents it into the upper tab
// control.
TMainForm::TMainForm(
    ProjectDocument *document, DialogService *dialogs, const AppFolders &folders, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_folders(folders)
    , m_actions(new AppActions(this))
    , m_buttons(new ButtonListEditor(document, dialogs, this))
    , m_code(new CodeViews(document, dialogs, m_actions, folders.settingsFile, this))
    , m_linkImport(new LinkImportPage(document, dialogs, m_actions, folders.settingsFile, this))
    , m_preview(new TPreviewHTML)
    , m_previewController(
          new PreviewController(document, dialogs, m_code, m_preview, folders.previewFile, this))
{
    setObjectName(QStringLiteral("MainForm"));
    setFont(windowFont());
    setFixedSize(WindowWidth, WindowHeight);

    // The status bar must exist before the signal connections and the ApplyUserMode call below,
    // because showProjectState and showUserMode write into m_statusPanels.
    buildMenus();
    buildToolbars();
    buildCentralArea();
    buildStatusBar();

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
    connect(m_actions->font, &QAction::triggered, this, &TMainForm::BtnSelectFont);
    connect(m_actions->exitProgram, &QAction::triggered, this, &QWidget::close);
    connect(m_buttons->plusMinButton(), &QPushButton::clicked, this, &TMainForm::BtnPlusMinClick);
    // Preview messages stay in the status bar for 8 seconds, the same as the style tabs' messages.
    connect(m_previewController, &PreviewController::statusMessage, this,
        [this](const QString &text) { statusBar()->showMessage(text, 8000); });
    connect(document, &ProjectDocument::projectStateChanged, this, &TMainForm::showProjectState);
    // Sets the caption once for the current path; after that, each projectStateChanged updates it.
    UpdateCaption(document->projectPath());

    connect(m_actions->simpleMode, &QAction::triggered, this, &TMainForm::SimpleMode1Click);
    connect(m_actions->advancedMode, &QAction::triggered, this, &TMainForm::AdvancedMode1Click);
    connect(document, &ProjectDocument::userModeChanged, this, &TMainForm::showUserMode);
    // Goes through the document, so showUserMode, connected just above, sets the check marks and
    // the mode panel.
    ApplyUserMode(document->userMode());
    // Applied last, after every child widget has been built.
    ApplyColourScheme(this);
}

TMainForm::~TMainForm() = default;

// Menus and toolbars share the same QAction objects, so enabling or checking one updates both
// places.
void TMainForm::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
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
}

void TMainForm::buildToolbars()
{
    // Every toolbar is pinned to the top and is DockHeight tall. That fixed height is the offset
    // centralY subtracts, so the toolbars cannot be floated or moved to another edge.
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
    main->addAction(m_actions->font);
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

void TMainForm::buildCentralArea()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_central);

    // The lower tabs are made first; the upper tabs, made later and raised, are drawn over them
    // when they grow.
    m_pcBottom = createStyleTabs(m_central);

    QGroupBox *group = m_buttons->editGroup();
    group->setParent(m_central);
    // Two pixels of margin on each side; the edit group's top is converted from client to central
    // coordinates.
    group->setGeometry(2, centralY(EditGroupTop), WindowWidth - 4, EditGroupHeight);

    m_pcTop = new QTabWidget(m_central);
    m_pcTop->setObjectName(QStringLiteral("PCTop"));
    m_pcTop->addTab(m_buttons->listView(), QStringLiteral("Button Captions"));
    m_pcTop->addTab(m_preview, QStringLiteral("Preview Buttons"));
    m_pcTop->addTab(m_code->cssPage(), QStringLiteral("CSS Code"));
    m_pcTop->addTab(m_code->htmlPage(), QStringLiteral("HTML Code"));
    m_pcTop->addTab(m_linkImport->page(), QStringLiteral("Parse HTML File"));
    m_pcTop->setGeometry(0, 0, WindowWidth, TopTabsHeight);
    // The upper tabs cover the edit group and the style tabs when they grow.
    m_pcTop->raise();

    // The geometry is absolute, so the filter catches resizes of the central area and refits the
    // lower tabs (see eventFilter).
    m_central->installEventFilter(this);
    connect(m_pcTop, &QTabWidget::currentChanged, this, &TMainForm::PCTopChange);
}

// The one place that makes the lower page control.
QTabWidget *TMainForm::createStyleTabs(QWidget *parent)
{
    // StyleTabs receives the image folder from the app folders, and its status messages are shown
    // for 8 seconds like those of the preview.
    auto *tabs = new StyleTabs(m_document, m_dialogs, parent);
    tabs->setImageFolder(m_folders.imageFolder());
    connect(tabs, &StyleTabs::statusMessage, this,
        [this](const QString &text) { statusBar()->showMessage(text, 8000); });
    return tabs;
}

// m_pcBottom is only assigned the result of createStyleTabs, which is always a StyleTabs, so the
// downcast holds.
StyleTabs *TMainForm::styleTabs() const { return static_cast<StyleTabs *>(m_pcBottom); }

void TMainForm::ApplyUserMode(int mode)
{
    // Only 0 (simple) and 1 (advanced) are accepted; any other value leaves the mode unchanged.
    if (mode != 0 && mode != 1)
        return;
    // The document tells the style tabs and showUserMode.
    m_document->setUserMode(mode);
}

void TMainForm::showUserMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    m_actions->simpleMode->setChecked(mode == 0);
    m_actions->advancedMode->setChecked(mode == 1);
    // Status panel 2 shows the mode's name, replacing the "mode" placeholder set in
    // buildStatusBar.
    m_statusPanels[2]->setText(mode == 0 ? QStringLiteral("Simple") : QStringLiteral("Advanced"));
}

void TMainForm::SimpleMode1Click()
{
    ApplyUserMode(0);
    // After the mode changes, the preview is rebuilt.
    m_previewController->UpdatePreview();
}

void TMainForm::AdvancedMode1Click()
{
    ApplyUserMode(1);
    m_previewController->UpdatePreview();
}

void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    // Panels 0 to 2 have the fixed widths 20, 80 and 80 and centred text. Panel 3 is an
    // ElidedLabel with a minimum width of 400 and stretch 1, so it takes the remaining width.
    const int widths[] = { 20, 80, 80, 400 };
    for (int i = 0; i < 4; ++i) {
        QLabel *panel = i == 3 ? new ElidedLabel(bar) : new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            panel->setFixedWidth(widths[i]);
            panel->setAlignment(Qt::AlignCenter);
        } else {
            panel->setMinimumWidth(widths[i]);
        }
        bar->addWidget(panel, i == 3 ? 1 : 0);
        m_statusPanels.append(panel);
    }
    // Grey image and a placeholder until the first projectStateChanged and userModeChanged arrive.
    m_statusPanels[0]->setPixmap(stateImage(2));
    m_statusPanels[2]->setText(QStringLiteral("mode"));
}

// The path panel changes only when the project is unchanged, so while edits are pending it keeps
// the last path. The caption follows `path` in both cases.
void TMainForm::showProjectState(bool changed, const QString &path)
{
    if (changed) {
        m_statusPanels[1]->setText(QStringLiteral("changed"));
        m_statusPanels[0]->setPixmap(stateImage(0));
    } else {
        m_statusPanels[1]->setText(QStringLiteral("not changed "));
        m_statusPanels[0]->setPixmap(stateImage(1));
        m_statusPanels[3]->setText(path);
    }
    UpdateCaption(path);
}

void TMainForm::UpdateCaption(const QString &path)
{
    // The title is the fixed program label followed by whatever FileNameWithoutExt returns for the
    // project path.
    setWindowTitle(QStringLiteral("Tessaly 1.2  ") + FileNameWithoutExt(path));
}

QGroupBox *TMainForm::editGroup() const { return m_buttons->editGroup(); }

// The inverse of centralY: adds DockHeight back, giving the area's geometry in whole-window client
// coordinates.
QRect TMainForm::clientGeometry(const QWidget *area) const
{
    const QRect inCentral = area->geometry();
    return inCentral.translated(0, DockHeight);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the central widget matter; every event is still passed on to the base class.
    if (watched == m_central && event->type() == QEvent::Resize)
        layoutStyleTabs();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::layoutStyleTabs()
{
    const int top = centralY(StyleTabsTop);
    // The lower tabs run from StyleTabsTop to the bottom of the central area. When a tab from
    // CssTab onward is shown, the upper tabs are stretched over the full height so they keep
    // covering the lower tabs.
    m_pcBottom->setGeometry(0, top, WindowWidth, m_central->height() - top);
    if (m_pcTop->currentIndex() >= CssTab)
        m_pcTop->resize(WindowWidth, m_central->height());
}

void TMainForm::setClientTop(QWidget *area, int clientTop)
{
    // Only the vertical position changes; x stays as it is.
    area->move(area->x(), centralY(clientTop));
}

void TMainForm::setPlusMin(bool enlarged)
{
    QPushButton *button = m_buttons->plusMinButton();
    button->setText(enlarged ? QStringLiteral("-") : QStringLiteral("+"));
    button->setToolTip(enlarged ? ReduceHint : EnlargeHint);
    // PCTopChange and BtnPlusMinClick read m_enlarged to decide whether to undo the enlarged
    // layout.
    m_enlarged = enlarged;
}

void TMainForm::PCTopChange(int index)
{
    // `full` reaches down to the lower tabs; `shortened` leaves room for the edit group plus a
    // 5-pixel gap. Were the lower tabs at y 400, the upper tabs at 0 and EditGroupHeight 100, this
    // gives 400 and 295.
    const int full = m_pcBottom->y() - m_pcTop->y();
    const int shortened = full - EditGroupHeight - 5;
    // Switching tabs first undoes the enlarged state, putting back the edit group and the lower
    // tabs.
    if (m_enlarged) {
        setClientTop(editGroup(), EditGroupTop);
        m_pcTop->resize(WindowWidth, shortened);
        setPlusMin(false);
        m_pcBottom->show();
    }
    // The Button Captions tab leaves the edit group visible, the Preview tab covers the edit
    // group, and the tabs from CSS onward cover everything down to the bottom.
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
    // The first visit to the Preview tab loads the preview.
    if (index == PreviewTab && !m_previewController->PreviewShown())
        m_previewController->btnLoadHTMLClick();
    // Font only applies to the captions list, so it is enabled only on that tab.
    m_actions->font->setEnabled(index == ButtonCaptionsTab);
    m_code->enableCopyCommands();
}

void TMainForm::BtnPlusMinClick()
{
    // Enlarging hides the lower tabs, moves the edit group down and grows the upper tabs.
    // Restoring reverses these steps, showing the lower tabs last, after the upper tabs have
    // shrunk.
    if (!m_enlarged) {
        m_pcBottom->hide();
        setClientTop(editGroup(), EnlargedEditGroupTop);
        m_pcTop->resize(WindowWidth, EnlargedTopTabsHeight);
        setPlusMin(true);
        return;
    }
    setClientTop(editGroup(), EditGroupTop);
    m_pcTop->resize(WindowWidth, TopTabsHeight);
    setPlusMin(false);
    m_pcBottom->show();
}

void TMainForm::BtnSelectFont()
{
    // If the dialog is cancelled it returns no font, and the list keeps its current one.
    const std::optional<QFont> chosen = m_dialogs->font(m_buttons->listView()->font());
    if (chosen)
        m_buttons->setListFont(*chosen);
}

} // namespace tessaly
