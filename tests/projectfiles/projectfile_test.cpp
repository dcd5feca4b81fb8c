// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectfiles/projectfile.h"
#include "qtprinters.h"
#include "support/textcodec.h"
#include "testfiles.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tessaly {

namespace {

using enum SettingId;

const QString ImageFolder = QStringLiteral("/home/anna/.local/share/Orvandel/Tessaly/");

bool noImageExists(const QString &) { return false; }

IniFile iniFile(const QString &text) { return IniFile::fromBytes(utf16File(text)); }

QString fileText(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return decodeText(file.readAll());
}

// The settings a file without any entry gives: the defaults, the images in the image folder.
ProjectSettings readDefaults(QChar separator)
{
    ProjectSettings settings = ProjectSettings::defaults(separator);
    for (SettingId image : { ImageLink, ImageHover, ImageVisited })
        settings.setText(image, ImageFolder);
    return settings;
}

ProjectSettings readSettings(const QString &text, QChar separator,
    const ProjectSettings &before = ProjectSettings::defaults(u'.'))
{
    ProjectSettings settings = before;
    ReadProjectSettings(iniFile(text), true, settings, ImageFolder, separator, noImageExists);
    return settings;
}

class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

struct LoaderCase
{
    const char *name;
    std::optional<QByteArray> bytes; // none: the file does not exist
    QChar separator;
    bool readable;
    std::function<void(ProjectSettings &)>
        changes; // from the defaults a file without entries gives
    ButtonList buttons;
};

TEST_F(ProjectFileTest, Loader)
{
    QFile windowsFile(QStringLiteral(TESSALY_TEST_DATA "/windows-comma.tsy"));
    ASSERT_TRUE(windowsFile.open(QIODevice::ReadOnly));
    const QByteArray windowsBytes = windowsFile.readAll();

    const auto none = [](ProjectSettings &) {};
    const LoaderCase cases[] = {
        { "missing file: every default, no buttons", std::nullopt, u',', false, none, {} },
        { "empty file: every default, no buttons", QByteArray(), u',', true, none, {} },
        { "corrupt bytes read as defaults", QByteArray("\x00\xff\xfe\x01[\x80=\x00", 9), u'.', true,
            none, {} },
        { "partial: [Button] without [Data] keeps the defaults of missing entries",
            utf16File("[Button]\r\niButtonWidth=12,00\r\n"), u',', true,
            [](ProjectSettings &s) { s.setEmNumber(iButtonWidth, 12, u','); }, {} },
        { "keys and sections in other letter case, values padded",
            utf16File("[BUTTON]\r\n ibuttonwidth = 12.5 \r\n[data]\r\ncount=1\r\nf0=A,b,_top\r\n"),
            u'.', true, [](ProjectSettings &s) { s.setEmNumber(iButtonWidth, 12.5, u'.'); },
            { { "A", "b", "_top" } } },
        { "point file on a comma machine",
            utf16File("[Button]\r\niButtonWidth=10.50\r\nButtonFontLetterSpacingho=-0.25\r\n"),
            u',', true,
            [](ProjectSettings &s) {
                s.setEmNumber(iButtonWidth, 10.5, u',');
                s.setEmNumber(ButtonFontLetterSpacingho, -0.25, u',');
            },
            {} },
        { "UTF-16 file written on Windows with comma decimals, on a point machine", windowsBytes,
            u'.', true,
            [](ProjectSettings &s) {
                s.setEmNumber(iButtonWidth, 12.5, u'.');
                s.setEmNumber(iButtonHeight, 2.25, u'.');
                ASSERT_TRUE(s.colour(BGColor).SetHTMLcolor(QStringLiteral("#FFFFFF")));
                s.setInteger(rgDisplayMenu, 1);
                s.setText(ImageLink, ImageFolder + QStringLiteral("knop.gif"));
                ASSERT_TRUE(s.colour(ButtonFontColor).SetHTMLcolor(QStringLiteral("#FF0000")));
                s.colour(ButtonFaceColor).SetColorValue(65280);
                s.setText(ButtonFont, QStringLiteral("Trebuchet MS"));
                s.setEmNumber(ButtonFontSize, 1.2, u'.');
                s.setEmNumber(ButtonFontLetterSpacing, 0.1, u'.');
                s.setEmNumber(ButtonTextMargin, 0.35, u'.');
                s.setInteger(MenuMargin, 4);
                s.setEmNumber(ButtonFontLetterSpacingho, -0.5, u'.');
                s.setChecked(rbShiftTextDownHo, true);
            },
            { { "Startseite", "index.html", "none" },
                { QString::fromUtf8("\u00dcber uns, Team"), "team.html?a=\"1\"", "_blank" } } },
    };
    for (const LoaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("loader.tsy");
        QFile::remove(file);
        if (c.bytes)
            writeBytes(file, *c.bytes);

        // Reading starts from whatever the settings are: a changed state and a list that goes.
        ProjectSettings settings = ProjectSettings::defaults(c.separator);
        settings.setEmNumber(iButtonWidth, 50, c.separator);
        settings.setInteger(MenuMargin, 3);
        settings.setInteger(UserMode, 0);
        ButtonList buttons = { { "old", "old.html", "none" } };
        QString error;
        EXPECT_EQ(ReadProjectFile(
                      file, settings, buttons, ImageFolder, c.separator, &error, noImageExists),
            c.readable);
        EXPECT_EQ(error.isEmpty(), c.readable);

        ProjectSettings expected = readDefaults(c.separator);
        c.changes(expected);
        EXPECT_TRUE(settings == expected);
        EXPECT_EQ(settings.em(iButtonWidth), expected.em(iButtonWidth));
        EXPECT_EQ(buttons, c.buttons);
    }
}

struct NumberCase
{
    const char *name;
    SettingId id;
    const char *stored; // null: no entry
    QChar separator;
    const char *shown;
};

TEST(ProjectSettingsReader, NumberTexts)
{
    const NumberCase cases[] = {
        { "comma text on a comma machine", iButtonWidth, "10,50", u',', "10,50" },
        { "point text on a comma machine", iButtonWidth, "10.50", u',', "10,50" },
        { "comma text on a point machine", iButtonWidth, "10,50", u'.', "10.50" },
        { "shown with two decimals", iButtonWidth, "7", u'.', "7.00" },
        { "Simple-mode text without decimals", ButtonFontSize, "1", u',', "1,00" },
        { "no digits before the separator", iButtonWidth, ".5", u'.', "0.50" },
        { "no digits after the separator", iButtonWidth, "5,", u',', "5,00" },
        { "plus sign", iButtonHeight, "+2", u'.', "2.00" },
        { "negative spacing", ButtonFontLetterSpacing, "-0,5", u'.', "-0.50" },
        { "a value that shows as zero has no sign", ButtonFontLetterSpacing, "-0,001", u',',
            "0,00" },
        { "rounded to nearest from the binary value", ButtonTextMargin, "0.125", u'.', "0.12" },
        { "clamped to the upper limit", iButtonWidth, "200000", u'.', "100000.00" },
        { "clamped to the lower limit", iButtonWidth, "0", u'.', "0.05" },
        { "hover spacing stops at -1", ButtonFontLetterSpacingho, "-5", u'.', "-1.00" },
        { "no thousands separator in a large size", ButtonFontSize, "1234.5", u',', "1234,50" },
        { "missing entry takes the default", ButtonTextMargin, nullptr, u',', "1,00" },
        { "exponent is no number", iButtonWidth, "1e3", u'.', "10.00" },
        { "group and decimal separator", iButtonWidth, "1.234,5", u',', "10,00" },
        { "blank inside", iButtonWidth, "1 000", u'.', "10.00" },
        { "letters", iButtonWidth, "wide", u'.', "10.00" },
        { "separator alone", iButtonWidth, ",", u',', "10,00" },
        { "sign alone", iButtonWidth, "-", u'.', "10.00" },
        { "empty value", iButtonHeight, "", u'.', "1.50" },
        { "non-ASCII digits", iButtonWidth, "\u0661\u0662", u'.', "10.00" },
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(settingDef(c.id).key);
        const QString text = c.stored
            ? QStringLiteral("[Button]\n") + key + u'=' + QString::fromUtf8(c.stored)
            : QString();
        const ProjectSettings settings = readSettings(text, c.separator);
        EXPECT_EQ(settings.em(c.id).text, QString::fromUtf8(c.shown));
        QString dotted = QString::fromUtf8(c.shown);
        dotted.replace(c.separator, u'.');
        EXPECT_DOUBLE_EQ(settings.em(c.id).value, dotted.toDouble());
    }
}

struct ValueCase
{
    const char *name;
    const char *entry;
    SettingId id;
    std::function<QString(const ProjectSettings &)> view;
    const char *expected;
};

TEST(ProjectSettingsReader, IntegersIndexesColoursAndMode)
{
    const auto integer = [](SettingId id) {
        return [id](const ProjectSettings &s) { return QString::number(s.integer(id)); };
    };
    const auto colourValue = [](SettingId id) {
        return
            [id](const ProjectSettings &s) { return QString::number(s.colour(id).ColorValue()); };
    };
    const auto htmlColour = [](SettingId id) {
        return [id](const ProjectSettings &s) { return s.colour(id).HTMLcolor(); };
    };
    const ValueCase cases[] = {
        { "pixel width", "TopBorderWidth=5", TopBorderWidth, integer(TopBorderWidth), "5" },
        { "pixel width clamped below", "TopBorderWidth=-3", TopBorderWidth, integer(TopBorderWidth),
            "0" },
        { "pixel width clamped above", "MenuMargin=100000", MenuMargin, integer(MenuMargin),
            "99999" },
        { "plus sign is no integer", "MenuMargin=+5", MenuMargin, integer(MenuMargin), "10" },
        { "decimals are no integer", "BorderWidthColl=2.0", BorderWidthColl,
            integer(BorderWidthColl), "1" },
        { "beyond 32 bits is no integer", "MenuMargin=4294967301", MenuMargin, integer(MenuMargin),
            "10" },
        { "index in its list", "rgDisplayMenu=1", rgDisplayMenu, integer(rgDisplayMenu), "1" },
        { "index past its list", "rgDisplayMenu=2", rgDisplayMenu, integer(rgDisplayMenu), "0" },
        { "negative index", "ButtonFontAlignment=-1", ButtonFontAlignment,
            integer(ButtonFontAlignment), "1" },
        { "second Center of the positions", "rgPositionLink=4", rgPositionLink,
            integer(rgPositionLink), "4" },
        { "position past its list", "rgPositionLink=6", rgPositionLink, integer(rgPositionLink),
            "1" },
        { "draw borders", "rbDrawBordervi=2", rbDrawBordervi, integer(rbDrawBordervi), "2" },
        { "colour value", "ButtonFaceColor=255", ButtonFaceColor, colourValue(ButtonFaceColor),
            "255" },
        { "colour value above white", "ButtonFaceColor=16777216", ButtonFaceColor,
            colourValue(ButtonFaceColor), "16777215" },
        { "negative colour value", "TopBorderColor=-1", TopBorderColor, colourValue(TopBorderColor),
            "0" },
        { "colour text", "BGColor=#ff0000", BGColor, htmlColour(BGColor), "#FF0000" },
        { "short colour text kept as written", "ButtonFontColorvi=#abc", ButtonFontColorvi,
            htmlColour(ButtonFontColorvi), "#ABC" },
        { "unreadable colour text keeps the colour it had", "BGColor=#GG0000", BGColor,
            htmlColour(BGColor), "#00FF00" },
        { "missing colour text takes the default", "", ButtonFontColorho,
            htmlColour(ButtonFontColorho), "#123" },
        { "transparent text of a face-kind box", "BorderColorColl=transparent", BorderColorColl,
            htmlColour(BorderColorColl), "transparent" },
        { "font name as stored", "ButtonFont=Times New Roman", ButtonFont,
            [](const ProjectSettings &s) { return s.text(ButtonFont); }, "Times New Roman" },
        { "Simple mode", "UserMode=0", UserMode, integer(UserMode), "0" },
        { "missing mode is Advanced", "", UserMode, integer(UserMode), "1" },
        { "other mode number leaves the mode", "UserMode=2", UserMode, integer(UserMode), "0" },
        { "mode that is no integer reads as the default", "UserMode=x", UserMode, integer(UserMode),
            "1" },
        { "flag", "rbShiftTextDownho=1", rbShiftTextDownHo, integer(rbShiftTextDownHo), "1" },
    };
    ProjectSettings before = ProjectSettings::defaults(u'.');
    ASSERT_TRUE(before.colour(BGColor).SetHTMLcolor(QStringLiteral("#00FF00")));
    before.setInteger(UserMode, 0);
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectSettings settings
            = readSettings(QStringLiteral("[Button]\n") + QString::fromUtf8(c.entry), u'.', before);
        EXPECT_EQ(c.view(settings), QString::fromUtf8(c.expected));
    }
}

