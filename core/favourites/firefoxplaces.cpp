// SPDX-License-Identifier: GPL-3.0-or-later
#include "firefoxplaces.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace tessaly {

namespace {

// Entry kinds of moz_bookmarks.
constexpr int BookmarkType = 1;
constexpr int FolderType = 2;
// A damaged database may make a folder its own ancestor.
constexpr int DeepestFolder = 64;

// One row of moz_bookmarks with its place's address; the LEFT JOIN leaves url empty for folders
// and for entries without a place.
struct Row
{
    qint64 id;
    int type;
    QString title;
    QString url;
    QString guid;
};

// The built-in roots: newer profiles give them no title, older ones the internal names "menu",
// "toolbar", "unfiled" and "mobile"; either way the user knows them by the browser's captions.
const QHash<QString, QString> &rootTitles()
{
    // Built once on first use; a function-local static is initialised thread-safely, and sources
    // may be read on pool threads.
    static const QHash<QString, QString> titles {
        { QStringLiteral("menu________"), QStringLiteral("Bookmarks Menu") },
        { QStringLiteral("toolbar_____"), QStringLiteral("Bookmarks Toolbar") },
        { QStringLiteral("unfiled_____"), QStringLiteral("Other Bookmarks") },
        { QStringLiteral("mobile______"), QStringLiteral("Mobile Bookmarks") },
    };
    return titles;
}

// roots() leaves out the root with this guid, so tag folders never become top-level folders.
const QString TagsRoot = QStringLiteral("tags________");

class PlacesTree
{
public:
    // Rows keep the order they are added in, and readDatabase adds them sorted by parent and
    // position.
    void add(qint64 parent, Row row) { m_children[parent].append(std::move(row)); }

    QList<Favourite> roots() const
    {
        QList<Favourite> folders;
        // The root of everything is the one entry whose parent is 0.
        const QList<Row> top = m_children.value(0);
        if (top.isEmpty())
            return folders;
        // Only the first row whose parent is 0 counts as the root; its children are the built-in
        // roots.
        for (const Row &root : m_children.value(top.first().id)) {
            if (root.type != FolderType || root.guid == TagsRoot)
                continue;
            // A known guid wins over the stored title: "toolbar_____" titled "toolbar" becomes
            // "Bookmarks Toolbar"; an unknown root without a title is named by its guid.
            const QString title
                = rootTitles().value(root.guid, root.title.isEmpty() ? root.guid : root.title);
            QList<Favourite> entries = children(root.id, 1);
            if (!entries.isEmpty())
                folders.append(Favourite::folder(title, std::move(entries)));
        }
        return folders;
    }

private:
    QList<Favourite> children(qint64 folder, int depth) const
    {
        QList<Favourite> entries;
        // A folder cycle is cut here: the folder at depth DeepestFolder gets no entries instead of
        // recursing forever.
        if (depth > DeepestFolder)
            return entries;
        for (const Row &row : m_children.value(folder)) {
            // Bookmarks without an address and rows of any other type are dropped; a link without
            // a title is named by its address.
            if (row.type == BookmarkType && !row.url.isEmpty())
                entries.append(Favourite::link(row.title.isEmpty() ? row.url : row.title, row.url));
            else if (row.type == FolderType)
                entries.append(Favourite::folder(row.title, children(row.id, depth + 1)));
        }
        return entries;
    }

    QHash<qint64, QList<Row>> m_children;
};

} // namespace

// Both parts are trimmed and equal ones collapse. Example: driver "Unable to open database",
// database "file is not a database" gives "Unable to open database: file is not a database".
QString sqlErrorReason(const QSqlError &error)
{
    const QString driver = error.driverText().trimmed();
    const QString database = error.databaseText().trimmed();
    if (database.isEmpty() || database == driver)
        return driver;
    if (driver.isEmpty())
        return database;
    return driver + QStringLiteral(": ") + database;
}

namespace {

std::optional<QList<Favourite>> readDatabase(const QString &path, QString *error)
{
    // Qt's named connections are process-wide, so each call takes a fresh name (tessaly-places-0,
    // -1, …) and parallel reads never share one.
    static QAtomicInt connections;
    const QString connection
        = QStringLiteral("tessaly-places-%1").arg(connections.fetchAndAddRelaxed(1));
    std::optional<QList<Favourite>> result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(database);
        // The query runs only once the database has opened.
        const bool read = database.open()
            && query.exec(QStringLiteral(
                "SELECT b.id, b.parent, b.type, b.title, p.url, b.guid FROM moz_bookmarks b "
                "LEFT JOIN moz_places p ON b.fk = p.id ORDER BY b.parent, b.position"));
        if (read) {
            PlacesTree tree;
            while (query.next()) {
                // Columns in SELECT order: id, parent, type, title, url, guid; a NULL url becomes
                // an empty string.
                tree.add(query.value(1).toLongLong(),
                    { query.value(0).toLongLong(), query.value(2).toInt(),
                        query.value(3).toString(), query.value(4).toString(),
                        query.value(5).toString() });
            }
            result = tree.roots();
        } else {
            *error = sqlErrorReason(database.isOpen() ? query.lastError() : database.lastError());
        }
        // removeDatabase expects no query or handle still on the connection, so both are released
        // first and the block ends the handle's life.
        query = QSqlQuery();
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

std::optional<QList<Favourite>> FirefoxPlaces::read(QString *error) const
{
    // The temporary folder and its copies are deleted when read returns, after readDatabase has
    // closed them.
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("places.sqlite"));
    QFile original(path());
    if (!copyFolder.isValid() || !original.copy(copy)) {
        *error = original.errorString();
        return std::nullopt;
    }
    // Recent changes of a running browser are still in the write-ahead log.
    const QString log = path() + QStringLiteral("-wal");
    // SQLite looks for the log beside the copy under its name plus "-wal"; if that copy fails, the
    // database is read without the latest changes.
    if (QFile::exists(log))
        QFile::copy(log, copy + QStringLiteral("-wal"));
    return readDatabase(copy, error);
}

} // namespace tessaly
