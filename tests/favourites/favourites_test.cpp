// SPDX-License-Identifier: GPL-3.0-or-later
#include "favourites/chromiumbookmarks.h"
#include "favourites/favourites.h"
#include "favourites/firefoxplaces.h"
#include "favourites/linkfolder.h"
#include "testfiles.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// The folder of prepared test data (Chromium Bookmarks file, links folder) that the readers are
// pointed at.
const QString Data = QStringLiteral(TESSALY_TEST_DATA);

// One line per entry, indented by depth: "[Folder]" or "Title -> address".
void describe(const QList<Favourite> &entries, const QString &indent, QStringList &lines)
{
    for (const Favourite &entry : entries) {
        if (entry.isFolder) {
            lines.append(indent + u'[' + entry.title + u']');
            describe(entry.children, indent + QStringLiteral("  "), lines);
        } else {
            lines.append(indent + entry.title + QStringLiteral(" -> ") + entry.address);
        }
    }
}

QStringList describe(const std::optional<QList<Favourite>> &entries)
{
    QStringList lines;
    // A failed read (nullopt) gives an empty list, so it fails the comparison with the expected
    // lines.
    if (entries)
        describe(*entries, QString(), lines);
    return lines;
}

// One row of moz_bookmarks. In these fixtures type 1 rows carry an fk into moz_places, type 2 rows
// are folders and parents, and row 14 (type 3) is the separator.
struct PlacesRow
{
    int id;
    int type;
    int fk; // 0: none
    int parent;
    int position;
    const char *title;
    const char *guid;
};