struct ImageCase
{
    const char *name;
    const char *stored; // null: no entry
    bool useImage;
    bool exists;
    QString path;
    bool used;
};

TEST(ProjectSettingsReader, Images)
{
    const QString gif = ImageFolder + QStringLiteral("a.gif");
    const ImageCase cases[] = {
        { "Windows path: the name after the last backslash", "C:\\Pictures\\a.gif", true, true, gif,
            true },
        { "slash path", "/tmp/a.gif", true, true, gif, true },
        { "colon is no delimiter", "c:a.gif", false, true, ImageFolder + QStringLiteral("c:a.gif"),
            false },
        { "missing image in use is dropped", "a.gif", true, false, QString(), false },
        { "missing image not in use stays", "a.gif", false, false, gif, false },
        { "no image: the folder itself", nullptr, false, false, ImageFolder, false },
        { "no image but in use: dropped", "", true, false, QString(), false },
    };
    for (const ImageCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QStringLiteral("[Button]\n");
        if (c.stored)
            text += QStringLiteral("ImageHover=") + QString::fromUtf8(c.stored) + u'\n';
        text += QStringLiteral("cbUseImageHover=") + (c.useImage ? u'1' : u'0');
        QStringList asked;
        const ImageExists exists = [&](const QString &path) {
            asked.append(path);
            return c.exists;
        };
        ProjectSettings settings = ProjectSettings::defaults(u'.');
        ReadProjectSettings(iniFile(text), true, settings, ImageFolder, u'.', exists);
        EXPECT_EQ(settings.text(ImageHover), c.path);
        EXPECT_EQ(settings.isChecked(cbUseImageHover), c.used);
    }
}

