// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped themes in the real browser engine: what a reader sees of each state, and the
// pictures of the theme dialog.
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "dialogs/themedialog.h"
#include "document/themecommands.h"
#include "mainwindow/appactions.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/themes.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace tessaly {
namespace {

using enum SettingId;

const QString ShippedThemes = QStringLiteral(TESSALY_THEMES_DIR "/");

} // namespace

void PrintTo(const Theme &theme, std::ostream *out) { *out << theme.name.toStdString(); }

namespace {

// One shipped theme's page with every option of the page on, in a view of its own.
class ThemePageTest : public ::testing::TestWithParam<Theme>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        ASSERT_TRUE(ReadProjectFile(
            GetParam().path, settings, m_buttons, QStringLiteral("/nowhere/"), u'.'));
        for (SettingId option :
            { cbWebFocus, cbWebNav, cbWebCurrent, cbWebStack, cbWebForcedColors })
            settings.setChecked(option, true);
        m_page = QColor::fromString(settings.colour(BGColor).HTMLcolor());
        const GeneratedPage page = GeneratePage(
            settings, m_buttons, QStringLiteral("menu"), settings.integer(UserMode), u'.');
        ASSERT_TRUE(page.ok());
        // No link of the menu names this page, which would show it as the current one.
        const QString file = m_dir.filePath(QStringLiteral("theme.html"));
        ASSERT_TRUE(writeTextLines(file, page.lines));

        m_view.resize(1000, 640);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        QSignalSpy loaded(&m_view, &QWebEngineView::loadFinished);
        m_view.load(QUrl::fromLocalFile(file));
        ASSERT_TRUE(loaded.wait(30000));
        ASSERT_TRUE(loaded.first().first().toBool());
    }

    QVariant evaluate(const QString &script)
    {
        QVariant result;
        bool done = false;
        m_view.page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << qPrintable(script);
        return result;
    }

    bool holds(const char *test) { return evaluate(QLatin1String(test)).toBool(); }

    // The second menu link (the page shows the first as the current page's) and the room its
    // focus ring takes around it.
    QRect secondLink()
    {
        const QVariantList edges
            = evaluate(QStringLiteral("(() => { const r = document.querySelectorAll('.menu "
                                      "a')[1].getBoundingClientRect();"
                                      " return [r.left, r.top, r.width, r.height]; })()"))
                  .toList();
        if (edges.size() != 4)
            return {};
        return QRect(edges[0].toInt(), edges[1].toInt(), edges[2].toInt(), edges[3].toInt())
            .adjusted(-4, -4, 4, 4);
    }

    QImage look(const QRect &area) { return m_view.grab(area).toImage(); }

    // Waits until the area shows something other than each of `before`.
    QImage changedLook(const QRect &area, const QList<QImage> &before)
    {
        QImage now;
        // The caller compares: a look that never changes is its failure to report.
        (void)QTest::qWaitFor(
            [&] {
                now = look(area);
                return std::none_of(
                    before.cbegin(), before.cend(), [&](const QImage &i) { return i == now; });
            },
            10000);
        return now;
    }

    void movePointer(const QPoint &at)
    {
        QWidget *target = m_view.focusProxy();
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }

    bool showsOnlyThePage(const QImage &image) const
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).rgb() != m_page.rgb())
                    return false;
            }
        }
        return true;
    }

    QTemporaryDir m_dir;
    ButtonList m_buttons;
    QColor m_page;
    QWebEngineView m_view;
};