// A places database with the tables and columns the reader uses, as Firefox lays them out.
void writePlaces(const QString &path, const QList<PlacesRow> &bookmarks,
    const QList<std::pair<int, const char *>> &places)
{
    {
        // The connection lives in an inner scope, so db and query are gone before removeDatabase
        // runs under the same connection name.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, "
                                              "url LONGVARCHAR, title LONGVARCHAR)")));
        ASSERT_TRUE(query.exec(QStringLiteral(
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT "
            "NULL, parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT)")));
        // Places get only id and url; their title stays NULL, so any title the reader shows comes
        // from moz_bookmarks.
        for (const auto &[id, url] : places) {
            query.prepare(QStringLiteral("INSERT INTO moz_places (id, url) VALUES (?, ?)"));
            query.addBindValue(id);
            query.addBindValue(QString::fromUtf8(url));
            ASSERT_TRUE(query.exec());
        }
        for (const PlacesRow &row : bookmarks) {
            query.prepare(QStringLiteral("INSERT INTO moz_bookmarks VALUES (?, ?, ?, ?, ?, ?, ?)"));
            query.addBindValue(row.id);
            query.addBindValue(row.type);
            // An fk of 0 is stored as NULL, as for folders and separators.
            query.addBindValue(row.fk == 0 ? QVariant() : QVariant(row.fk));
            query.addBindValue(row.parent);
            query.addBindValue(row.position);
            query.addBindValue(QString::fromUtf8(row.title));
            query.addBindValue(QString::fromUtf8(row.guid));
            ASSERT_TRUE(query.exec());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// A profile as a recent Firefox leaves it: untitled roots, a tag folder, nested folders, a
// separator and a bookmark whose page has no address any more.
void writeProfilePlaces(const QString &path)
{
    // Rows 10 and 11 have positions opposite to their ids, so the expected order follows position.
    // Row 16 sits under the tags root, and row 18 points at place 999, which does not exist.
    writePlaces(path,
        {
            { 1, 2, 0, 0, 0, "", "root________" },
            { 2, 2, 0, 1, 0, "", "menu________" },
            { 3, 2, 0, 1, 1, "", "toolbar_____" },
            { 4, 2, 0, 1, 2, "", "tags________" },
            { 5, 2, 0, 1, 3, "", "unfiled_____" },
            { 6, 2, 0, 1, 4, "", "mobile______" },
            { 10, 1, 100, 3, 1, "Second on the toolbar", "a" },
            { 11, 1, 101, 3, 0, "First on the toolbar", "b" },
            { 12, 2, 0, 2, 0, "Recipes", "c" },
            { 13, 1, 102, 12, 0, "Soup", "d" },
            { 14, 3, 0, 12, 1, "", "e" },
            { 15, 2, 0, 12, 2, "Empty", "f" },
            { 16, 1, 103, 4, 0, "tagged", "g" },
            { 17, 1, 104, 5, 0, "", "h" },
            { 18, 1, 999, 5, 1, "Gone", "i" },
        },
        { { 100, "https://two.example/" }, { 101, "https://one.example/" },
            { 102, "https://soup.example/" }, { 103, "https://tag.example/" },
            { 104, "https://untitled.example/" } });
}

class FavouritesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Each reader runs on its own fixture and must produce exactly these indented lines.
TEST_F(FavouritesTest, eachReaderOnItsFixture)
{
    writeProfilePlaces(path(QStringLiteral("places.sqlite")));
    struct ReaderCase
    {
        const char *name;
        std::shared_ptr<FavouriteSource> source;
        QStringList lines;
    };
    // Under "Other Bookmarks" the untitled row 17 shows its address as its title. "Gone",
    // "tagged", the separator and the empty mobile root are absent, while the empty
    // "Recipes/Empty" folder is kept.
    const ReaderCase cases[] = {
        { "Chromium bookmarks: roots in the browser's order, nesting kept, empty roots left out",
            std::make_shared<ChromiumBookmarks>(Data + QStringLiteral("/Bookmarks"), "Chromium"),
            { "[Bookmarks bar]", "  Tessaly home -> https://tessaly.example/", "  [Web design]",
                "    [Inner]", "      Deep link -> https://deep.example/a?b=1&c=2",
                "    Colours -> https://colours.example/", "[Other bookmarks]",
                "  Run me -> javascript:alert(1)" } },
        { "Firefox places: named roots in position order, no tags, no separators",
            std::make_shared<FirefoxPlaces>(path(QStringLiteral("places.sqlite")), "Firefox"),
            { "[Bookmarks Menu]", "  [Recipes]", "    Soup -> https://soup.example/", "    [Empty]",
                "[Bookmarks Toolbar]", "  First on the toolbar -> https://one.example/",
                "  Second on the toolbar -> https://two.example/", "[Other Bookmarks]",
                "  https://untitled.example/ -> https://untitled.example/" } },
        { "link folder: subfolders first, only files that are links",
            std::make_shared<LinkFolder>(Data + QStringLiteral("/links"), "Favorites"),
            { "[News]", "  Daily paper -> https://news.example/today",
                "Tessaly home -> https://tessaly.example/" } },
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QList<Favourite>> entries = c.source->read(&error);
        EXPECT_TRUE(entries.has_value()) << qPrintable(error);
        EXPECT_EQ(describe(entries), c.lines);
    }
}

// The reader works on a copy: the profile is not written, and no copy or journal file is left
// beside it.
TEST_F(FavouritesTest, firefoxIsReadFromACopyAndLeftUnchanged)
{
    const QString places = path(QStringLiteral("places.sqlite"));
    writeProfilePlaces(places);
    const QByteArray before = fileBytes(places);
    // Owner read only, so any attempt to open the profile for writing would fail.
    QFile::setPermissions(places, QFile::ReadOwner);
    QString error;
    EXPECT_TRUE(FirefoxPlaces(places, QStringLiteral("Firefox")).read(&error).has_value())
        << qPrintable(error);
    EXPECT_EQ(fileBytes(places), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { "places.sqlite" });
}

TEST_F(FavouritesTest, damagedSourcesAreSkippedWithOneLineEach)
{
    // A Bookmarks file cut off mid-array, a JSON array instead of an object, and 4096 bytes that
    // are no SQLite database.
    writeBytes(path(QStringLiteral("Bookmarks")), "{\"roots\": {\"bookmark_bar\": [");
    writeBytes(path(QStringLiteral("NotBookmarks")), "[1, 2, 3]");
    writeBytes(path(QStringLiteral("places.sqlite")), QByteArray(4096, 'x'));
    FavouriteSources sources;
    sources.push_back(
        std::make_unique<ChromiumBookmarks>(path(QStringLiteral("Bookmarks")), "Chrome"));
    sources.push_back(
        std::make_unique<ChromiumBookmarks>(path(QStringLiteral("NotBookmarks")), "Brave"));
    sources.push_back(std::make_unique<ChromiumBookmarks>(path(QStringLiteral("missing")), "Edge"));
    sources.push_back(
        std::make_unique<FirefoxPlaces>(path(QStringLiteral("places.sqlite")), "Firefox"));
    sources.push_back(
        std::make_unique<FirefoxPlaces>(path(QStringLiteral("missing.sqlite")), "Firefox (gone)"));
    sources.push_back(std::make_unique<LinkFolder>(path(QStringLiteral("nofolder")), "Favorites"));
    sources.push_back(std::make_unique<LinkFolder>(Data + QStringLiteral("/links"), "Links"));

    // Only the Links source survives. Each of the six others becomes one problem, in the order the
    // sources were added.
    const FavouriteTree tree = readFavourites(sources);
    ASSERT_EQ(tree.folders.size(), 1);
    EXPECT_EQ(tree.folders.first().title, QStringLiteral("Links"));
    ASSERT_EQ(tree.problems.size(), 6) << qPrintable(tree.problems.join(u'\n'));
    const char *names[] = { "Chrome", "Brave", "Edge", "Firefox", "Firefox (gone)", "Favorites" };
    for (int i = 0; i < 6; ++i) {
        // Each problem names its source and holds no line break, so it fits one line of a report.
        EXPECT_TRUE(tree.problems[i].startsWith(
            QStringLiteral("could not read ") + QLatin1String(names[i]) + u':'))
            << qPrintable(tree.problems[i]);
        EXPECT_FALSE(tree.problems[i].contains(u'\n')) << qPrintable(tree.problems[i]);
    }
}

// Sources are found by the files the browsers leave under home and config.
TEST_F(FavouritesTest, sourcesFoundInTheUsersFolders)
{
    const QString home = path(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    // Vivaldi has a Preferences file but no Bookmarks, so it must not be listed. A second Chromium
    // profile is named after its folder.
    const QStringList bookmarkFiles
        = { "/chromium/Default/Bookmarks", "/chromium/Profile 1/Bookmarks",
              "/BraveSoftware/Brave-Browser/Default/Bookmarks", "/vivaldi/Default/Preferences" };
    for (const QString &file : bookmarkFiles) {
        QDir().mkpath(QFileInfo(config + file).path());
        writeBytes(config + file, "{}");
    }
    const QString profile = home + QStringLiteral("/.mozilla/firefox/x1y2z3.default-release");
    QDir().mkpath(profile);
    // An empty places.sqlite is enough to list the profile; the name comes from the part of the
    // folder name after the first dot.
    writeBytes(profile + QStringLiteral("/places.sqlite"), "");
    // A folder without a places.sqlite, such as Crash Reports, is not taken for a profile.
    QDir().mkpath(home + QStringLiteral("/.mozilla/firefox/Crash Reports"));
    QDir().mkpath(home + QStringLiteral("/Favorites"));

    QStringList names;
    for (const auto &source : findFavouriteSources({ home, config }))
        names.append(source->name());
    EXPECT_EQ(names,
        (QStringList { "Chromium", "Chromium (Profile 1)", "Brave", "Firefox (default-release)",
            "Favorites" }));
    // With neither folder present, no source is found at all.
    EXPECT_TRUE(
        findFavouriteSources({ path(QStringLiteral("nobody")), path(QStringLiteral("none")) })
            .empty());
}

// Roots are matched by guid, not title. Known guids get the browser's captions, and an unknown
// root keeps its stored title and comes after them by position.
TEST_F(FavouritesTest, firefoxRootsShowTheBrowsersCaptionsWhateverTheirStoredTitle)
{
    // An older profile stores the internal names as the titles of its roots.
    const QString places = path(QStringLiteral("places.sqlite"));
    writePlaces(places,
        {
            { 1, 2, 0, 0, 0, "", "root________" },
            { 2, 2, 0, 1, 0, "menu", "menu________" },
            { 3, 2, 0, 1, 1, "toolbar", "toolbar_____" },
            { 4, 2, 0, 1, 2, "unfiled", "unfiled_____" },
            { 5, 2, 0, 1, 3, "My own", "custom______" },
            { 10, 1, 100, 2, 0, "In the menu", "a" },
            { 11, 1, 100, 3, 0, "On the toolbar", "b" },
            { 12, 1, 100, 4, 0, "Elsewhere", "c" },
            { 13, 1, 100, 5, 0, "In my own", "d" },
        },
        { { 100, "https://one.example/" } });
    QString error;
    const std::optional<QList<Favourite>> read
        = FirefoxPlaces(places, QStringLiteral("Firefox")).read(&error);
    ASSERT_TRUE(read.has_value()) << qPrintable(error);
    QStringList roots;
    for (const Favourite &root : *read)
        roots.append(root.title);
    EXPECT_EQ(roots,
        (QStringList { "Bookmarks Menu", "Bookmarks Toolbar", "Other Bookmarks", "My own" }));
}

TEST_F(FavouritesTest, aDatabaseErrorSaysEachReasonOnce)
{
    struct ErrorCase
    {
        const char *name;
        QSqlError error;
        QString reason;
    };
    // The two parts are joined with ": " only when both are set and differ. One set part, or two
    // equal parts, gives that text once.
    const ErrorCase cases[] = {
        { "the driver's message in both parts",
            QSqlError("Driver not loaded", "Driver not loaded", QSqlError::ConnectionError),
            "Driver not loaded" },
        { "only the driver's part", QSqlError("Unable to fetch row", QString()),
            "Unable to fetch row" },
        { "only the database's part", QSqlError(QString(), "file is not a database"),
            "file is not a database" },
        { "two different parts", QSqlError("Unable to execute statement", "no such table: x"),
            "Unable to execute statement: no such table: x" },
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlErrorReason(c.error), c.reason);
    }
}

// Every link leads back into a folder already listed, except home, whose real folder (the test
// folder) has not been visited yet.
TEST_F(FavouritesTest, linkFolderWithLinkLoopsListsEachRealFolderOnce)
{
    // top/again -> top/News, top/News/self -> News, top/News/up -> top, top/home -> the folder
    // that holds top, whose other folder has a link back to top.
    const QString top = path(QStringLiteral("top"));
    QDir().mkpath(top + QStringLiteral("/News"));
    QDir().mkpath(path(QStringLiteral("elsewhere")));
    writeBytes(top + QStringLiteral("/News/paper.url"),
        "[InternetShortcut]\r\nURL=https://news.example/\r\n");
    writeBytes(path(QStringLiteral("elsewhere/away.url")),
        "[InternetShortcut]\r\nURL=https://away.example/\r\n");
    writeBytes(path(QStringLiteral("elsewhere/big.bin")), QByteArray(1 << 20, '\0'));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/News"), top + QStringLiteral("/again")));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/News"), top + QStringLiteral("/News/self")));
    ASSERT_TRUE(QFile::link(top, top + QStringLiteral("/News/up")));
    ASSERT_TRUE(QFile::link(m_dir.path(), top + QStringLiteral("/home")));
    ASSERT_TRUE(QFile::link(top, path(QStringLiteral("elsewhere/back"))));

    QString error;
    // Through home only elsewhere is new, since top is already being read; back leads to top
    // again. big.bin is no link file and is left out. again, self and up repeat folders and are
    // dropped, and the .url suffix is not part of a title.
    EXPECT_EQ(describe(LinkFolder(top, QStringLiteral("Favorites")).read(&error)),
        (QStringList { "[home]", "  [elsewhere]", "    away -> https://away.example/", "[News]",
            "  paper -> https://news.example/" }));
}