TEST(ProjectSettingsReader, TemplateLeavesSizesAlone)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    settings.setEmNumber(iButtonWidth, 20, u',');
    settings.setEmNumber(iButtonHeight, 3, u',');
    settings.setInteger(MenuMargin, 0);
    const ProjectSettings before = settings;
    ReadProjectSettings(iniFile("[Button]\niButtonWidth=1,00\niButtonHeight=1,00\nMenuMargin=7\n"
                                "BGColor=#FF0000"),
        false, settings, ImageFolder, u',', noImageExists);
    EXPECT_EQ(settings.em(iButtonWidth), before.em(iButtonWidth));
    EXPECT_EQ(settings.em(iButtonHeight), before.em(iButtonHeight));
    EXPECT_EQ(settings.integer(MenuMargin), 0);
    EXPECT_EQ(settings.colour(BGColor).HTMLcolor(), QStringLiteral("#FF0000"));
}

// Composed from the file layout, not from the writer.
const char *const DefaultButtonSection
    = "[Button]\r\niButtonWidth=10,00\r\niButtonHeight=1,50\r\nBGColor=#C0C0C0\r\n"
      "rgDisplayMenu=0\r\nrbDrawBorder=0\r\nrbDrawBorderho=0\r\nrbDrawBordervi=0\r\nUserMode=1\r\n"
      "ImageLink=\r\ncbUseImageLink=0\r\nrgAppereanceLink=1\r\nrgPositionLink=1\r\n"
      "cbPathImage=1\r\nImageHover=\r\ncbUseImageHover=0\r\nrgAppereanceHover=1\r\n"
      "rgPositionHover=1\r\ncbPathImageHo=1\r\nImageVisited=\r\ncbUseImageVisited=0\r\n"
      "rgAppereanceVisited=1\r\nrgPositionVisited=1\r\ncbPathImageVi=1\r\n"
      "ButtonFontColor=#000\r\nButtonFaceColor=16777215\r\nButtonFont=Arial\r\n"
      "ButtonFontSize=1,00\r\nButtonFontLetterSpacing=0,00\r\nButtonFontWeight=0\r\n"
      "ButtonFontAlignment=1\r\nButtonTextMargin=1,00\r\n"
      "TopBorderColor=0\r\nTopBorderStyle=0\r\nTopBorderWidth=1\r\n"
      "LeftBorderColor=0\r\nLeftBorderStyle=0\r\nLeftBorderWidth=1\r\n"
      "RightBorderColor=0\r\nRightBorderStyle=0\r\nRightBorderWidth=1\r\n"
      "BottomBorderColor=0\r\nBottomBorderStyle=0\r\nBottomBorderWidth=1\r\n"
      "BorderColorColl=#000000\r\nBorderStyleColl=0\r\nBorderWidthColl=1\r\nMenuMargin=10\r\n"
      "ButtonFontColorho=#123\r\nButtonFaceColorho=12632256\r\nButtonFontLetterSpacingho=0,00\r\n"
      "ButtonFontWeightho=0\r\nButtonFontAlignmentho=1\r\nButtonTextMarginHo=1,00\r\n"
      "rbShiftTextDownho=0\r\n"
      "TopBorderColorho=0\r\nTopBorderStyleho=0\r\nTopBorderWidthho=1\r\n"
      "LeftBorderColorho=0\r\nLeftBorderStyleho=0\r\nLeftBorderWidthho=1\r\n"
      "RightBorderColorho=0\r\nRightBorderStyleho=0\r\nRightBorderWidthho=1\r\n"
      "BottomBorderColorho=0\r\nBottomBorderStyleho=0\r\nBottomBorderWidthho=1\r\n"
      "BorderColorCollho=0\r\nBorderStyleCollho=0\r\nBorderWidthCollho=1\r\n"
      "ButtonFontColorvi=#101010\r\nButtonFaceColorvi=12632256\r\nButtonFontLetterSpacingvi=0,"
      "00\r\n"
      "ButtonFontWeightvi=0\r\nButtonFontAlignmentvi=1\r\nButtonTextMarginVi=1,00\r\n"
      "TopBorderColorvi=0\r\nTopBorderStylevi=0\r\nTopBorderWidthvi=1\r\n"
      "LeftBorderColorvi=0\r\nLeftBorderStylevi=0\r\nLeftBorderWidthvi=1\r\n"
      "RightBorderColorvi=0\r\nRightBorderStylevi=0\r\nRightBorderWidthvi=1\r\n"
      "BottomBorderColorvi=0\r\nBottomBorderStylevi=0\r\nBottomBorderWidthvi=1\r\n"
      "BorderColorCollvi=0\r\nBorderStyleCollvi=0\r\nBorderWidthCollvi=1\r\n";

