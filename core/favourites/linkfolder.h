#pragma once

#include "favourites/favourites.h"

namespace tessaly {

// A folder of link files: Internet shortcuts (".url") and desktop entries of the link type
// (".desktop"). Its subfolders are folders.
class LinkFolder final : public FavouriteSource
{
public:
    LinkFolder(const QString &path, const QString &name)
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