TEST_F(FavouritesTest, everyFirefoxProfileOfEachProfilesIniAndThePlacesNotFound)
{
    const QString home = path(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config");
    const QString xdg = config + QStringLiteral("/mozilla/firefox");
    const QString outside = path(QStringLiteral("outside/work"));
    // empty.new has no places.sqlite, and outside/work lies outside the Firefox folder, reached
    // through an absolute path.
    for (const QString &folder : QStringList { xdg + QStringLiteral("/r4nd0m.default-release"),
             xdg + QStringLiteral("/empty.new"), outside })
        QDir().mkpath(folder);
    writeProfilePlaces(xdg + QStringLiteral("/r4nd0m.default-release/places.sqlite"));
    writeProfilePlaces(outside + QStringLiteral("/places.sqlite"));
    // The profiles are listed in the order of their sections in profiles.ini. Profile2 is skipped
    // without a problem, because its folder has no places.sqlite.
    writeBytes(xdg + QStringLiteral("/profiles.ini"),
        "[Install4F96D1932A9F858E]\nDefault=r4nd0m.default-release\n\n"
        "[Profile2]\nName=new\nIsRelative=1\nPath=empty.new\n\n"
        "[Profile1]\nName=work\nIsRelative=0\nPath="
            + outside.toUtf8()
            + "\n\n[Profile0]\nName=default-release\nIsRelative=1\n"
              "Path=r4nd0m.default-release\nDefault=1\n\n[General]\nStartWithLastProfile=1\n");

    const FavouriteTree tree = startReadingFavourites({ home, config }).result();
    QStringList folders;
    for (const Favourite &folder : tree.folders)
        folders.append(folder.title + u'/' + folder.children.value(0).title);
    EXPECT_EQ(folders,
        (QStringList {
            "Firefox (work)/Bookmarks Menu", "Firefox (default-release)/Bookmarks Menu" }));
    EXPECT_TRUE(tree.problems.isEmpty()) << qPrintable(tree.problems.join(u'\n'));
    QStringList notFound;
    for (const SourcePlace &place : tree.notFound)
        notFound.append(place.name);
    // Each known place that does not exist is reported once. The XDG Firefox folder was found, so
    // it does not appear.
    EXPECT_EQ(notFound,
        (QStringList { "Chromium", "Chrome", "Chrome Beta", "Brave", "Vivaldi", "Edge",
            "Firefox (~/.mozilla/firefox)", "Firefox (~/snap/firefox/common/.mozilla/firefox)",
            "~/Favorites" }));
    // Entry 6 is the classic Firefox folder, given as a full path under the home passed in.
    EXPECT_EQ(tree.notFound.value(6).path, home + QStringLiteral("/.mozilla/firefox"));
}

TEST_F(FavouritesTest, addressesThatRunCode)
{
    struct AddressCase
    {
        const char *address;
        bool script;
        bool data;
        const char *field;
    };
    // Leading spaces are dropped from the field, and tabs, carriage returns and line feeds inside
    // it are removed. After that, "java\tscript:" and " D\nATA:" are recognised too. Every data
    // address also counts as a script address, but "javascript:" in a query string does not.
    const AddressCase cases[] = {
        { "https://tessaly.example/a b", false, false, "https://tessaly.example/a b" },
        { "javascript:alert(1)", true, false, "javascript:alert(1)" },
        { "  JavaScript:void(0)", true, false, "JavaScript:void(0)" },
        { "java\tscript:alert(1)", true, false, "javascript:alert(1)" },
        { "data:text/html,<script>x</script>", true, true, "data:text/html,<script>x</script>" },
        { " D\nATA:image/png;base64,AAAA", true, true, "DATA:image/png;base64,AAAA" },
        { "VBScript:msgbox", true, false, "VBScript:msgbox" },
        { "page.html?next=javascript:x", false, false, "page.html?next=javascript:x" },
        { "https://a.example/\r\n<b>", false, false, "https://a.example/<b>" },
        { "", false, false, "" },
    };
    for (const AddressCase &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isScriptAddress(QString::fromUtf8(c.address)), c.script);
        EXPECT_EQ(isDataAddress(QString::fromUtf8(c.address)), c.data);
        EXPECT_EQ(linkFieldText(QString::fromUtf8(c.address)), QString::fromUtf8(c.field));
    }
}