TEST_F(ProjectFileTest, WritesDefaultsInFileOrder)
{
    const QString file = path("defaults.tsy");
    QString error;
    ASSERT_TRUE(WriteProjectFile(
        file, ProjectSettings::defaults(u','), { { "Home", "index.html", "none" } }, &error))
        << qPrintable(error);

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    EXPECT_EQ(decodeText(bytes),
        QString::fromLatin1(DefaultButtonSection)
            + QStringLiteral("[Data]\r\nCount=1\r\nF0=Home,index.html,none\r\n"));
}

// The page options' entries follow the 90 of every project: present while an option is on or
// once the file held them, so projects that do not use them stay as older programs wrote them.
TEST(ProjectFilePageOptions, EntriesAreWrittenWhileOnOrWhenTheFileHeldThem)
{
    const QString label = QStringLiteral("edWebNavLabel=Main menu");
    const QString width = QStringLiteral("edWebStackWidth=40,00");
    struct Case
    {
        const char *name;
        std::function<void(ProjectSettings &)> change;
        QString before; // entries of [Button] before saving, after the defaults
        QStringList written; // the page option entries saved
    };
    const Case cases[] = {
        { "all off, no entries", [](ProjectSettings &) {}, {}, {} },
        { "one switch on writes it with its value",
            [](ProjectSettings &s) { s.setChecked(cbWebFocus, true); }, {}, { "lWebFocus=1" } },
        { "the landmark writes its label",
            [](ProjectSettings &s) {
                s.setChecked(cbWebNav, true);
                s.setText(edWebNavLabel, QStringLiteral("Site"));
            },
            {}, { "lWebNav=1", "edWebNavLabel=Site" } },
        { "stacking writes its width",
            [](ProjectSettings &s) {
                s.setChecked(cbWebStack, true);
                s.setChecked(cbWebForcedColors, true);
            },
            {}, { "lWebStack=1", width, "lWebForcedColors=1" } },
        { "the Menu button writes its caption after the width",
            [](ProjectSettings &s) {
                s.setChecked(cbWebStack, true);
                s.setChecked(cbWebCollapse, true);
                s.setText(edWebCollapseLabel, QStringLiteral("Men\u00FC"));
            },
            {}, { "lWebStack=1", width, "lWebCollapse=1", "edWebCollapseLabel=Men\u00FC" } },
        { "an option turned off keeps the entries the file had", [](ProjectSettings &) {},
            "lWebStack=1\r\nedWebStackWidth=30,00\r\nlWebCurrent=1\r\n",
            { "lWebCurrent=0", "lWebStack=0", width } },
        { "a label without its switch keeps only itself", [](ProjectSettings &) {},
            "edWebNavLabel=Old\r\n", { label } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectSettings settings = ProjectSettings::defaults(u',');
        c.change(settings);
        IniFile file = iniFile(QString::fromLatin1(DefaultButtonSection) + c.before);
        WriteProjectSettings(file, settings);
        const QString expected = QString::fromLatin1(DefaultButtonSection)
            + (c.written.isEmpty() ? QString() : c.written.join(QStringLiteral("\r\n")) + u"\r\n");
        EXPECT_EQ(decodeText(file.toBytes()), expected);

        // Read back, the options are as saved.
        ProjectSettings read = ProjectSettings::defaults(u',');
        ReadProjectSettings(file, true, read, ImageFolder, u',', noImageExists);
        for (SettingId id :
            { cbWebFocus, cbWebNav, cbWebCurrent, cbWebStack, cbWebCollapse, cbWebForcedColors })
            EXPECT_EQ(read.isChecked(id), settings.isChecked(id)) << settingDef(id).name;
        EXPECT_EQ(read.text(edWebNavLabel), settings.text(edWebNavLabel));
        EXPECT_EQ(read.text(edWebCollapseLabel), settings.text(edWebCollapseLabel));
        EXPECT_EQ(read.em(edWebStackWidth), settings.em(edWebStackWidth));
    }
}

TEST(ProjectFilePageOptions, ColourTemplatesNeitherWriteNorReadThem)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    settings.setChecked(cbWebNav, true);
    settings.setChecked(cbWebStack, true);
    IniFile file = iniFile(QStringLiteral("[Button]\r\nlWebFocus=1\r\n"));
    WriteProjectSettings(file, settings, SettingsSection::ColourTemplate);
    EXPECT_EQ(decodeText(file.toBytes()), QString::fromLatin1(DefaultButtonSection));

    ReadProjectSettings(iniFile(QStringLiteral("[Button]\nlWebNav=0\nlWebStack=0\n"
                                               "edWebStackWidth=3,00\nlWebFocus=1\n")),
        false, settings, ImageFolder, u',', noImageExists);
    EXPECT_TRUE(settings.isChecked(cbWebNav));
    EXPECT_TRUE(settings.isChecked(cbWebStack));
    EXPECT_FALSE(settings.isChecked(cbWebFocus));
    EXPECT_EQ(settings.em(edWebStackWidth).text, QStringLiteral("40,00"));
}

