// Shows the window with a sample project on the current display and writes one PNG per view.
// Run through scripts/screenshots.sh, which starts a virtual display for it.
#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "dialogs/newbuttonform.h"
#include "document/buttonpresets.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previewview.h"
#include "mainwindow/recentprojects.h"
#include "mainwindow/styletabs/styletabs.h"
#include "startup/shippedimages.h"
#include "startup/startup.h"
#include "startup/webenginesetup.h"
#include "startup/windowfont.h"
#include "widgets/colourpickerpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace tessaly;

namespace {

struct Shot
{
    QString name;
    std::function<void(MainWindow &)> show;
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

// The File menu open on its recent-files submenu, with two projects in the list.
void showFileMenuWithRecent(MainWindow &window)
{
    RecentFiles *list = window.recentProjects()->list();
    list->AddFile(QStringLiteral("/home/user/web/shop menu.tsy"));
    list->AddFile(QStringLiteral("/home/user/web/club & friends.tsy"));
    QMenu *file = window.menuBar()->actions().constFirst()->menu();
    file->popup(window.menuBar()->mapToGlobal(QPoint(0, window.menuBar()->height())));
    settle(200);
    QMenu *recent = window.recentProjects()->menu();
    file->setActiveAction(recent->menuAction());
    recent->popup(
        file->mapToGlobal(QPoint(file->width(), file->actionGeometry(file->activeAction()).top())));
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
    list.append({ QStringLiteral("bottom-advanced-0-link-face-colour-list"),
        [showBottom](MainWindow &window) {
            showBottom(1, 0)(window);
            window.findChild<QComboBox *>(QStringLiteral("ButtonFaceColor"))->showPopup();
        } });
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
    return list;
}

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
    window.move(0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (arguments.size() > 2) {
        window.lifecycle()->LoadProject(QFileInfo(arguments.at(2)).absoluteFilePath());
    } else {
        document.replaceButtons(sampleButtons());
    }

    int written = 0;
    for (const Shot &shot : shots()) {
        shot.show(window);
        settle(600);
        const QRect area = window.frameGeometry();
        const QPixmap picture
            = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (!picture.save(path)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        ++written;
    }
    return written > 0 ? 0 : 1;
}
