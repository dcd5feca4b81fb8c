// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appoptions.h"
#include "app/settingsfile.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <algorithm>
#include <functional>
#include <optional>

using namespace tessaly;

namespace {

// The text of a UTF-16 INI file, for readable comparisons.
QString utf16Text(const QByteArray &bytes)
{
    // The bytes must open with the little-endian UTF-16 byte order mark; a missing mark is
    // reported, but the text is still decoded.
    EXPECT_TRUE(bytes.startsWith("\xff\xfe"));
    // The two mark bytes are skipped and the rest is read as 16-bit code units, so a 10-byte file
    // gives 4 characters; an odd trailing byte is dropped by the division.
    return QString::fromUtf16(
        reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// The names of the settings that differ, for readable failures.
QStringList differingSettings(const ProjectSettings &a, const ProjectSettings &b)
{
    QStringList names;
    // Each table entry is compared through the getter that matches its kind, so two settings that
    // agree in that getter count as the same.
    for (const SettingDef &def : settingTable()) {
        bool same = true;
        switch (def.kind) {
        case SettingKind::EmNumber:
            same = a.em(def.id) == b.em(def.id);
            break;
        case SettingKind::PxNumber:
        case SettingKind::Choice:
        case SettingKind::Radio:
        case SettingKind::Mode:
            same = a.integer(def.id) == b.integer(def.id);
            break;
        case SettingKind::Check:
            same = a.isChecked(def.id) == b.isChecked(def.id);
            break;
        case SettingKind::Colour:
            same = a.colour(def.id) == b.colour(def.id);
            break;
        case SettingKind::FontName:
        case SettingKind::Text:
        case SettingKind::Image:
            same = a.text(def.id) == b.text(def.id);
            break;
        }
        // Only entries that differ are named, so an empty list means every entry in settingTable
        // agrees; the tests compare against an empty list so a failure prints those names.
        if (!same)
            names.append(QString::fromLatin1(def.name));
    }
    return names;
}

// Reading an empty image entry gives the image folder itself as the path.
ProjectSettings withImageFolder(ProjectSettings settings, const QString &imageFolder)
{
    // The expected settings get the folder in all three image entries, as reading would give them,
    // before they are compared with what was read.
    for (SettingId image : { SettingId::ImageLink, SettingId::ImageHover, SettingId::ImageVisited })
        settings.setText(image, imageFolder);
    return settings;
}

// The cases write their INI text with CRLF line ends, as the stored files use.
IniFile iniOf(const char *text) { return IniFile::fromBytes(QByteArray(text)); }

TEST(AppOptions, missingFileGivesTheDefaultsOfAFirstStart)
{
    // Test mode points the standard locations at test folders, so a user's real files are not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // The file does not exist in the fresh temporary folder, so the INI is empty and every field
    // below must come out as its first-start default.
    const AppOptions options
        = ReadAppOptions(SettingsFile(dir.filePath(QStringLiteral("tessaly.ini"))).ini());
    EXPECT_EQ(options.userMode, 1);
    EXPECT_EQ(options.left, 0);
    EXPECT_EQ(options.top, 0);
    EXPECT_EQ(options.width, 745);
    EXPECT_EQ(options.height, 550);
    EXPECT_EQ(options.listFont, QString());
    EXPECT_EQ(options.columnWidths, (std::array<int, 3> { 200, 200, 200 }));
    EXPECT_EQ(options.increment, 0);
    EXPECT_FALSE(options.lastUsed);
    EXPECT_EQ(options.projectName, QString());
    EXPECT_EQ(options.menuClassName, QStringLiteral("menu"));
    EXPECT_EQ(
        options.toolbars, (std::array<ToolbarPlace, 3> { { { 0, 10 }, { 0, 195 }, { 0, 195 } } }));
}

TEST(AppOptions, readingEntries)
{
    // Each case names only the fields that differ from a default AppOptions; an empty lambda means
    // the entries must read as the defaults.
    struct ReadCase
    {
        const char *name;
        const char *text;
        std::function<void(AppOptions &)> expected; // applied to the defaults
    };
    // The increment cases pin the accepted index range: 10 is the last entry (the list has 11, see
    // incrementStep), while 11, -1 and a text that is no integer all fall back to 0.
    const ReadCase cases[] = {
        { "the last increment entry", "[Options]\r\ncbIncrement=10",
            [](AppOptions &o) { o.increment = 10; } },
        { "an increment index above the list reads as 0", "[Options]\r\ncbIncrement=11",
            [](AppOptions &) {} },
        { "a negative increment index reads as 0", "[Options]\r\ncbIncrement=-1",
            [](AppOptions &) {} },
        { "an increment that is no integer reads as 0", "[Options]\r\ncbIncrement=0,5",
            [](AppOptions &) {} },
        { "the class name goes through MakeClassName", "[Options]\r\ncMenu=9 lives",
            [](AppOptions &o) { o.menuClassName = QStringLiteral("_9_lives"); } },
        { "a class name with markup is made harmless", "[Options]\r\ncMenu=a\"><script>",
            [](AppOptions &o) { o.menuClassName = QStringLiteral("a___script_"); } },
        { "an empty class name", "[Options]\r\ncMenu=",
            [](AppOptions &o) { o.menuClassName = QStringLiteral("-empty-"); } },
        { "a width that is no integer reads as the default", "[Options]\r\nWidth=80O",
            [](AppOptions &) {} },
        { "a stored width is kept as it is; the window applies its limits",
            "[Options]\r\nWidth=2000\r\nHeight=-3",
            [](AppOptions &o) {
                // No range check is made on reading: 2000 and -3 come back unchanged.
                o.width = 2000;
                o.height = -3;
            } },
        { "sections and keys in any letter case, values trimmed",
            "[OPTIONS]\r\n  left =  12 "
            "\r\nTOP=-4\r\ncol2=55\r\n[Toolbar]\r\ndockrow2=1\r\nDOCKPOS2=40",
            [](AppOptions &o) {
                // Keys are matched in any letter case and the values are trimmed; col2 is
                // columnWidths[2], while toolbar keys count from 1, so DockRow2 and DockPos2 fill
                // toolbars[1].
                o.left = 12;
                o.top = -4;
                o.columnWidths[2] = 55;
                o.toolbars[1] = { 1, 40 };
            } },
        { "lLastUsed 1 is on", "[Options]\r\nlLastUsed=1",
            [](AppOptions &o) { o.lastUsed = true; } },
        { "a window maximised at the exit", "[Options]\r\nMaximized=1",
            [](AppOptions &o) { o.maximized = true; } },
        { "lLastUsed -1 reads as the default", "[Options]\r\nlLastUsed=-1", [](AppOptions &) {} },
        { "any other flag value is off", "[Options]\r\nlLastUsed=yes", [](AppOptions &) {} },
        { "texts are taken as stored",
            "[Options]\r\ncProjectName=[none]\r\nFontLV=0|-11|Tahoma|0|96|8|0|nnnn\r\nUserMode=7",
            [](AppOptions &o) {
                // Texts are not checked or rewritten on reading: a bracketed name and a font
                // description full of separators are stored as they stand.
                o.projectName = QStringLiteral("[none]");
                o.listFont = QStringLiteral("0|-11|Tahoma|0|96|8|0|nnnn");
                o.userMode = 7;
            } },
        { "entries of other sections are not options", "[Button]\r\nWidth=700\r\nUserMode=0",
            [](AppOptions &) {} },
    };
    // SCOPED_TRACE adds the case's name to any failure inside the loop.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions expected;
        c.expected(expected);
        // The whole struct is compared, so a field the reader changes that the case did not list
        // fails the test.
        EXPECT_EQ(ReadAppOptions(iniOf(c.text)), expected);
    }
}

// Options that differ from the defaults in most fields, with a non-ASCII letter in the project
// path, so a round trip that loses a field or the encoding shows.
AppOptions sampleOptions()
{
    AppOptions options;
    options.lastUsed = true;
    options.projectName = QStringLiteral("/home/zo\u00eb/site.tsy");
    options.left = 10;
    options.top = 20;
    options.width = 745;
    options.height = 550;
    options.maximized = true;
    options.columnWidths = { 100, 150, 90 };
    options.userMode = 0;
    options.listFont = QStringLiteral("0|-11|Tahoma|0|96|8|0|nnnn");
    options.increment = 3;
    // toolbars[0..2] are written as DockRow1..3 and DockPos1..3.
    options.toolbars = { { { 0, 10 }, { 1, 0 }, { 1, 300 } } };
    options.menuClassName = QStringLiteral("nav");
    return options;
}

TEST(AppOptions, writingFollowsTheExitOrderAndReadsBack)
{
    IniFile fresh;
    WriteAppOptions(fresh, sampleOptions());
    // A fresh INI gets the Options keys in this fixed order, flags as 1, then a [toolbar] section.
    EXPECT_EQ(fresh.lines(),
        (QStringList { "[Options]", "lLastUsed=1",
            QStringLiteral("cProjectName=/home/zo\u00eb/site.tsy"), "Left=10", "Top=20",
            "Width=745", "Height=550", "Maximized=1", "Col0=100", "Col1=150", "Col2=90",
            "UserMode=0", "FontLV=0|-11|Tahoma|0|96|8|0|nnnn", "cbIncrement=3", "cMenu=nav",
            "[toolbar]", "DockRow1=0", "DockPos1=10", "DockRow2=1", "DockPos2=0", "DockRow3=1",
            "DockPos3=300" }));
    // Reading what was written must give back the same options.
    EXPECT_EQ(ReadAppOptions(fresh), sampleOptions());

    // An existing file keeps its other sections and the keys as spelled there.
    IniFile existing = iniOf("[Files]\r\nFI1=2\r\n[options]\r\nWIDTH=1\r\nextra=x\r\n");
    // The existing [options] header and its upper-case WIDTH key keep their spelling and take the
    // new value, an unknown key stays, and the [Files] section is untouched.
    WriteAppOptions(existing, sampleOptions());
    const QStringList lines = existing.lines();
    // Only the first five lines are pinned; the keys added after them are checked by the read-back
    // below.
    EXPECT_EQ(
        lines.mid(0, 5), (QStringList { "[Files]", "FI1=2", "[options]", "WIDTH=745", "extra=x" }));
    EXPECT_EQ(existing.value(u"Files", u"FI1"), QStringLiteral("2"));
    EXPECT_EQ(ReadAppOptions(existing), sampleOptions());
}

TEST(AppOptions, portableMarker)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("_pini.dat"));
    // No marker file reads as not portable.
    EXPECT_FALSE(ReadPortableFlag(marker));

