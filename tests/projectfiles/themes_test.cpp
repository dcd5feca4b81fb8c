// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/projectchecks.h"
#include "colours/csscolour.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/themes.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaly {
namespace {

using enum SettingId;

// Folder of the shipped themes, with a trailing slash, built at compile time from
// TESSALY_THEMES_DIR; themesIn lists the theme files found there.
const QString ShippedThemes = QStringLiteral(TESSALY_THEMES_DIR "/");

// Each shipped theme read as a project: its look and its sample buttons.
struct ShippedTheme
{
    Theme theme;
    // Starts as the defaults with '.' as the decimal separator, then takes whatever the theme file
    // sets.
    ProjectSettings settings;
    ButtonList buttons;
};

// Reads every theme that themesIn finds. A file that fails to read is recorded as a test failure
// but is still appended, so the list has one entry per theme file and not one per good read.
QList<ShippedTheme> readShippedThemes()
{
    QList<ShippedTheme> read;
    for (const Theme &theme : themesIn(ShippedThemes)) {
        ShippedTheme shipped { theme, ProjectSettings::defaults(u'.'), {} };
        EXPECT_TRUE(ReadProjectFile(
            theme.path, shipped.settings, shipped.buttons, QStringLiteral("/nowhere/"), u'.'));
        read.append(shipped);
    }
    return read;
}

bool isDark(const ProjectSettings &settings)
{
    // A colour that cannot be parsed counts as not dark.
    const std::optional<CssColour> page = parseCssColour(settings.colour(BGColor).HTMLcolor());
    // Dark means white text contrasts more with the page background than black text does, so the
    // test does not depend on a fixed brightness threshold.
    return page && contrastRatio(page->value(), 0xFFFFFF) > contrastRatio(page->value(), 0);
}

// Checks four things: exactly twelve themes, each named inside its file, each with sample buttons
// and UserMode 1, and each passing every project check with only Ok findings; no two names may
// differ only in case.
TEST(ShippedThemesTest, TwelveNamedThemesEachCleanInEveryState)
{
    const QList<ShippedTheme> themes = readShippedThemes();
    ASSERT_EQ(themes.size(), 12);
    QStringList names;
    for (const ShippedTheme &shipped : themes) {
        SCOPED_TRACE(shipped.theme.name.toStdString());
        // When a file has no name, or an empty one, the theme's name falls back to the file's base
        // name (see the folder test below). A name that differs from the base name therefore shows
        // the file names itself.
        EXPECT_NE(shipped.theme.name, QFileInfo(shipped.theme.path).completeBaseName())
            << "a theme is named in its file";
        // Names are lowercased so that removeDuplicates below also catches names that differ only
        // in case.
        names.append(shipped.theme.name.toLower());
        EXPECT_FALSE(shipped.buttons.isEmpty()) << "the picture shows sample buttons";
        EXPECT_EQ(shipped.settings.integer(UserMode), 1);
        for (const Finding &finding : checkProject(shipped.settings, shipped.buttons)) {
            EXPECT_EQ(finding.severity, Finding::Severity::Ok)
                << finding.subject.toStdString() << ": " << finding.text.toStdString();
        }
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), themes.size()) << "names differ without regard to case";
}

TEST(ShippedThemesTest, GalleryHoldsDarkSubmenuAndPhoneThemes)
{
    const QList<ShippedTheme> themes = readShippedThemes();
    // Counts the themes, read once above, that pass the given test.
    const auto count = [&](const std::function<bool(const ShippedTheme &)> &test) {
        return std::count_if(themes.cbegin(), themes.cend(), test);
    };
    EXPECT_GE(count([](const ShippedTheme &t) { return isDark(t.settings); }), 3);
    EXPECT_GE(count([](const ShippedTheme &t) { return hasSubButtons(t.buttons); }), 2);
    EXPECT_GE(count([](const ShippedTheme &t) {
        // 2.75 em is 44 px at a 16 px font, the finger-sized target the message asks for.
        return t.settings.isChecked(cbWebStack) && t.settings.em(iButtonHeight).value >= 2.75;
    }),
        2)
        << "phone themes stack with buttons a finger can hit (44 px)";
    // Each menu display mode, 1 and 0, must be shown by at least two themes.
    EXPECT_GE(
        count([](const ShippedTheme &t) { return t.settings.integer(rgDisplayMenu) == 1; }), 2);
    EXPECT_GE(
        count([](const ShippedTheme &t) { return t.settings.integer(rgDisplayMenu) == 0; }), 2);
}