TEST_F(FavouritesTest, firefoxBookmarksStillInTheWriteAheadLogAreRead)
{
    const QString places = path(QStringLiteral("places.sqlite"));
    writeProfilePlaces(places);
    {
        // A running browser: its last bookmark is only in places.sqlite-wal, the file is busy.
        QSqlDatabase browser
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("browser"));
        browser.setDatabaseName(places);
        ASSERT_TRUE(browser.open());
        QSqlQuery query(browser);
        // WAL mode with automatic checkpoints off keeps the new rows only in places.sqlite-wal.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        ASSERT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO moz_places (id, url) VALUES (105, 'https://new.example/')")));
        ASSERT_TRUE(query.exec(QStringLiteral(
            "INSERT INTO moz_bookmarks VALUES (19, 1, 105, 5, 2, 'Just added', 'j')")));
        ASSERT_TRUE(QFile::exists(places + QStringLiteral("-wal")));
        // The exclusive transaction keeps the database busy while the reader runs, as a running
        // browser does.
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        QString error;
        const QStringList lines
            = describe(FirefoxPlaces(places, QStringLiteral("Firefox")).read(&error));
        // The new bookmark's parent is root 5, so it appears one level in, under Other Bookmarks.
        EXPECT_TRUE(lines.contains(QStringLiteral("  Just added -> https://new.example/")))
            << qPrintable(error) << qPrintable(lines.join(u'\n'));
        query.exec(QStringLiteral("ROLLBACK"));
    }
    // Removed after the scope, once the connection and its query are destroyed.
    QSqlDatabase::removeDatabase(QStringLiteral("browser"));
}

} // namespace
