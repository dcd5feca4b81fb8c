// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

// One entry of the user's bookmarks: a folder with its entries, or a link to an address.
struct Favourite
{
    QString title;
    QString address; // empty for a folder
    QList<Favourite> children;
    bool isFolder = false;

    static Favourite folder(const QString &title, QList<Favourite> children = {})
    {
        return { title, QString(), std::move(children), true };
    }
    static Favourite link(const QString &title, const QString &address)
    {
        return { title, address, {}, false };
    }

    bool operator==(const Favourite &) const = default;
};

// One place that holds bookmarks: a browser profile's file or a folder of link files.
class FavouriteSource
{
public:
    FavouriteSource(const QString &path, const QString &name)
        : m_path(path)
        , m_name(name)
    {
    }
    virtual ~FavouriteSource() = default;

    const QString &path() const { return m_path; }
    // The caption of the source's top-level folder.
    const QString &name() const { return m_name; }
    // The folders and links of the source; nullopt, with the reason in `error`, when it cannot be
    // read.
    virtual std::optional<QList<Favourite>> read(QString *error) const = 0;

private:
    QString m_path;
    QString m_name;
};

using FavouriteSources = std::vector<std::unique_ptr<FavouriteSource>>;

// Where the user's browsers keep their profiles.
struct FavouriteLocations
{
    QString home;
    QString configHome; // normally home + "/.config"

    // The running user's folders.
    static FavouriteLocations ofUser();
};

// Where one kind of source is looked for: a browser's profile folder or the link folder.
struct SourcePlace
{
    QString name; // "Chrome", "Firefox (~/.config/mozilla/firefox)", "~/Favorites"
    QString path;

    bool operator==(const SourcePlace &) const = default;
};

// Every browser profile and link folder found under the locations: the Chromium family's
// "Bookmarks" files, the "places.sqlite" of every Firefox profile that a "profiles.ini" lists
// (in ~/.mozilla/firefox, the configuration folder's mozilla/firefox and the snap's folder) and
// the folder "Favorites" in the home folder. The places where nothing was found go to
// `notFound`.
FavouriteSources findFavouriteSources(
    const FavouriteLocations &locations, QList<SourcePlace> *notFound = nullptr);

struct FavouriteTree
{
    QList<Favourite> folders; // one top-level folder per source that could be read
    QStringList problems; // one line per source that could not: "could not read …"
    QList<SourcePlace> notFound; // the places looked in where no source was
};

FavouriteTree readFavourites(const FavouriteSources &sources);
// Finds the user's sources and reads them.
FavouriteTree readUserFavourites(const FavouriteLocations &locations);
// readUserFavourites() on a thread of the global thread pool, so a slow or large source never
// holds up the caller. The caller may drop the future at any time.
QFuture<FavouriteTree> startReadingFavourites(const FavouriteLocations &locations);

// Whether opening the address runs code instead of showing a page (javascript:, data: and
// vbscript: addresses, however a browser would still read them: any letter case, blanks and
// control characters anywhere in the scheme).
bool isScriptAddress(const QString &address);
// Whether the address is a data: address, which holds its content itself; the scheme is read as
// isScriptAddress() reads it.
bool isDataAddress(const QString &address);
// The address as the text of a one-line link field: its line breaks and other control
// characters removed, outer blanks trimmed.
QString linkFieldText(const QString &address);

} // namespace tessaly