TEST_F(ProjectFileTest, SimpleModeWritesFixedValues)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    settings.setInteger(UserMode, 0);
    settings.setEmNumber(ButtonTextMargin, 2.5, u'.');
    settings.setEmNumber(ButtonFontSize, 3, u'.');
    settings.setEmNumber(ButtonFontLetterSpacing, 0.5, u'.');
    settings.setInteger(rgAppereanceLink, 3);
    settings.setInteger(rgPositionHover, 5);
    settings.setChecked(cbPathImageVi, false);
    settings.setInteger(ButtonFontWeight, 1);
    settings.setEmNumber(ButtonTextMarginHo, 2.5, u'.');
    IniFile file;
    WriteProjectSettings(file, settings);

    const struct
    {
        const char *key;
        const char *value;
    } expected[] = {
        { "UserMode", "0" }, { "ButtonTextMargin", "4,0" }, { "ButtonFontSize", "1" },
        { "ButtonFontLetterSpacing", "0" }, { "rgAppereanceLink", "0" }, { "rgPositionHover", "1" },
        { "cbPathImageVi", "1" }, { "ButtonFontWeight", "0" },
        { "ButtonTextMarginHo", "2.50" }, // the hover state is written as it is
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(file.value(u"Button", e.key), QString::fromUtf8(e.value));
    }

    settings.setInteger(UserMode, 1);
    WriteProjectSettings(file, settings);
    EXPECT_EQ(file.value(u"Button", "ButtonTextMargin"), QStringLiteral("2.50"));
    EXPECT_EQ(file.value(u"Button", "rgAppereanceLink"), QStringLiteral("3"));
}

