#include "favourites.h"

#include "favourites/chromiumbookmarks.h"
#include "favourites/firefoxplaces.h"
#include "favourites/linkfolder.h"
#include "support/linkscheme.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

struct ChromiumBrowser
{
    const char *folder; // below the config folder
    const char *name;
};

const ChromiumBrowser ChromiumFamily[] = {
    { "chromium", "Chromium" },
    { "google-chrome", "Chrome" },
    { "google-chrome-beta", "Chrome Beta" },
    { "BraveSoftware/Brave-Browser", "Brave" },
    { "vivaldi", "Vivaldi" },
    { "microsoft-edge", "Edge" },
};

QStringList subfolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void addChromiumProfiles(const QString &configHome, FavouriteSources &sources)
{
    for (const ChromiumBrowser &browser : ChromiumFamily) {
        const QString folder = configHome + u'/' + QLatin1String(browser.folder);
        for (const QString &profile : subfolders(folder)) {
            const QString file = folder + u'/' + profile + QStringLiteral("/Bookmarks");
            if (!QFileInfo(file).isFile())
                continue;
            const QString browserName = QLatin1String(browser.name);
            const QString name = profile == u"Default"
                ? browserName
                : browserName + QStringLiteral(" (") + profile + u')';
            sources.push_back(std::make_unique<ChromiumBookmarks>(file, name));
        }
    }
}

void addFirefoxProfiles(const QString &home, FavouriteSources &sources)
{
    const QString folders[] = { home + QStringLiteral("/.mozilla/firefox"),
        home + QStringLiteral("/snap/firefox/common/.mozilla/firefox") };
    for (const QString &folder : folders) {
        for (const QString &profile : subfolders(folder)) {
            const QString file = folder + u'/' + profile + QStringLiteral("/places.sqlite");
            if (!QFileInfo(file).isFile())
                continue;
            // Profile folders are named "<random>.<name>"; the user knows the name.
            const QString shown
                = profile.section(u'.', 1).isEmpty() ? profile : profile.section(u'.', 1);
            sources.push_back(
                std::make_unique<FirefoxPlaces>(file, QStringLiteral("Firefox (") + shown + u')'));
        }
    }
}

} // namespace

FavouriteLocations FavouriteLocations::ofUser()
{
    return { QDir::homePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) };
}

FavouriteSources findFavouriteSources(const FavouriteLocations &locations)
{
    FavouriteSources sources;
    addChromiumProfiles(locations.configHome, sources);
    addFirefoxProfiles(locations.home, sources);
    const QString links = locations.home + QStringLiteral("/Favorites");
    if (QFileInfo(links).isDir())
        sources.push_back(std::make_unique<LinkFolder>(links, QStringLiteral("Favorites")));
    return sources;
}

FavouriteTree readFavourites(const FavouriteSources &sources)
{
    FavouriteTree tree;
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

bool isScriptAddress(const QString &address)
{
    const QString scheme = linkScheme(address);
    return scheme == u"javascript" || scheme == u"data" || scheme == u"vbscript";
}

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
