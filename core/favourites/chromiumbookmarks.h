#pragma once

#include "favourites/favourites.h"

namespace tessaly {

// The "Bookmarks" JSON file of a Chromium-family browser profile (Chromium, Chrome, Brave,
// Vivaldi, Edge): its bookmark bar and other folders, each a folder.
class ChromiumBookmarks final : public FavouriteSource
{
public:
    ChromiumBookmarks(const QString &path, const QString &name)
        : m_path(path)
        , m_name(name)
    {
    }

    QString name() const override { return m_name; }
    std::optional<QList<Favourite>> read(QString *error) const override;

private:
    QString m_path;
    QString m_name;
};

} // namespace tessaly