    ASSERT_TRUE(WritePortableFlag(marker, true));
    // A new marker is written as UTF-16 with its byte order mark and CRLF line ends.
    EXPECT_EQ(utf16Text(fileBytes(marker)), QStringLiteral("[Options]\r\nPortable=1\r\n"));
    EXPECT_TRUE(ReadPortableFlag(marker));

    // A marker written by hand as single-byte text, with the section and key in other letter cases
    // and spaces around the value, still reads as on.
    writeBytes(marker, "[Other]\r\nk=v\r\n[OPTIONS]\r\nportable = 1 \r\n");
    EXPECT_TRUE(ReadPortableFlag(marker));
    ASSERT_TRUE(WritePortableFlag(marker, false));
    // Rewriting keeps the other section and the header's spelling, and replaces the flag line with
    // the trimmed key in its stored case and the new value.
    EXPECT_EQ(utf16Text(fileBytes(marker)),
        QStringLiteral("[Other]\r\nk=v\r\n[OPTIONS]\r\nportable=0\r\n"));
    EXPECT_FALSE(ReadPortableFlag(marker));
}

TEST(AppOptions, portableMarkerIsStoredOnlyWhereOneIsWanted)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("_pini.dat"));
    struct Case
    {
        const char *name;
        // before is the marker's flag at the start and after the flag it must end with; nullopt on
        // either side means no marker file.
        std::optional<bool> before; // the marker's flag; nullopt: no marker
        bool portable;
        std::optional<bool> after;
    };
    const Case cases[] = {
        { "normal mode makes no marker", std::nullopt, false, std::nullopt },
        { "portable mode makes one", std::nullopt, true, true },
        { "leaving portable mode writes over the marker", true, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own before state, whatever the previous case left.
        QFile::remove(marker);
        if (c.before) {
            ASSERT_TRUE(WritePortableFlag(marker, *c.before));
        }
        EXPECT_TRUE(StorePortableFlag(marker, c.portable));
        // Normal mode never creates a marker where none was, but it does overwrite one that holds
        // portable mode.
        EXPECT_EQ(QFile::exists(marker), c.after.has_value());
        EXPECT_EQ(ReadPortableFlag(marker), c.after.value_or(false));
    }

    const QByteArray holdsTheMode("[Options]\r\nPortable=1\r\n");
    // The marker is written as single-byte text, which differs from what a rewrite would give
    // (UTF-16 with a mark).
    writeBytes(marker, holdsTheMode);
    EXPECT_TRUE(StorePortableFlag(marker, true));
    // Because the bytes are still single-byte text afterwards, storing a mode the marker already
    // holds must not have rewritten the file.
    EXPECT_EQ(fileBytes(marker), holdsTheMode) << "left alone";

    // A folder of the system never gets a marker; this one does not exist, so nothing is left
    // behind should the rule break.
    QString error;
    EXPECT_FALSE(
        StorePortableFlag(QStringLiteral("/usr/lib/tessaly-test-none/_pini.dat"), true, &error));
    EXPECT_EQ(error, QStringLiteral("the program's folder belongs to the system"));
}

