// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the window with a sample project on the current display and writes one PNG per view.
// Run through scripts/screenshots.sh, which starts a virtual display for it.
#include "app/settingsfile.h"
#include "browserengine/browserengine.h"
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "dialogs/aboutboxform.h"
#include "dialogs/addbrowserform.h"
#include "dialogs/dialogservice.h"
#include "dialogs/favform.h"
#include "dialogs/newbuttonform.h"
#include "dialogs/settingform.h"
#include "dialogs/themedialog.h"
#include "document/buttonpresets.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "document/shippedimages.h"
#include "document/themecommands.h"
#include "favourites/chromiumbookmarks.h"
#include "favourites/firefoxplaces.h"
#include "favourites/linkfolder.h"
#include "mainwindow/buttonlisteditor.h"
#include "mainwindow/externalbrowsers.h"
#include "mainwindow/helpwindow.h"
#include "mainwindow/linkimportpage.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previewview.h"
#include "mainwindow/recentprojects.h"
#include "mainwindow/styletabs/styletabs.h"
#include "mainwindow/windowfont.h"
#include "preview/browserlist.h"
#include "site/sitemenu.h"
#include "startup/startup.h"
#include "startup/webenginesetup.h"
#include "startup/windowlayout.h"
#include "webviews.h"
#include "widgets/colourpickerpanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <functional>
#include <optional>

using namespace tessaly;

namespace {

struct Shot
{
    QString name;
    std::function<void(MainWindow &)> show;
    // The part of the screen to take; the window's frame when not given.
    std::function<QRect(MainWindow &)> area = {};
};

void settle(int milliseconds) { QTest::qWait(milliseconds); }

void showTopTab(MainWindow &window, int index)
{
    if (index != MainWindow::PreviewTab || window.topTabs()->currentIndex() == index) {
        window.topTabs()->setCurrentIndex(index);
        return;
    }
    QSignalSpy loaded(window.preview(), &PreviewView::loadFinished);
    window.topTabs()->setCurrentIndex(index);
    if (!loaded.wait(30000))
        std::fputs("screenshots: the preview did not load\n", stderr);
}

// The sample project with a horizontal menu stacked on narrow screens, in the preview at the
// width of a phone.
void showPhonePreview(MainWindow &window)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // As the user sets them, so that the code and the preview follow.
    ProjectDocument &document = *window.document();
    document.setInteger(SettingId::rgDisplayMenu, 1);
    for (SettingId option : { SettingId::cbWebStack, SettingId::cbWebFocus, SettingId::cbWebNav })
        document.setChecked(option, true);
    window.preview()->setPageWidth(PreviewView::PageWidth::Phone);
    window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    showTopTab(window, MainWindow::PreviewTab);
    settle(500);
}

// The preview at its full width with the first menu link reached by the Tab key.
void showFocusedLink(MainWindow &window)
{
    window.preview()->setPageWidth(PreviewView::PageWidth::Full);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fputs("screenshots: the window is not active\n", stderr);
    QWidget *page = window.preview()->view()->focusProxy();
    page->setFocus();
    settle(300);
    QTest::keyClick(page, Qt::Key_Tab);
    settle(300);
}

// The File menu open on its recent-files submenu, with four projects in the list, two of them
// of the same name.
void showFileMenuWithRecent(MainWindow &window)
{
    RecentFiles *list = window.recentProjects()->list();
    list->AddFile(QStringLiteral("/home/user/old site/demo.tsy"));
    list->AddFile(QStringLiteral("/home/user/web/shop menu.tsy"));
    list->AddFile(QStringLiteral("/home/user/web/demo.tsy"));
    list->AddFile(QStringLiteral("/home/user/web/club & friends.tsy"));
    QMenu *file = window.menuBar()->actions().constFirst()->menu();
    file->popup(window.menuBar()->mapToGlobal(QPoint(0, window.menuBar()->height())));
    settle(200);
    QMenu *recent = window.recentProjects()->menu();
    file->setActiveAction(recent->menuAction());
    recent->popup(
        file->mapToGlobal(QPoint(file->width(), file->actionGeometry(file->activeAction()).top())));
}