TEST_F(ProjectFileTest, WritesImageFileNamesOnly)
{
    ProjectSettings settings = ProjectSettings::defaults(u'.');
    settings.setText(ImageLink, QStringLiteral("/home/anna/pictures/up.gif"));
    settings.setText(ImageHover, QStringLiteral("C:\\old\\down.gif"));
    IniFile file;
    WriteProjectSettings(file, settings);
    EXPECT_EQ(file.value(u"Button", "ImageLink"), QStringLiteral("up.gif"));
    EXPECT_EQ(file.value(u"Button", "ImageHover"), QStringLiteral("down.gif"));
    EXPECT_EQ(file.value(u"Button", "ImageVisited"), QString());
}

struct MachineCase
{
    const char *name;
    QChar writer;
    QChar reader;
};

TEST_F(ProjectFileTest, RoundTripBetweenLocales)
{
    const MachineCase cases[] = {
        { "comma machine to point machine", u',', u'.' },
        { "point machine to comma machine", u'.', u',' },
        { "same machine", u',', u',' },
    };
    const ButtonList buttons = {
        { "Home", "index.html", "none" },
        { QString::fromUtf8("Caf\u00e9, \"Bar\""), "https://example.org/?a=1,2", "_blank" },
        { "  padded  ", "", "none" },
        { QString(), QString(), QString() },
    };
    for (const MachineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto change = [](ProjectSettings &s, QChar separator) {
            s.setEmNumber(iButtonWidth, 10.5, separator);
            s.setEmNumber(ButtonFontLetterSpacingho, -0.75, separator);
            s.setEmNumber(ButtonFontSize, 1234.5, separator);
            s.setInteger(rgDisplayMenu, 1);
            s.setInteger(BorderStyleCollvi, 9);
            s.setInteger(MenuMargin, 0);
            s.setChecked(cbPathImage, false);
            s.colour(ButtonFaceColorho).SetColorValue(0x123456);
            s.setText(ButtonFont, QString::fromUtf8("Noto Sans \u65e5\u672c"));
        };
        ProjectSettings written = ProjectSettings::defaults(c.writer);
        change(written, c.writer);
        const QString file = path("machines.tsy");
        ASSERT_TRUE(WriteProjectFile(file, written, buttons));

        ProjectSettings read = ProjectSettings::defaults(c.reader);
        ButtonList readButtons;
        ASSERT_TRUE(ReadProjectFile(
            file, read, readButtons, ImageFolder, c.reader, nullptr, noImageExists));
        ProjectSettings expected = readDefaults(c.reader);
        change(expected, c.reader);
        EXPECT_TRUE(read == expected);
        EXPECT_EQ(read.em(iButtonWidth).text, c.reader == u',' ? "10,50" : "10.50");
        EXPECT_EQ(readButtons, buttons);
    }
}