TEST(AppOptions, incrementStep)
{
    // Indexes outside 0..10 give the step of index 0.
    const std::pair<int, double> cases[] = {
        { 0, 0.01 },
        { 4, 0.05 },
        { 5, 0.1 },
        { 9, 0.5 },
        { 10, 0.75 },
        { 11, 0.01 },
        { -1, 0.01 },
    };
    for (const auto &[index, step] : cases) {
        SCOPED_TRACE(index);
        EXPECT_DOUBLE_EQ(ApplyIncrement(index).step, step);
    }
    // Each entry text, in either notation, gives its step.
    const QStringList points = incrementItems(u'.');
    const QStringList commas = incrementItems(u',');
    ASSERT_EQ(points.size(), 11);
    for (int i = 0; i < int(points.size()); ++i) {
        EXPECT_DOUBLE_EQ(points[i].toDouble(), ApplyIncrement(i).step) << i;
        // The comma list is the point list with the separator swapped, e.g. "0.75" becomes "0,75".
        EXPECT_EQ(commas[i], QString(points[i]).replace(u'.', u',')) << i;
    }
    EXPECT_EQ(commas.last(), QStringLiteral("0,75"));

    QList<SettingId> boxes = ApplyIncrement(0).boxes;
    QList<SettingId> expected
        = { SettingId::iButtonWidth, SettingId::iButtonHeight, SettingId::ButtonFontSize,
              SettingId::ButtonFontLetterSpacing, SettingId::ButtonFontLetterSpacingho,
              SettingId::ButtonFontLetterSpacingvi, SettingId::ButtonTextMargin };
    // Both lists are sorted so that only which boxes the step applies to is compared, not their
    // order.
    std::sort(boxes.begin(), boxes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(boxes, expected); // the hover and visited padding keep their own step
}

class ExitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        // Each test gets its folder paths inside its own temporary folder.
        m_folders = folderLayout(m_dir.path(), true);
    }

    QTemporaryDir m_dir;
    AppFolders m_folders;
};