// The parse tab after reading a small page of links, relative ones included.
void showLinksOfASamplePage(MainWindow &window)
{
    QTemporaryDir folder;
    QFile page(folder.filePath(QStringLiteral("links.html")));
    if (!page.open(QIODevice::WriteOnly))
        return;
    page.write(
        "<ul><li><a href=\"https://example.com/caf&eacute;?a=1&amp;b=2\">Caf&eacute; "
        "&amp; <b>Bar</b></a>\n<li><a href=\"pages/about.html\">About us</a>\n"
        "<li><a href=\"https://en.wikipedia.org/wiki/Menu_(computing)\"><img "
        "src=\"w.png\" alt=\"Wikipedia:\"> Menu</a>\n<li><a href=\"#top\">Top</a>"
        "<li><a href=\"http://example.org/?q=&quot;menu&quot;&#59;\">Say \"hi\";</a></ul>\n");
    page.close();
    window.topTabs()->setCurrentIndex(MainWindow::ParseHtmlTab);
    window.linkImport()->relativeLinksBox()->setChecked(true);
    window.linkImport()->showLinksOf(page.fileName());
}

// The settings and message boxes of the dialogs shown on their own.
SettingsFile &shotSettings()
{
    static QTemporaryDir folder;
    static SettingsFile settings(folder.filePath(QStringLiteral("dialogs.ini")));
    return settings;
}

DialogService &shotDialogs(MainWindow &window)
{
    static WidgetDialogService dialogs(&window);
    return dialogs;
}

// Closes what a shot before opened: popups, dialogs and the history dock.
void closeDialogs(MainWindow &window)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    for (QDialog *dialog : window.findChildren<QDialog *>())
        dialog->close();
    // The dock widened the window: the views after it are shown at the design size again.
    if (auto *dock = window.findChild<QDockWidget *>(QStringLiteral("HistoryDock"));
        dock && dock->isVisible()) {
        dock->hide();
        window.resize(MainWindow::WindowWidth, MainWindow::WindowHeight);
    }
}

// "Apply Theme…" over the window, once the engine has painted every theme's picture, with a
// dark theme chosen for the preview of the sample project's buttons.
void showThemeGallery(MainWindow &window)
{
    closeDialogs(window);
    showTopTab(window, MainWindow::ButtonCaptionsTab);
    ThemeCommands *themes = window.themeCommands();
    themes->setThemesFolder(QStringLiteral(TESSALY_THEMES_DIR "/"));
    themes->ApplyTheme();
    ThemeDialog *dialog = themes->dialog();
    dialog->move(20, 20);
    (void)QTest::qWaitFor([&] { return themes->picturesPainted(); }, 120000);
    const QList<QListWidgetItem *> midnight
        = dialog->themeGrid()->findItems(QStringLiteral("Midnight"), Qt::MatchExactly);
    if (!midnight.isEmpty())
        dialog->themeGrid()->setCurrentItem(midnight.first());
    settle(1500);
}

// A project with two submenus, as examples/submenus.tsy has it.
ButtonList submenuButtons()
{
    ButtonList rows = {
        { QStringLiteral("Home"), QStringLiteral("index.html"), QStringLiteral("none") },
        { QStringLiteral("Products"), QStringLiteral("products.html"), QStringLiteral("none") },
        { QStringLiteral("Café & Shop"), QStringLiteral("cafe.html"), QStringLiteral("none") },
        { QStringLiteral("Contact"), QStringLiteral("https://example.org/contact"),
            QStringLiteral("_blank") },
        { QStringLiteral("News"), QStringLiteral("news/index.html"), QStringLiteral("none") },
        { QStringLiteral("Archive"), QStringLiteral("news/archive.html"), QStringLiteral("none") }
    };
    for (int sub : { 2, 3, 5 })
        rows[sub].level = ButtonRow::SubLevel;
    return rows;
}

