// SPDX-License-Identifier: GPL-3.0-or-later
#include "favourites.h"

#include "favourites/chromiumbookmarks.h"
#include "favourites/firefoxplaces.h"
#include "favourites/linkfolder.h"
#include "projectfiles/inifile.h"
#include "support/linkscheme.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>

#include <memory>

namespace tessaly {

namespace {

struct ChromiumBrowser
{
    const char *folder; // below the config folder
    const char *name;
};

// Each folder is searched below the config folder, and the name becomes the source's name and the
// label of its not-found entry.
const ChromiumBrowser ChromiumFamily[] = {
    { "chromium", "Chromium" },
    { "google-chrome", "Chrome" },
    { "google-chrome-beta", "Chrome Beta" },
    { "BraveSoftware/Brave-Browser", "Brave" },
    { "vivaldi", "Vivaldi" },
    { "microsoft-edge", "Edge" },
};

// Sorted by name. A folder that does not exist gives an empty list.
QStringList subfolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The path with the home folder written as "~", as a user reads it.
QString shortPath(const QString &path, const QString &home)
{
    // Requiring "/" after home keeps home "/home/a" from matching "/home/ab". For example,
    // "/home/a/Favorites" becomes "~/Favorites". With an empty home nothing is shortened.
    const bool inHome = !home.isEmpty() && (path == home || path.startsWith(home + u'/'));
    return inHome ? u'~' + path.mid(home.size()) : path;
}

// Collects sources in the order the add functions run. Each of those functions records the place
// it searched as not found when it added no source.
class SourceSearch
{
public:
    SourceSearch(const FavouriteLocations &locations, QList<SourcePlace> *notFound)
        : m_locations(locations)
        , m_notFound(notFound)
    {
    }

    void addChromiumProfiles();
    void addFirefoxProfiles();
    void addLinkFolder();

    FavouriteSources sources;

private:
    // Compares the count of sources with the count before the search, so it must run after that
    // search. A null list skips the recording.
    void lookedIn(const QString &name, const QString &path, std::size_t sourcesBefore)
    {
        if (m_notFound && sources.size() == sourcesBefore)
            m_notFound->append({ name, path });
    }
    void addFirefoxProfile(const QString &profileFolder, const QString &profileName);

    // Kept by reference: the search is local to findFavouriteSources and does not outlive the
    // caller's locations.
    const FavouriteLocations &m_locations;
    QList<SourcePlace> *m_notFound;
};

void SourceSearch::addChromiumProfiles()
{
    for (const ChromiumBrowser &browser : ChromiumFamily) {
        const std::size_t before = sources.size();
        const QString folder = m_locations.configHome + u'/' + QLatin1String(browser.folder);
        const QString browserName = QLatin1String(browser.name);
        // Each subfolder that holds a "Bookmarks" file is one profile. "Default" takes the browser
        // name alone, and "Profile 1" becomes, for example, "Chrome (Profile 1)".
        for (const QString &profile : subfolders(folder)) {
            const QString file = folder + u'/' + profile + QStringLiteral("/Bookmarks");
            if (!QFileInfo(file).isFile())
                continue;
            const QString name = profile == u"Default"
                ? browserName
                : browserName + QStringLiteral(" (") + profile + u')';
            sources.push_back(std::make_unique<ChromiumBookmarks>(file, name));
        }
        // Records one not-found entry per browser, with the unshortened folder path.
        lookedIn(browserName, folder, before);
    }
}

void SourceSearch::addFirefoxProfile(const QString &profileFolder, const QString &profileName)
{
    const QString file = profileFolder + QStringLiteral("/places.sqlite");
    if (QFileInfo(file).isFile())
        sources.push_back(std::make_unique<FirefoxPlaces>(
            file, QStringLiteral("Firefox (") + profileName + u')'));
}

// Firefox names the profiles in profiles.ini; without that file every profile folder counts.
void SourceSearch::addFirefoxProfiles()
{
    const QString &home = m_locations.home;
    // Each of the three places is searched on its own and gets its own not-found entry.
    const QString places[] = { home + QStringLiteral("/.mozilla/firefox"),
        m_locations.configHome + QStringLiteral("/mozilla/firefox"),
        home + QStringLiteral("/snap/firefox/common/.mozilla/firefox") };
    for (const QString &place : places) {
        const std::size_t before = sources.size();
        // A new IniFile for each place, so sections from one place's profiles.ini never carry over
        // into the next.
        IniFile profiles(IniFile::Encoding::Utf8);
        if (profiles.load(place + QStringLiteral("/profiles.ini"))) {
            for (const QString &section : profiles.sectionNames()) {
                const QString path = profiles.readText(section, u"Path", QString());
                // Only sections whose name starts with "Profile" (any letter case) and that have a
                // Path describe a profile.
                if (!section.startsWith(u"Profile", Qt::CaseInsensitive) || path.isEmpty())
                    continue;
                // A missing IsRelative counts as relative; only "0" marks the path as absolute.
                const bool relative
                    = profiles.readText(section, u"IsRelative", QStringLiteral("1")) != u"0";
                const QString folder = relative ? place + u'/' + path : path;
                // Without a Name, the last component of the folder's path is used.
                addFirefoxProfile(
                    folder, profiles.readText(section, u"Name", QFileInfo(folder).fileName()));
            }
        } else {
            // Profile folders are named "<random>.<name>"; the user knows the name.
            for (const QString &profile : subfolders(place))
                addFirefoxProfile(place + u'/' + profile,
                    profile.section(u'.', 1).isEmpty() ? profile : profile.section(u'.', 1));
        }
        lookedIn(QStringLiteral("Firefox (") + shortPath(place, home) + u')', place, before);
    }
}

void SourceSearch::addLinkFolder()
{
    const QString links = m_locations.home + QStringLiteral("/Favorites");
    const std::size_t before = sources.size();
    if (QFileInfo(links).isDir())
        sources.push_back(std::make_unique<LinkFolder>(links, QStringLiteral("Favorites")));
    lookedIn(shortPath(links, m_locations.home), links, before);
}

} // namespace

FavouriteLocations FavouriteLocations::ofUser()
{
    return { QDir::homePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) };
}