TEST_F(ExitTest, exitWritesEverythingTheNextStartReads)
{
    // A preview file exists before the exit; the exit must remove it.
    writeBytes(m_folders.previewFile, "<html>");
    ProjectSettings settings = ProjectSettings::defaults(u',');
    settings.setInteger(SettingId::MenuMargin, 25);
    settings.setEmNumber(SettingId::iButtonWidth, 12.5, u',');
    settings.setText(SettingId::ButtonFont, QStringLiteral("Verdana"));
    // A comma in a caption and quotes in a link check that the button list survives the file's
    // escaping.
    const ButtonList buttons
        = { { "Home", "index.html", "none" }, { "A, B", "a \"b\".html", "_blank" } };

    SettingsFile settingsFile(m_folders.settingsFile);
    // The third argument makes the exit write the portable marker, checked below; the default
    // RunState is the state taken at the start.
    ASSERT_TRUE(WriteExitState(
        m_folders, settingsFile, true, RunState(), { sampleOptions(), settings, buttons }));
    EXPECT_FALSE(QFile::exists(m_folders.previewFile));
    EXPECT_TRUE(ReadPortableFlag(m_folders.portableMarkerFile));

    const QByteArray bytes = fileBytes(m_folders.settingsFile);
    const IniFile ini = IniFile::fromBytes(bytes);
    EXPECT_EQ(ini.sectionNames(), (QStringList { "Options", "toolbar", "Button", "Data" }));
    // UTF-16 little-endian CR LF as the file's last bytes.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));

    ProjectSettings read = ProjectSettings::defaults(u',');
    // The button list starts non-empty, so the test shows that reading replaces it instead of
    // appending.
    ButtonList readButtons = { { "left over", "", "none" } };
    const AppOptions options = ReadPreviousRun(
        SettingsFile(m_folders.settingsFile), m_folders.imageFolder(), u',', read, readButtons);
    EXPECT_EQ(options, sampleOptions());
    const ProjectSettings expected = withImageFolder(settings, m_folders.imageFolder());
    // The named list is checked first for a readable failure, then the full comparison catches
    // anything else.
    EXPECT_EQ(differingSettings(read, expected), QStringList());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(readButtons, buttons);
}