// The centre of the first element a selector names in the preview's page, in the page's pixels.
std::optional<QPoint> pageCentre(MainWindow &window, const QString &selector)
{
    QVariantList centre;
    bool done = false;
    webView(window.preview())
        ->page()
        ->runJavaScript(QStringLiteral("(() => { const r = document.querySelector(\"%1\")"
                                       ".getBoundingClientRect();"
                                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                            .arg(selector),
            [&](const QVariant &value) {
                centre = value.toList();
                done = true;
            });
    if (!QTest::qWaitFor([&] { return done; }, 10000) || centre.size() != 2)
        return std::nullopt;
    return QPoint(int(centre.at(0).toDouble()), int(centre.at(1).toDouble()));
}

// The submenu project in the preview at its full width, the menu as a wide screen shows it.
void showSubmenuProject(MainWindow &window, int displayMenu)
{
    closeDialogs(window);
    ProjectDocument &document = *window.document();
    document.setProjectState(false, NoFile);
    document.replaceButtons(submenuButtons());
    document.setInteger(SettingId::rgDisplayMenu, displayMenu);
    for (SettingId option : { SettingId::cbWebStack, SettingId::cbWebCollapse })
        document.setChecked(option, false);
    window.preview()->setPageWidth(PreviewView::PageWidth::Full);
    window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
    showTopTab(window, MainWindow::PreviewTab);
}

// Rests the pointer on the first element a selector names in the preview's page.
void restPointerOn(MainWindow &window, const QString &selector)
{
    const std::optional<QPoint> at = pageCentre(window, selector);
    if (!at)
        return;
    QWidget *target = window.preview()->view()->focusProxy();
    QTest::mouseMove(target, *at);
    QMouseEvent move(QEvent::MouseMove, *at, target->mapToGlobal(*at), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    settle(500);
}

// The submenu project in the preview, with the pointer resting on the button "Products".
void showOpenSubmenu(MainWindow &window, int displayMenu)
{
    showSubmenuProject(window, displayMenu);
    restPointerOn(window, QStringLiteral(".menu li:nth-child(2) > a"));
}

void waitForPreviewLoad(MainWindow &window, const std::function<void()> &change)
{
    QSignalSpy loaded(window.preview(), &PreviewView::loadFinished);
    change();
    if (!loaded.wait(30000))
        std::fputs("screenshots: the preview did not load\n", stderr);
}

// The phone preview with the menu collapsed into its Menu button, opened by a click when asked.
void showPhoneMenu(MainWindow &window, bool open)
{
    showPhonePreview(window);
    if (!window.document()->settings().isChecked(SettingId::cbWebCollapse)) {
        waitForPreviewLoad(
            window, [&] { window.document()->setChecked(SettingId::cbWebCollapse, true); });
    }
    settle(300);
    if (!open)
        return;
    if (const std::optional<QPoint> at = pageCentre(window, QStringLiteral(".menu summary")))
        QTest::mouseClick(window.preview()->view()->focusProxy(), Qt::LeftButton, {}, *at);
    settle(500);
}

// The submenu project as a device that cannot hover shows it: scripts/screenshots.sh runs this
// view alone, with the engine taking its pointer for a finger.
void showTouchPreview(MainWindow &window)
{
    showSubmenuProject(window, 1);
    settle(500);
}

// The submenu project's vertical menu put into a page written right to left, as
// tessaly-cli apply puts it, with the pointer resting on "Products".
void showRightToLeftSubmenu(MainWindow &window)
{
    static QTemporaryDir site;
    showSubmenuProject(window, 0);
    const GeneratedPage page = GeneratePage(window.document()->settings(),
        window.document()->buttons(), QStringLiteral("menu"), 1, u'.');
    const std::optional<QString> html = MenuHtmlFragment(page.lines, QStringLiteral("menu"));
    const std::optional<QString> css = MenuCssFragment(page.cssLines(), QStringLiteral("menu"));
    if (!html || !css)
        return;
    const QString path = site.filePath(QStringLiteral("index.html"));
    SiteMenu menu(*html, *css, site.path());
    const PageUpdate update = menu.update(path,
        "<!DOCTYPE html>\n<html dir=\"rtl\"><head><meta charset=\"utf-8\">\n"
        "<!-- tessaly:style -->\n<!-- /tessaly:style -->\n"
        "<style>body { font-family: sans-serif; margin: 1.5em; background: #F4F1EA; }</style>\n"
        "</head><body>\n<!-- tessaly:menu -->\n<!-- /tessaly:menu -->\n"
        "<h1>A page written from right to left</h1></body></html>\n");
    QFile file(path);
    if (update.status != PageUpdate::Status::Changed || !file.open(QIODevice::WriteOnly))
        return;
    file.write(update.bytes);
    file.close();
    waitForPreviewLoad(window, [&] { webView(window.preview())->load(QUrl::fromLocalFile(path)); });
    restPointerOn(window, QStringLiteral(".menu li:nth-child(2) > a"));
}

QList<Shot> shots()
{
    QList<Shot> list;
    const char *names[]
        = { "button-captions", "preview-buttons", "css-code", "html-code", "parse-html-file" };
    for (int tab = 0; tab < 5; ++tab) {
        list.append({ QStringLiteral("top-%1-%2").arg(tab).arg(QLatin1String(names[tab])),
            [tab](MainWindow &window) {
                if (tab < window.topTabs()->count())
                    showTopTab(window, tab);
            } });
    }
    // The lower style tabs in Advanced mode, the link tab once more with separate borders and
    // padding, then the state tabs in Simple mode (which hides the images tab).
    const char *bottomNames[] = { "link", "link-hover", "link-visited", "background-images" };
    auto showBottom = [](int mode, int tab) {
        return [mode, tab](MainWindow &window) {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
            window.ApplyUserMode(mode);
            window.styleTabs()->setCurrentIndex(tab);
        };
    };
    for (int tab = 0; tab < 4; ++tab)
        list.append(
            { QStringLiteral("bottom-advanced-%1-%2").arg(tab).arg(QLatin1String(bottomNames[tab])),
                showBottom(1, tab) });
    list.append({ QStringLiteral("bottom-advanced-0-link-separate-borders"),
        [showBottom](MainWindow &window) {
            ProjectSettings settings = window.document()->settings();
            settings.setInteger(SettingId::rbDrawBorder, 1);
            settings.setInteger(SettingId::ButtonFontAlignment, 0);
            window.document()->replaceSettings(settings);
            showBottom(1, 0)(window);
        } });
    const std::pair<const char *, const char *> colourLists[]
        = { { "face", "ButtonFaceColor" }, { "font", "ButtonFontColor" } };
    for (const auto &colourList : colourLists) {
        const char *box = colourList.second;
        list.append({ QStringLiteral("bottom-advanced-0-link-%1-colour-list")
                          .arg(QLatin1StringView(colourList.first)),
            [showBottom, box](MainWindow &window) {
                showBottom(1, 0)(window);
                window.findChild<QComboBox *>(QLatin1StringView(box))->showPopup();
            } });
    }
    list.append(
        { QStringLiteral("bottom-advanced-0-link-font-list"), [showBottom](MainWindow &window) {
             showBottom(1, 0)(window);
             window.findChild<QComboBox *>(QStringLiteral("ButtonFont"))->showPopup();
         } });
    for (int tab = 0; tab < 3; ++tab)
        list.append(
            { QStringLiteral("bottom-simple-%1-%2").arg(tab).arg(QLatin1String(bottomNames[tab])),
                showBottom(0, tab) });
    list.append({ QStringLiteral("file-menu-recent"), [](MainWindow &window) {
                     if (QWidget *popup = QApplication::activePopupWidget())
                         popup->close();
                     window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
                     showFileMenuWithRecent(window);
                 } });
    // The question asked when the window closes with changes; the shot answers it with Cancel.
    list.append({ QStringLiteral("close-question"), [](MainWindow &window) {
                     if (QWidget *popup = QApplication::activePopupWidget())
                         popup->close();
                     window.document()->setProjectState(true, window.document()->projectPath());
                     QTimer::singleShot(0, &window, &QWidget::close);
                 } });
    // Last, as they replace the project: the "Create New Button" dialog, then each preset's
    // preview (the Hybride one shows the shipped images).
    list.append({ QStringLiteral("new-button-dialog"), [](MainWindow &window) {
                     auto *form = new NewButtonForm(&window);
                     form->setAttribute(Qt::WA_DeleteOnClose);
                     form->show();
                 } });
    const char *presetNames[] = { "default", "hybride" };
    for (auto preset : { ButtonPresets::Preset::Default, ButtonPresets::Preset::Hybride }) {
        list.append({ QStringLiteral("preset-%1").arg(QLatin1String(presetNames[int(preset)])),
            [preset](MainWindow &window) {
                if (auto *form = window.findChild<NewButtonForm *>())
                    form->close();
                // No question about the changes of the views before.
                window.document()->setProjectState(false, NoFile);
                window.buttonPresets()->ApplyPreset(preset);
                window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
                showTopTab(window, MainWindow::PreviewTab);
            } });
    }
    list.append({ QStringLiteral("parse-html-file-links"),
        [](MainWindow &window) { showLinksOfASamplePage(window); } });
    // The settings dialog, the about box and the user guide, each over the window.
    list.append({ QStringLiteral("settings-dialog"), [](MainWindow &window) {
                     static QTemporaryDir folder;
                     static SettingsFile settings(folder.filePath(QStringLiteral("tessaly.ini")));
                     auto *form = new SettingForm(
                         &settings,
                         [] {
                             return AppPreferences { true, QStringLiteral("menu") };
                         },
                         &window);
                     form->setAttribute(Qt::WA_DeleteOnClose);
                     form->move(40, 60);
                     form->show();
                 } });
    list.append({ QStringLiteral("about-box"), [](MainWindow &window) {
                     if (auto *form = window.findChild<SettingForm *>())
                         form->close();
                     auto *box = new AboutBoxForm(&window);
                     box->setAttribute(Qt::WA_DeleteOnClose);
                     box->move(127, 117);
                     box->show();
                 } });
    for (const char *part : { "", "#settings" }) {
        list.append(
            { QStringLiteral("help-page%1").arg(*part ? QStringLiteral("-settings") : QString()),
                [part](MainWindow &window) {
                    if (auto *box = window.findChild<AboutBoxForm *>())
                        box->close();
                    auto *help = new HelpWindow(browserEngine(), &shotDialogs(window), &window);
                    help->setAttribute(Qt::WA_DeleteOnClose);
                    help->setGeometry(window.geometry());
                    QSignalSpy loaded(webView(help), &QWebEngineView::loadFinished);
                    QUrl guide = QUrl::fromLocalFile(QStringLiteral(TESSALY_HELP_FILE));
                    if (*part)
                        guide.setFragment(QLatin1String(part + 1));
                    help->showPage(guide);
                    if (!loaded.wait(30000))
                        std::fputs("screenshots: the help page did not load\n", stderr);
                    // Gone again once its picture is taken, for the views after it.
                    QTimer::singleShot(900, help, &QWidget::close);
                } });
    }
    // The hints of the state tabs: grey captions on white (low contrast), and visited-state
    // settings that browsers ignore, in Advanced and in Simple mode.
    auto showHints = [](int mode, int tab) {
        return [mode, tab](MainWindow &window) {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            window.document()->setProjectState(false, NoFile);
            ProjectSettings settings = window.document()->settings();
            settings.colour(SettingId::ButtonFontColor).SetHTMLcolor(QStringLiteral("#777777"));
            settings.colour(SettingId::ButtonFaceColor).SetHTMLcolor(QStringLiteral("#FFFFFF"));
            settings.setInteger(SettingId::ButtonFontWeightvi,
                settings.integer(SettingId::ButtonFontWeight) == 0 ? 1 : 0);
            settings.setInteger(
                SettingId::BorderWidthCollvi, settings.integer(SettingId::BorderWidthColl) + 2);
            settings.setInteger(SettingId::rbDrawBordervi, 0);
            window.document()->replaceSettings(settings);
            window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
            window.ApplyUserMode(mode);
            window.styleTabs()->setCurrentIndex(tab);
        };
    };
    list.append({ QStringLiteral("hint-advanced-0-link-low-contrast"), showHints(1, 0) });
    list.append({ QStringLiteral("hint-advanced-2-visited-ignored"), showHints(1, 2) });
    list.append({ QStringLiteral("hint-simple-2-visited-ignored"), showHints(0, 2) });
    // The browser dialogs: "Add Browser" with two registered browsers, the View menu that lists
    // them, and the favourites of the bookmark readers' fixtures, at the top and in a folder.
    list.append({ QStringLiteral("add-browser-dialog"), [](MainWindow &window) {
                     closeDialogs(window);
                     BrowserList browsers;
                     browsers.Add(QStringLiteral("/usr/bin/firefox"));
                     browsers.Add(QStringLiteral("/opt/vivaldi/vivaldi"));
                     browsers.SaveTo(window.externalBrowsers()->browsersFile());
                     window.externalBrowsers()->MaakBrowserMenu();
                     auto *form = new AddBrowserForm(&shotSettings(), &shotDialogs(window),
                         window.externalBrowsers()->browsersFile(), &window);
                     form->setAttribute(Qt::WA_DeleteOnClose);
                     form->show();
                 } });
    list.append({ QStringLiteral("view-menu"), [](MainWindow &window) {
                     closeDialogs(window);
                     QMenu *view = window.findChild<QMenu *>(QStringLiteral("View1"));
                     const QRect title = window.menuBar()->actionGeometry(view->menuAction());
                     view->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
                 } });
    for (bool inFolder : { false, true }) {
        list.append({ inFolder ? QStringLiteral("favourites-dialog-folder")
                               : QStringLiteral("favourites-dialog"),
            [inFolder](MainWindow &window) {
                closeDialogs(window);
                const QString data = QStringLiteral(TESSALY_FAVOURITES_DATA);
                FavouriteSources sources;
                sources.push_back(std::make_unique<ChromiumBookmarks>(
                    data + QStringLiteral("/Bookmarks"), QStringLiteral("Chromium")));
                sources.push_back(std::make_unique<FirefoxPlaces>(
                    data + QStringLiteral("/missing/places.sqlite"), QStringLiteral("Firefox")));
                sources.push_back(std::make_unique<LinkFolder>(
                    data + QStringLiteral("/links"), QStringLiteral("Favorites")));
                FavouriteTree tree = readFavourites(sources);
                tree.notFound = { { QStringLiteral("Chrome"), QString() },
                    { QStringLiteral("Firefox (~/.config/mozilla/firefox)"), QString() },
                    { QStringLiteral("Firefox (~/snap/firefox/common/.mozilla/firefox)"),
                        QString() } };
                auto *form = new FavForm(std::move(tree), &shotDialogs(window), &window);
                form->setAttribute(Qt::WA_DeleteOnClose);
                form->show();
                if (inFolder) {
                    form->FavoritesListView1DoubleClick(0);
                    form->FavoritesListView1DoubleClick(0);
                }
            } });
    }
    // The screen colour picker dragged over the sample project's button list: the lens shows
    // around the pointer. The pick ends a moment after the picture is taken.
    list.append(
        { QStringLiteral("colour-picker-lens"), [](MainWindow &window) {
             // Back to the sample project the presets replaced.
             const QStringList arguments = QApplication::arguments();
             if (arguments.size() > 2) {
                 window.document()->setProjectState(false, NoFile);
                 window.lifecycle()->LoadProject(QFileInfo(arguments.at(2)).absoluteFilePath());
             }
             window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
             window.styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
             ColourPickerPanel *panel = window.styleTabs()->colourPicker();
             const QPoint target = window.topTabs()->mapToGlobal(QPoint(48, 52));
             QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseMove(panel, panel->mapFromGlobal(target));
             QTimer::singleShot(1500, panel, [panel, target] {
                 QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(target));
             });
         } });
    // The history: the Edit menu naming the step to undo, then the dock with three steps.
    auto changeColour = [](MainWindow &window, SettingId id, ColourValue value) {
        ColourBox colour = window.document()->settings().colour(id);
        colour.SetColorValue(value);
        window.document()->setColour(id, colour);
    };
    list.append({ QStringLiteral("edit-menu-undo"), [changeColour](MainWindow &window) {
                     closeDialogs(window);
                     changeColour(window, SettingId::ButtonFontColorho, 0x0000C0);
                     QMenu *edit = window.findChild<QMenu *>(QStringLiteral("Edit1"));
                     const QRect title = window.menuBar()->actionGeometry(edit->menuAction());
                     edit->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
                 } });
    list.append({ QStringLiteral("history-dock"), [changeColour](MainWindow &window) {
                     closeDialogs(window);
                     changeColour(window, SettingId::ButtonFaceColor, 0xE0E0E0);
                     window.document()->appendButton({ QStringLiteral("Contact"),
                         QStringLiteral("contact.html"), QStringLiteral("none") });
                     window.findChild<QAction *>(QStringLiteral("Act_History"))->trigger();
                 } });
    // The Web tab in both modes, then the page options in the preview: the menu stacked at the
    // width of a phone, and the first link focused by the Tab key.
    for (const int mode : { 1, 0 }) {
        list.append({ QStringLiteral("bottom-%1-4-web").arg(mode ? "advanced" : "simple"),
            [mode](MainWindow &window) {
                closeDialogs(window);
                settle(1200); // the colour picker's pick before ends
                window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
                window.ApplyUserMode(mode);
                window.styleTabs()->setCurrentIndex(StyleTabs::WebTab);
            } });
    }
    list.append({ QStringLiteral("preview-phone-stacked"), showPhonePreview });
    list.append({ QStringLiteral("preview-focused-link"), showFocusedLink });
    for (const int mode : { 1, 0 }) {
        list.append({ QStringLiteral("hint-%1-0-link-phone").arg(mode ? "advanced" : "simple"),
            [mode](MainWindow &window) {
                window.document()->setChecked(SettingId::cbWebStack, false);
                window.ApplyUserMode(mode);
                window.styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
            } });
    }
    // Last, as they replace the project: the list with sub-buttons and an open submenu.
    list.append({ QStringLiteral("submenu-list"), [](MainWindow &window) {
                     // After the colour picker's drag has ended and its lens closed.
                     settle(2000);
                     closeDialogs(window);
                     window.document()->setProjectState(false, NoFile);
                     window.document()->replaceButtons(submenuButtons());
                     window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
                 } });
    list.append({ QStringLiteral("submenu-preview-vertical"),
        [](MainWindow &window) { showOpenSubmenu(window, 0); } });
    list.append({ QStringLiteral("submenu-preview-horizontal"),
        [](MainWindow &window) { showOpenSubmenu(window, 1); } });
    list.append({ QStringLiteral("submenu-right-to-left"), showRightToLeftSubmenu });
    return list;
}

// The window at another screen size or scale (scripts/screenshots.sh sets the screen): a few
// views, each a picture of the whole screen, so a window part off the screen would show.
QList<Shot> sizeShots()
{
    auto reset = [](MainWindow &window, int mode, int styleTab) {
        if (window.isEnlarged())
            window.BtnPlusMinClick();
        window.topTabs()->setCurrentIndex(MainWindow::ButtonCaptionsTab);
        window.ApplyUserMode(mode);
        window.styleTabs()->setCurrentIndex(styleTab);
        window.styleArea()->verticalScrollBar()->setValue(0);
        window.styleArea()->horizontalScrollBar()->setValue(0);
    };
    QList<Shot> list;
    list.append({ QStringLiteral("button-captions"),
        [reset](MainWindow &window) { reset(window, 1, StyleTabs::LinkTab); } });
    list.append({ QStringLiteral("preview-buttons"), [reset](MainWindow &window) {
                     reset(window, 1, StyleTabs::LinkTab);
                     showTopTab(window, MainWindow::PreviewTab);
                 } });
    list.append({ QStringLiteral("css-code"), [reset](MainWindow &window) {
                     reset(window, 1, StyleTabs::LinkTab);
                     showTopTab(window, MainWindow::CssTab);
                 } });
    list.append({ QStringLiteral("enlarged"), [reset](MainWindow &window) {
                     reset(window, 1, StyleTabs::LinkTab);
                     window.BtnPlusMinClick();
                 } });
    list.append({ QStringLiteral("style-scrolled-to-the-end"), [reset](MainWindow &window) {
                     reset(window, 1, StyleTabs::HoverTab);
                     QScrollArea *area = window.styleArea();
                     area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                     area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
                 } });
    list.append({ QStringLiteral("simple-visited"),
        [reset](MainWindow &window) { reset(window, 0, StyleTabs::VisitedTab); } });
    list.append({ QStringLiteral("list-font-20pt"), [reset](MainWindow &window) {
                     reset(window, 1, StyleTabs::LinkTab);
                     window.buttonEditor()->setListFont(QFont(QStringLiteral("Sans Serif"), 20));
                 } });
    return list;
}

// The pictures of the user guide (Help/images), from the sample project.
QList<Shot> guideShots()
{
    QList<Shot> list;
    const std::pair<const char *, int> tabs[] = { { "window", MainWindow::ButtonCaptionsTab },
        { "preview", MainWindow::PreviewTab }, { "css-code", MainWindow::CssTab } };
    for (const auto &[name, tab] : tabs) {
        list.append({ QLatin1String(name), [tab](MainWindow &window) {
                         window.ApplyUserMode(1);
                         window.styleTabs()->setCurrentIndex(StyleTabs::LinkTab);
                         showTopTab(window, tab);
                     } });
    }
    list.append({ QStringLiteral("phone"), showPhonePreview });
    list.append({ QStringLiteral("phone-menu-closed"),
        [](MainWindow &window) { showPhoneMenu(window, false); } });
    list.append({ QStringLiteral("phone-menu-open"),
        [](MainWindow &window) { showPhoneMenu(window, true); } });
    // The settings dialog alone, over the window.
    static SettingForm *settings = nullptr;
    list.append({ QStringLiteral("settings"),
        [](MainWindow &window) {
            showTopTab(window, MainWindow::ButtonCaptionsTab);
            settings = new SettingForm(
                &shotSettings(),
                [] {
                    return AppPreferences { true, QStringLiteral("menu") };
                },
                &window);
            settings->setAttribute(Qt::WA_DeleteOnClose);
            settings->move(40, 60);
            settings->show();
        },
        [](MainWindow &) { return settings->geometry(); } });
    list.append(
        { QStringLiteral("submenu"), [](MainWindow &window) { showOpenSubmenu(window, 1); } });
    list.append({ QStringLiteral("rtl-submenu"), showRightToLeftSubmenu });
    list.append({ QStringLiteral("themes"), showThemeGallery,
        [](MainWindow &window) { return window.themeCommands()->dialog()->frameGeometry(); } });
    return list;
}

// Where the guide's pictures show the sample project: a plain folder of a user's, the same on
// every run, rather than the place the project is read from.
const QString GuideProjectPath = QStringLiteral("/home/user/web/demo.tsy");

ButtonList sampleButtons()
{
    return { { QStringLiteral("Home"), QStringLiteral("index.html"), QStringLiteral("none") },
        { QStringLiteral("Products & Prices"), QStringLiteral("products.html"),
            QStringLiteral("_self") },
        { QStringLiteral("Über uns"), QStringLiteral("about.html"), QStringLiteral("none") },
        { QStringLiteral("Contact"), QStringLiteral("mailto:info@example.com"),
            QStringLiteral("_blank") } };
}

} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    addBrowserEngineFolder(QStringLiteral(TESSALY_ENGINE_DIR));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setFont(windowFont());
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: tessaly_screenshots DIR [PROJECT]\n", stderr);
        return 2;
    }
    const QDir out(arguments.at(1));
    QDir().mkpath(out.path());

    QTemporaryDir userFolder;
    // Normal mode, with every file in the temporary folder: the program lies apart from it.
    AppFolders folders = folderLayout(userFolder.path(), true);
    folders.programFolder = userFolder.filePath(QStringLiteral("program/"));
    installShippedImages(folders.userFolder);
    SettingsFile settings(folders.settingsFile);
    ProjectDocument document;
    WidgetDialogService dialogs;
    MainWindow window(&document, &settings, &dialogs, folders);
    dialogs.setParent(&window);
    document.setProjectState(false, NoFile);
    // TESSALY_SCREENSHOT_SIZE names a run of the views of sizeShots() with the window placed as
    // at start-up (TESSALY_SCREENSHOT_MAXIMISED: filling the screen's available area).
    const QString sizeRun = qEnvironmentVariable("TESSALY_SCREENSHOT_SIZE");
    // TESSALY_SCREENSHOT_GUIDE: the pictures of the user guide instead of every view.
    const bool guide = qEnvironmentVariableIsSet("TESSALY_SCREENSHOT_GUIDE");
    const bool maximised = qEnvironmentVariableIsSet("TESSALY_SCREENSHOT_MAXIMISED");
    if (sizeRun.isEmpty())
        window.move(0, 0);
    else
        placeWindow(window, QRect(0, 0, MainWindow::WindowWidth, MainWindow::WindowHeight));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (maximised)
        // What a window manager does; a virtual display has none.
        window.setGeometry(window.screen()->availableGeometry());
    if (arguments.size() > 2) {
        window.lifecycle()->LoadProject(QFileInfo(arguments.at(2)).absoluteFilePath());
        if (guide)
            document.setProjectState(false, GuideProjectPath);
    } else {
        document.replaceButtons(sampleButtons());
    }

    int written = 0;
    // TESSALY_SCREENSHOT_TOUCH: the one view of a device that cannot hover, for an engine
    // started as one.
    const bool touch = qEnvironmentVariableIsSet("TESSALY_SCREENSHOT_TOUCH");
    const QList<Shot> run = touch ? QList<Shot> { { QStringLiteral("touch"), showTouchPreview } }
        : guide                   ? guideShots()
        : sizeRun.isEmpty()       ? shots()
                                  : sizeShots();
    for (const Shot &shot : run) {
        // The picture is taken from a timer started once the view is set up, so that it also
        // runs inside the event loop of a modal question the view opens, which it then dismisses.
        bool taken = false;
        bool saved = false;
        const QString prefix
            = sizeRun.isEmpty() ? QString() : QStringLiteral("size-%1-").arg(sizeRun);
        const QString path = out.filePath(prefix + shot.name + QStringLiteral(".png"));
        shot.show(window);
        QTimer::singleShot(600, &window, [&] {
            const QRect area = shot.area ? shot.area(window)
                : sizeRun.isEmpty()      ? window.frameGeometry()
                                         : window.screen()->geometry();
            saved = window.screen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(path);
            taken = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        if (!QTest::qWaitFor([&] { return taken; }, 30000) || !saved) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        ++written;
    }
    return written > 0 ? 0 : 1;
}