FavouriteSources findFavouriteSources(
    const FavouriteLocations &locations, QList<SourcePlace> *notFound)
{
    // The order of these calls sets the order of the top folders in the tree: Chromium-family
    // browsers, then Firefox, then the link folder.
    SourceSearch search(locations, notFound);
    search.addChromiumProfiles();
    search.addFirefoxProfiles();
    search.addLinkFolder();
    return std::move(search.sources);
}

FavouriteTree readFavourites(const FavouriteSources &sources)
{
    FavouriteTree tree;
    // A source that fails adds one problem line and the others are still read. Each source that
    // succeeds becomes a top folder named after it.
    for (const auto &source : sources) {
        QString error;
        std::optional<QList<Favourite>> entries = source->read(&error);
        if (!entries) {
            tree.problems.append(
                QStringLiteral("could not read ") + source->name() + QStringLiteral(": ") + error);
            continue;
        }
        tree.folders.append(Favourite::folder(source->name(), std::move(*entries)));
    }
    return tree;
}

FavouriteTree readUserFavourites(const FavouriteLocations &locations)
{
    QList<SourcePlace> notFound;
    // notFound is filled while the sources are found, before any of them is read.
    FavouriteTree tree = readFavourites(findFavouriteSources(locations, &notFound));
    tree.notFound = std::move(notFound);
    return tree;
}

QFuture<FavouriteTree> startReadingFavourites(const FavouriteLocations &locations)
{
    // The promise is shared so the pooled task can keep it alive after this function returns.
    // locations is captured by value, so the caller's object may go away. start() runs before the
    // future is handed out, so it reads as started at once.
    auto promise = std::make_shared<QPromise<FavouriteTree>>();
    promise->start();
    QFuture<FavouriteTree> future = promise->future();
    QThreadPool::globalInstance()->start([promise, locations] {
        promise->addResult(readUserFavourites(locations));
        promise->finish();
    });
    return future;
}

bool isScriptAddress(const QString &address)
{
    const QString scheme = linkScheme(address);
    return scheme == u"javascript" || scheme == u"data" || scheme == u"vbscript";
}

bool isDataAddress(const QString &address) { return linkScheme(address) == u"data"; }

QString linkFieldText(const QString &address)
{
    QString text;
    for (const QChar c : address) {
        if (c.category() != QChar::Other_Control)
            text.append(c);
    }
    return text.trimmed();
}

} // namespace tessaly