// Writes theme files into a temporary folder that is removed with the fixture.
class ThemeFilesTest : public ::testing::Test
{
protected:
    // Returns the full path so tests can compare it with the paths themesIn reports.
    QString write(const char *name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        writeBytes(path, text);
        return path;
    }

    QTemporaryDir m_dir;
};

// Only .tsy files count, in file name order. By name, ignoring case, the order would be a, d,
// Zebra; the expected order a, Zebra, d comes from the file names a, b and d.
TEST_F(ThemeFilesTest, ThemesAreTheProjectFilesOfTheFolderInFileNameOrder)
{
    write("b.tsy", "[Theme]\nName=Zebra\n[Button]\n");
    // A file without a [Theme] section takes its base name, "a".
    write("a.tsy", "[Button]\nBGColor=#000\n");
    // The .txt file is ignored even though it holds a valid theme.
    write("c.txt", "[Theme]\nName=Not one\n[Button]\n");
    // An empty Name also falls back to the base name.
    write("d.tsy", "[Theme]\nName=\n[Button]\n");
    const QList<Theme> themes = themesIn(m_dir.path());
    const QList<Theme> expected
        = { { QStringLiteral("a"), m_dir.filePath(QStringLiteral("a.tsy")) },
              { QStringLiteral("Zebra"), m_dir.filePath(QStringLiteral("b.tsy")) },
              { QStringLiteral("d"), m_dir.filePath(QStringLiteral("d.tsy")) } };
    EXPECT_EQ(themes, expected);
    // findTheme matches the theme's name without regard to case.
    EXPECT_EQ(findTheme(themes, u"zEBRA"), expected.at(1));
    // The base name "b" is not a name once the file gives its own.
    EXPECT_EQ(findTheme(themes, u"b"), std::nullopt);
    // A folder that does not exist yields no themes rather than an error.
    EXPECT_TRUE(themesIn(m_dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(ThemeFilesTest, ThemeSetsTheWholeLookAndOnlyThePageOptionsItNames)
{
    // ',' is the decimal separator here, so the theme's "7.50" must come back as "7,50".
    ProjectSettings user = ProjectSettings::defaults(u',');
    user.setEmNumber(iButtonWidth, 20, u',');
    user.setInteger(ButtonFontWeight, 1);
    user.setChecked(cbWebFocus, true);
    user.setChecked(cbWebNav, true);
    user.setText(edWebNavLabel, QStringLiteral("Site"));
    user.setChecked(cbWebStack, false);

    // CRLF line endings must be accepted. The file sets lWebStack, which the check below reads
    // back as cbWebStack.
    const QString stacking = write("phone.tsy",
        "[Button]\r\niButtonWidth=7.50\r\nrgDisplayMenu=1\r\nlWebStack=1\r\n"
        "edWebStackWidth=30\r\n");
    // A copy, so that user stays the unchanged reference.
    ProjectSettings themed = user;
    ASSERT_TRUE(applyTheme(stacking, themed, QStringLiteral("/images/"), u','));
    EXPECT_EQ(themed.em(iButtonWidth).text, QStringLiteral("7,50")) << "sizes are the theme's";
    EXPECT_EQ(themed.integer(rgDisplayMenu), 1);
    // The user had 1. A look setting the theme leaves out is reset to the default and not kept, so
    // the whole look comes from the theme.
    EXPECT_EQ(themed.integer(ButtonFontWeight), 0) << "a setting the theme lacks is the default";
    EXPECT_TRUE(themed.isChecked(cbWebStack));
    EXPECT_EQ(themed.em(edWebStackWidth).value, 30);
    EXPECT_TRUE(themed.isChecked(cbWebFocus)) << "page options the theme lacks stay the user's";
    EXPECT_TRUE(themed.isChecked(cbWebNav));
    EXPECT_EQ(themed.text(edWebNavLabel), QStringLiteral("Site"));
}

TEST_F(ThemeFilesTest, FileThatIsNoThemeLeavesTheSettingsAlone)
{
    const ProjectSettings user = ProjectSettings::defaults(u'.');
    for (const QString &path :
        { write("nolook.tsy", "[Data]\r\nCount=0\r\n"), m_dir.filePath(QStringLiteral("gone")) }) {
        SCOPED_TRACE(path.toStdString());
        ProjectSettings settings = user;
        QString error;
        // Both must fail with a message and leave the settings equal to the originals; nothing may
        // be partly applied.
        EXPECT_FALSE(applyTheme(path, settings, QStringLiteral("/images/"), u'.', &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(settings, user);
    }
}

} // namespace
} // namespace tessaly