TEST_F(ExitTest, exitKeepsTheSettingsFilesOtherSections)
{
    // Sections the exit does not own, written before it.
    writeBytes(m_folders.settingsFile, "[Files]\r\nlopcss=/web/\r\n[WindowPU]\r\npuLeft=30\r\n");
    SettingsFile settingsFile(m_folders.settingsFile);
    const RunState unchanged { AppOptions(), ProjectSettings::defaults(u'.'), {} };
    // Taken and final state are the same, yet the exit still writes its four sections after the
    // existing ones; an empty button list is stored as Count 0 in Data.
    ASSERT_TRUE(WriteExitState(m_folders, settingsFile, false, unchanged, unchanged));
    const IniFile ini = IniFile::fromBytes(fileBytes(m_folders.settingsFile));
    EXPECT_EQ(ini.sectionNames(),
        (QStringList { "Files", "WindowPU", "Options", "toolbar", "Button", "Data" }));
    EXPECT_EQ(ini.value(u"Files", u"lopcss"), QStringLiteral("/web/"));
    EXPECT_EQ(ini.value(u"Data", u"Count"), QStringLiteral("0"));
    EXPECT_FALSE(ReadPortableFlag(m_folders.portableMarkerFile));
}

TEST_F(ExitTest, twoCopiesExitingOneAfterTheOtherKeepEachOthersChanges)
{
    // The file one exit leaves behind, used as the starting file of the second case.
    const QByteArray previousRun = [this] {
        SettingsFile settingsFile(m_folders.settingsFile);
        const RunState state { sampleOptions(), ProjectSettings::defaults(u'.'),
            { { "Home", "index.html" } } };
        WriteExitState(m_folders, settingsFile, false, RunState(), state);
        return fileBytes(m_folders.settingsFile);
    }();
    struct Case
    {
        const char *name;
        QByteArray start; // the file both copies read at their start; empty: none
    };
    const Case cases[] = { { "a first start, without a settings file", {} },
        { "the file of a previous run", previousRun } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_folders.settingsFile);
        if (!c.start.isEmpty())
            writeBytes(m_folders.settingsFile, c.start);
        RunState taken { {}, ProjectSettings::defaults(u'.'), {} };
        // Both copies open the file before either one writes, like two instances started together.
        SettingsFile firstFile(m_folders.settingsFile);
        SettingsFile secondFile(m_folders.settingsFile);
        taken.options = ReadPreviousRun(
            firstFile, m_folders.imageFolder(), u'.', taken.settings, taken.buttons);

        // Each copy is handed the state both read at the start, so the exit can tell what it
        // changed: the first changes a flag, a setting and the buttons, the second only the menu
        // class name.
        RunState first = taken;
        first.options.lastUsed = !taken.options.lastUsed;
        first.settings.setInteger(SettingId::MenuMargin, 25);
        first.buttons = { { "First", "first.html", "none" }, { "Two", "two.html", "none" } };
        RunState second = taken;
        second.options.menuClassName = QStringLiteral("navmenu");
        ASSERT_TRUE(WriteExitState(m_folders, firstFile, false, taken, first));
        ASSERT_TRUE(WriteExitState(m_folders, secondFile, false, taken, second));

        ProjectSettings settings = ProjectSettings::defaults(u'.');
        ButtonList buttons;
        const AppOptions options = ReadPreviousRun(
            SettingsFile(m_folders.settingsFile), m_folders.imageFolder(), u'.', settings, buttons);
        // Both copies' changes are kept: a value one copy left unchanged does not overwrite the
        // other copy's change.
        EXPECT_EQ(options.lastUsed, first.options.lastUsed) << "the first copy's choice";
        EXPECT_EQ(options.menuClassName, QStringLiteral("navmenu")) << "the second copy's";
        EXPECT_EQ(differingSettings(settings, first.settings), QStringList())
            << "the second copy left its project as it found it";
        EXPECT_EQ(buttons, first.buttons);

        // A project the later copy changed too replaces the first one's whole: never one
        // copy's settings with the other's buttons.
        RunState third = taken;
        // The third copy changes both settings and buttons against the start state, so its project
        // must replace the stored one as a whole.
        third.settings.setEmNumber(SettingId::iButtonWidth, 9, u'.');
        third.buttons = { { "Third", "third.html", "none" } };
        SettingsFile thirdFile(m_folders.settingsFile);
        ASSERT_TRUE(WriteExitState(m_folders, thirdFile, false, taken, third));
        ReadPreviousRun(
            SettingsFile(m_folders.settingsFile), m_folders.imageFolder(), u'.', settings, buttons);
        EXPECT_EQ(differingSettings(settings, third.settings), QStringList());
        EXPECT_EQ(buttons, third.buttons);
    }
}

TEST_F(ExitTest, previousRunOfAFirstStart)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    // A value that must not survive reading: a first start resets the settings to the defaults.
    settings.setInteger(SettingId::MenuMargin, 3); // what the settings held before reading
    ButtonList buttons = { { "x", "", "none" } };
    const AppOptions options = ReadPreviousRun(
        SettingsFile(m_folders.settingsFile), m_folders.imageFolder(), u',', settings, buttons);
    EXPECT_EQ(options, AppOptions());
    const ProjectSettings expected
        = withImageFolder(ProjectSettings::defaults(u','), m_folders.imageFolder());
    EXPECT_EQ(differingSettings(settings, expected), QStringList());
    // The buttons are cleared, and the image entries hold the image folder as for any read.
    EXPECT_TRUE(buttons.isEmpty());
}

} // namespace