TEST(ProjectFileDevice, RoundTripInBuffer)
{
    ProjectSettings settings = ProjectSettings::defaults(u',');
    settings.setEmNumber(iButtonHeight, 2, u',');
    const ButtonList buttons = { { "A", "a.html", "_top" } };
    IniFile file;
    WriteProjectSettings(file, settings);
    WriteButtonList(file, buttons, DataSection);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.save(buffer));
    buffer.close();

    IniFile loaded;
    ASSERT_TRUE(loaded.load(buffer));
    ProjectSettings read = ProjectSettings::defaults(u',');
    ButtonList readButtons;
    ReadProjectSettings(loaded, true, read, QString(), u',', noImageExists);
    ReadButtonList(loaded, DataSection, readButtons);
    EXPECT_EQ(read.em(iButtonHeight).text, QStringLiteral("2,00"));
    EXPECT_EQ(readButtons, buttons);
}

TEST_F(ProjectFileTest, SavingKeepsOtherSectionsAndIsStable)
{
    const QString file = path("shared.tsy");
    writeBytes(file,
        utf16File("[Options]\r\ncMenu=nav\r\n[button]\r\nold=1\r\n\r\n[Extra]\r\ny=2\r\n"
                  "[Data]\r\nCount=9\r\n"));
    const ProjectSettings settings = ProjectSettings::defaults(u'.');
    ASSERT_TRUE(WriteProjectFile(file, settings, { { "A", "", "none" } }));
    const QString once = fileText(file);
    ASSERT_TRUE(WriteProjectFile(file, settings, { { "A", "", "none" } }));
    EXPECT_EQ(fileText(file), once) << "saving twice gives the same file";

    EXPECT_TRUE(once.startsWith(
        QStringLiteral("[Options]\r\ncMenu=nav\r\n[Extra]\r\ny=2\r\n[Button]\r\n")));
    EXPECT_FALSE(once.contains(QStringLiteral("old=1")));
    EXPECT_TRUE(once.endsWith(QStringLiteral("[Data]\r\nCount=1\r\nF0=A,,none\r\n")));
}

