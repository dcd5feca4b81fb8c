#include "app/settingsfile.h"
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <functional>

using namespace tessaly;

namespace {

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("tessaly.ini"));
    }

    // What the next run of the program reads.
    QString readBack(const char *key) const { return SettingsFile(m_path).remembered(key); }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SettingsFileTest, storesThePartOfThePathEachKeyRemembersAndWritesItThrough)
{
    struct StoreCase
    {
        const char *name;
        std::function<bool(SettingsFile &settings)> store;
        bool stored;
        const char *key;
        QString expected;
    };
    const StoreCase cases[] = {
        { "a Windows folder keeps its trailing backslash",
            [](SettingsFile &s) { return s.storeFolder("C:\\a\\b\\page.html", "SP31"); }, true,
            "SP31", "C:\\a\\b\\" },
        { "a folder here keeps its trailing slash",
            [](SettingsFile &s) { return s.storeFolder("/home/u/site/page.html", "lophtml"); },
            true, "lophtml", "/home/u/site/" },
        { "an image dialog remembers the file name alone",
            [](SettingsFile &s) { return s.storeFileName("C:\\pics\\up.gif", "lfnim1"); }, true,
            "lfnim1", "up.gif" },
        { "a file name after a slash",
            [](SettingsFile &s) { return s.storeFileName("/pics/d\u00f6wn.png", "lfnim2"); }, true,
            "lfnim2", QStringLiteral("d\u00f6wn.png") },
        { "an empty path stores nothing",
            [](SettingsFile &s) { return s.storeFolder(QString(), "lopcss"); }, false, "lopcss",
            QString() },
        { "an empty file name path stores nothing",
            [](SettingsFile &s) { return s.storeFileName(QString(), "lfnim3"); }, false, "lfnim3",
            QString() },
        { "a filter index", [](SettingsFile &s) { return s.storeFilterIndex(2, "FI1"); }, true,
            "FI1", "2" },
        { "filter index -1 stores nothing",
            [](SettingsFile &s) { return s.storeFilterIndex(-1, "FI2"); }, false, "FI2",
            QString() },
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_path);
        SettingsFile settings(m_path);
        EXPECT_EQ(c.store(settings), c.stored);
        EXPECT_EQ(settings.remembered(c.key), c.expected);
        EXPECT_EQ(QFile::exists(m_path), c.stored) << "written at once";
        EXPECT_EQ(readBack(c.key), c.expected);
    }
}

TEST_F(SettingsFileTest, filterIndexIsSharedAndReadAsAnInteger)
{
    // "FI1" serves both the project-open and the link-import dialogs.
    SettingsFile settings(m_path);
    EXPECT_EQ(settings.filterIndex("FI1"), 0);
    settings.storeFilterIndex(2, "FI1");
    EXPECT_EQ(settings.filterIndex("fi1"), 2);

    struct ReadCase
    {
        const char *name;
        QByteArray text;
        int index;
    };
    const ReadCase cases[] = {
        { "no Files section", "[Options]\r\nFI1=3\r\n", 0 },
        { "not an integer", "[Files]\r\nFI1=two\r\n", 0 },
        { "blanks around the value", "[files]\r\n fi1 = 3 \r\n", 3 },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(m_path, c.text);
        EXPECT_EQ(SettingsFile(m_path).filterIndex("FI1"), c.index);
    }
}

TEST_F(SettingsFileTest, storesKeepTheRestOfTheFile)
{
    IniFile ini;
    ini.setValue(u"Options", u"Width", u"745");
    ini.setValue(u"Files", u"lopcss", u"/old/");
    ini.setValue(u"Data", u"Count", u"0");
    ASSERT_TRUE(ini.save(m_path));

    SettingsFile settings(m_path);
    settings.storeFolder(QStringLiteral("/new/style.css"), "LOPCSS");
    settings.storeFilterIndex(1, "ficss");
    const QByteArray bytes = fileBytes(m_path);
    EXPECT_TRUE(bytes.startsWith("\xff\xfe"));
    EXPECT_EQ(IniFile::fromBytes(bytes).lines(),
        (QStringList {
            "[Options]", "Width=745", "[Files]", "lopcss=/new/", "ficss=1", "[Data]", "Count=0" }));
}

TEST_F(SettingsFileTest, theFileIsReadOnceAndTheHeldCopyIsWhatEachStoreWrites)
{
    writeBytes(m_path, "[Files]\r\nlopcss=/css/\r\n");
    SettingsFile settings(m_path);
    ASSERT_TRUE(QFile::remove(m_path));
    EXPECT_EQ(settings.remembered("lopcss"), QStringLiteral("/css/"))
        << "reading a key does not go back to the file";

    settings.storeFolder(QStringLiteral("/html/page.html"), "lophtml");
    EXPECT_EQ(readBack("lopcss"), QStringLiteral("/css/"));
    EXPECT_EQ(readBack("lophtml"), QStringLiteral("/html/"));
}

TEST_F(SettingsFileTest, anExistingFileThatCannotBeReadIsNeverReplaced)
{
    // A folder in the file's place cannot be read.
    ASSERT_TRUE(QDir().mkpath(m_path));
    SettingsFile settings(m_path);
    QString error;
    EXPECT_FALSE(
        settings.update([](IniFile &ini) { ini.setValue(u"Options", u"Width", u"745"); }, &error));
    EXPECT_FALSE(error.isEmpty());
    settings.storeFolder(QStringLiteral("/web/page.html"), "lopcss");
    EXPECT_EQ(settings.remembered("lopcss"), QString()) << "nothing changes in memory either";
    EXPECT_TRUE(QFileInfo(m_path).isDir());
}

} // namespace
