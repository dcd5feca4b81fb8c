/*
 * Tests the free functions that remember dialog folders, file names and filter indexes in a
 * settings file given by path. Each call reads and writes the file itself, with no object held
 * between calls. A store either writes its key or, for empty input, leaves the file uncreated. A
 * store changes only its own key, and reads match section and key names without regard to case and
 * trim blanks.
 */
#include "app/rememberedfolders.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <functional>

using namespace tessaly;

namespace {

class RememberedTest : public ::testing::Test
{
protected:
    // Keeps QStandardPaths out of the user's real folders. The settings file is not created here,
    // so a store that writes nothing leaves no file.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("tessaly.ini"));
    }

    QTemporaryDir m_dir;
    QString m_settings;
};

// Each case starts without a file. A store that returns false must not create it, and the stored
// part of a path keeps its separator style and non-ASCII characters.
TEST_F(RememberedTest, storedParts)
{
    struct StoreCase
    {
        const char *name;
        std::function<bool(const QString &settings)> store;
        bool stored;
        const char *key;
        QString expected;
    };
    const StoreCase cases[] = {
        { "a Windows folder keeps its trailing backslash",
            [](const QString &s) { return StoreFolder("C:\\a\\b\\page.html", "SP31", s); }, true,
            "SP31", "C:\\a\\b\\" },
        { "a folder here keeps its trailing slash",
            [](const QString &s) { return StoreFolder("/home/u/site/page.html", "lophtml", s); },
            true, "lophtml", "/home/u/site/" },
        { "an image dialog remembers the file name alone",
            [](const QString &s) { return StoreFileName("C:\\pics\\up.gif", "lfnim1", s); }, true,
            "lfnim1", "up.gif" },
        { "a file name after a slash",
            [](const QString &s) { return StoreFileName("/pics/d\u00f6wn.png", "lfnim2", s); },
            true, "lfnim2", QStringLiteral("d\u00f6wn.png") },
        { "an empty path stores nothing",
            [](const QString &s) { return StoreFolder(QString(), "lopcss", s); }, false, "lopcss",
            QString() },
        { "an empty file name path stores nothing",
            [](const QString &s) { return StoreFileName(QString(), "lfnim3", s); }, false, "lfnim3",
            QString() },
        { "a filter index", [](const QString &s) { return StoreFilterIndex(2, "FI1", s); }, true,
            "FI1", "2" },
        { "filter index -1 stores nothing",
            [](const QString &s) { return StoreFilterIndex(-1, "FI2", s); }, false, "FI2",
            QString() },
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_settings);
        EXPECT_EQ(c.store(m_settings), c.stored);
        EXPECT_EQ(QFile::exists(m_settings), c.stored);
        // An absent key reads as an empty string, matching the cases that store nothing.
        EXPECT_EQ(ReadRemembered(QString::fromLatin1(c.key), m_settings), c.expected);
    }
}

// With no file the index reads as 0, and the key is matched without regard to case.
TEST_F(RememberedTest, filterIndexShared)
{
    // "FI1" serves both the project-open and the link-import dialogs.
    EXPECT_EQ(ReadFilterIndex(QStringLiteral("FI1"), m_settings), 0);
    StoreFilterIndex(2, QStringLiteral("FI1"), m_settings);
    EXPECT_EQ(ReadFilterIndex(QStringLiteral("fi1"), m_settings), 2);

    struct ReadCase
    {
        const char *name;
        QByteArray text;
        int index;
    };
    // A key outside the Files section is ignored, a value that is not an integer reads as 0, and
    // blanks around keys and values are trimmed.
    const ReadCase cases[] = {
        { "no Files section", "[Options]\r\nFI1=3\r\n", 0 },
        { "not an integer", "[Files]\r\nFI1=two\r\n", 0 },
        { "blanks around the value", "[files]\r\n fi1 = 3 \r\n", 3 },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(m_settings, c.text);
        EXPECT_EQ(ReadFilterIndex(QStringLiteral("FI1"), m_settings), c.index);
    }
}

// A store rewrites only its own key: "LOPCSS" updates the existing "lopcss" line under its old
// spelling, "ficss" is added at the end of the Files section, and the other sections keep their
// order. The file stays in UTF-16LE with its byte order mark.
TEST_F(RememberedTest, writesKeepTheRestOfTheSettingsFile)
{
    IniFile ini;
    ini.setValue(u"Options", u"Width", u"745");
    ini.setValue(u"Files", u"lopcss", u"/old/");
    ini.setValue(u"Data", u"Count", u"0");
    ASSERT_TRUE(ini.save(m_settings));

    StoreFolder(QStringLiteral("/new/style.css"), QStringLiteral("LOPCSS"), m_settings);
    StoreFilterIndex(1, QStringLiteral("ficss"), m_settings);
    const QByteArray bytes = fileBytes(m_settings);
    EXPECT_TRUE(bytes.startsWith("\xff\xfe"));
    EXPECT_EQ(IniFile::fromBytes(bytes).lines(),
        (QStringList {
            "[Options]", "Width=745", "[Files]", "lopcss=/new/", "ficss=1", "[Data]", "Count=0" }));
}

} // namespace