TEST_F(ProjectFileTest, SaveFailureIsReportedAndNothingIsWritten)
{
    QString error;
    EXPECT_FALSE(WriteProjectFile(
        path("missing/folder/x.tsy"), ProjectSettings::defaults(u'.'), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder in the file's place cannot be read, so it is neither read as empty nor replaced.
    error.clear();
    EXPECT_FALSE(WriteProjectFile(m_dir.path(), ProjectSettings::defaults(u'.'), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ButtonRows, QuoteField)
{
    const struct
    {
        const char *name;
        const char *field;
        const char *quoted;
    } cases[] = {
        { "plain field unchanged", "Home", "Home" },
        { "inner blank unchanged", "Home page", "Home page" },
        { "empty field unchanged", "", "" },
        { "separator quoted", "a,b", "\"a,b\"" },
        { "double quote doubled", "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "leading blank quoted", " lead", "\" lead\"" },
        { "trailing tab quoted", "trail\t", "\"trail\t\"" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteField(QString::fromUtf8(c.field)), QString::fromUtf8(c.quoted));
    }
}

TEST(ButtonRows, ParseButtonRow)
{
    const struct
    {
        const char *name;
        const char *text;
        QStringList fields;
    } cases[] = {
        { "empty text is one empty field", "", { "" } },
        { "no comma is one field", "Home", { "Home" } },
        { "four fields", "a,b,c,d", { "a", "b", "c", "d" } },
        { "empty fields", ",,", { "", "", "" } },
        { "quoted separator", "\"a,b\",c", { "a,b", "c" } },
        { "doubled quote", "\"x\"\"y\",z", { "x\"y", "z" } },
        { "quote inside an unquoted field switches quoting", "ab\"c,d\"e,f", { "abc,de", "f" } },
        { "unterminated quote runs to the end", "\"a,b", { "a,b" } },
        { "fields are not trimmed", " a , b ", { " a ", " b " } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseButtonRow(QString::fromUtf8(c.text)), c.fields);
    }
}

struct ListCase
{
    const char *name;
    const char *data;
    ButtonList expected;
};

TEST(ButtonListReader, Rows)
{
    const ListCase cases[] = {
        { "one field: empty link, target none", "Count=1\nF0=Home", { { "Home", "", "none" } } },
        { "two fields: target none", "Count=1\nF0=Home,index.html",
            { { "Home", "index.html", "none" } } },
        { "four fields: the fourth is ignored", "Count=1\nF0=a,b,_self,extra",
            { { "a", "b", "_self" } } },
        { "Count 3 with two rows gives an empty third", "Count=3\nF0=a,b,c\nF1=d",
            { { "a", "b", "c" }, { "d", "", "none" }, { "", "", "none" } } },
        { "Count 0", "Count=0\nF0=a", {} },
        { "negative Count", "Count=-4\nF0=a", {} },
        { "Count that is no integer", "Count=two\nF0=a", {} },
        { "missing Count", "F0=a", {} },
        { "quoted leading blanks survive the trimming", "Count=1\nF0=\"  a \",b,none",
            { { "  a ", "b", "none" } } },
        { "keys in other letter case", "COUNT=1\nf0=x,y,z", { { "x", "y", "z" } } },
        { "rows in any order", "Count=2\nF1=b\nF0=a",
            { { "a", "", "none" }, { "b", "", "none" } } },
        { "the first entry of a row counts, in any letter case", "Count=1\nf0=\nF0=b",
            { { "", "", "none" } } },
        { "a row number written otherwise names no row", "Count=2\nF01=a\nF+1=b\nF-0=c\nF 1=d",
            { { "", "", "none" }, { "", "", "none" } } },
        { "rows from Count on are not read", "Count=1\nF1=b\nF0=a", { { "a", "", "none" } } },
        { "only the first section of the name", "Count=1\n[data]\nF0=a", { { "", "", "none" } } },
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        ButtonList buttons = { { "kept", "", "none" } };
        ReadButtonList(
            iniFile(QStringLiteral("[Data]\n") + QString::fromUtf8(c.data)), u"data", buttons);
        ButtonList expected = { { "kept", "", "none" } };
        expected.append(c.expected);
        EXPECT_EQ(buttons, expected) << "rows are appended";
    }
}

TEST(ButtonListReader, Levels)
{
    constexpr int Menu = ButtonRow::MenuLevel;
    constexpr int Sub = ButtonRow::SubLevel;
    const struct
    {
        const char *name;
        const char *secondRow;
        int level;
    } cases[] = {
        { "three fields: a menu button", "F1=b,b.html,none", Menu },
        { "fourth field 1: a sub-button", "F1=b,b.html,none,1", Sub },
        { "fourth field 0: a menu button", "F1=b,b.html,none,0", Menu },
        { "unknown fourth field: a menu button", "F1=b,b.html,none,2", Menu },
        { "fourth field with a blank: a menu button", "F1=b,b.html,none, 1", Menu },
        { "fields after the fourth are ignored", "F1=b,b.html,none,1,x", Sub },
        { "a quoted target keeps the fourth field apart", "F1=b,,\"a,b\",1", Sub },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ButtonList buttons;
        ReadButtonList(
            iniFile(QStringLiteral("[Data]\nCount=2\nF0=a\n") + QString::fromUtf8(c.secondRow)),
            u"Data", buttons);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0].level, Menu);
        EXPECT_EQ(buttons[1].level, c.level);
    }

    ButtonList buttons;
    ReadButtonList(iniFile("[Data]\nCount=2\nF0=a,,none,1\nF1=b,,none,1"), u"Data", buttons);
    EXPECT_EQ(buttons[0].level, Menu) << "the first row has no menu button above it";
    EXPECT_EQ(buttons[1].level, Sub);
}

TEST(ButtonListReader, CountIsCappedAtOneMillion)
{
    ButtonList buttons;
    ReadButtonList(iniFile("[Data]\nCount=2147483647\nF0=a"), u"Data", buttons);
    ASSERT_EQ(buttons.size(), MaxButtonCount);
    EXPECT_EQ(buttons.front().caption, QStringLiteral("a"));
}

TEST(ButtonListWriter, LineBreaksAndBlanksInFields)
{
    const ButtonList buttons = {
        { "Line one\r\nline two", "http://x/\ny", "_blank\r" },
        { " lead", "a\"b", "none" },
    };
    IniFile file;
    WriteButtonList(file, buttons, DataSection);
    EXPECT_EQ(file.lines(),
        QStringList({ "[Data]", "Count=2", "F0=Line one  line two,http://x/ y,\"_blank \"",
            "F1=\" lead\",\"a\"\"b\",none" }));

    ButtonList read;
    ReadButtonList(IniFile::fromBytes(file.toBytes()), DataSection, read);
    EXPECT_EQ(read,
        ButtonList(
            { { "Line one  line two", "http://x/ y", "_blank " }, { " lead", "a\"b", "none" } }));
}

TEST(ButtonListWriter, SubButtonsGetAFourthFieldAndRoundTrip)
{
    ButtonList buttons = {
        { "Products", "products.html", "none" },
        { "Shoes", "shoes.html", "none" },
        { "Bags", "", "_blank" },
        { "About", "about.html", "none" },
    };
    buttons[1].level = ButtonRow::SubLevel;
    buttons[2].level = ButtonRow::SubLevel;
    IniFile file;
    WriteButtonList(file, buttons, DataSection);
    EXPECT_EQ(file.lines(),
        QStringList({ "[Data]", "Count=4", "F0=Products,products.html,none",
            "F1=Shoes,shoes.html,none,1", "F2=Bags,,_blank,1", "F3=About,about.html,none" }));

    ButtonList read;
    ReadButtonList(IniFile::fromBytes(file.toBytes()), DataSection, read);
    EXPECT_EQ(read, buttons);
}

} // namespace
} // namespace tessaly