TEST_P(ThemePageTest, LinkHoverAndFocusLookDifferentAndStandOutFromThePage)
{
    const QRect area = secondLink();
    ASSERT_FALSE(area.isEmpty());
    const QPoint away(m_view.width() - 5, m_view.height() - 5);
    movePointer(away);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !holds("document.querySelectorAll('.menu a')[1]"
                          ".matches(':hover')");
        },
        10000));
    const QImage link = look(area);

    movePointer(area.center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return holds("document.querySelectorAll('.menu a')[1].matches(':hover')"); }, 10000));
    const QImage hover = changedLook(area, { link });

    movePointer(away);
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    m_view.focusProxy()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holds("document.hasFocus()"); }, 10000));
    const char *focused = "document.activeElement === document.querySelectorAll('.menu a')[1]"
                          " && document.activeElement.matches(':focus-visible')";
    // Key presses reach the page later than scripts do: each press is waited for before the
    // next, or a loaded machine would Tab past the link.
    for (int press = 0; press < 10 && !holds(focused); ++press) {
        holds("window.focusBefore = document.activeElement, true");
        QTest::keyClick(m_view.focusProxy(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return holds("document.activeElement !== window.focusBefore"); }, 10000));
    }
    ASSERT_TRUE(holds(focused)) << "Tab never reached the menu link";
    const QImage focus = changedLook(area, { link, hover });

    EXPECT_NE(link, hover);
    EXPECT_NE(hover, focus) << "the focus ring shows over the hover look";
    EXPECT_NE(link, focus);
    for (const QImage &state : { link, hover, focus })
        EXPECT_FALSE(showsOnlyThePage(state));
}

INSTANTIATE_TEST_SUITE_P(ShippedThemes, ThemePageTest, ::testing::ValuesIn(themesIn(ShippedThemes)),
    [](const ::testing::TestParamInfo<Theme> &info) {
        QString name = info.param.name;
        name.remove(u' ');
        return name.toStdString();
    });

// The engine paints each theme's picture once, into the user's cache; the next dialog shows them
// from there. Three of the shipped themes: a view never on the screen paints slowly.
TEST_F(WindowTest, ThemePicturesArePaintedOnceIntoTheCache)
{
    const QString themes = folder.filePath(QStringLiteral("themes/"));
    ASSERT_TRUE(QDir().mkpath(themes));
    for (const char *name : { "midnight.tsy", "sunrise.tsy", "thumb-bar.tsy" })
        ASSERT_TRUE(QFile::copy(ShippedThemes + QLatin1String(name), themes + QLatin1String(name)));
    window->themeCommands()->setThemesFolder(themes);
    const int count = int(themesIn(themes).size());
    ASSERT_EQ(count, 3);
    const QDir cache(themePictureFolder());
    const auto pictures
        = [&] { return cache.entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name); };
    window->actions()->applyTheme->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures().size() == count; }, 120000))
        << pictures().size() << " of " << count;
    // Each picture shows its theme's menu: the face of one theme's buttons, each theme once.
    QSet<QRgb> faces;
    for (const Theme &theme : themesIn(themes)) {
        ProjectSettings settings;
        ButtonList buttons;
        ASSERT_TRUE(
            ReadProjectFile(theme.path, settings, buttons, QStringLiteral("/nowhere/"), u'.'));
        faces.insert(QColor::fromString(settings.colour(ButtonFaceColor).HTMLcolor()).rgb());
    }
    QSet<QRgb> found;
    for (const QFileInfo &file : pictures()) {
        const QImage picture = QImage(file.filePath()).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (faces.contains(picture.pixel(x, y)))
                    found.insert(picture.pixel(x, y));
            }
        }
    }
    EXPECT_EQ(found, faces);
    QListWidget *grid = window->themeCommands()->dialog()->themeGrid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->themeCommands()->dialog(); }));

    QList<QDateTime> painted;
    for (const QFileInfo &file : pictures())
        painted.append(file.lastModified());
    window->actions()->applyTheme->trigger();
    ASSERT_NE(window->themeCommands()->dialog(), nullptr);
    EXPECT_TRUE(window->themeCommands()->picturesPainted()) << "kept pictures are shown at once";
    QList<QDateTime> shown;
    for (const QFileInfo &file : pictures())
        shown.append(file.lastModified());
    EXPECT_EQ(shown, painted) << "kept pictures are not painted again";
}

} // namespace
} // namespace tessaly
