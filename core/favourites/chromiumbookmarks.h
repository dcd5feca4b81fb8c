// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "favourites/favourites.h"

namespace tessaly {

// The "Bookmarks" JSON file of a Chromium-family browser profile (Chromium, Chrome, Brave,
// Vivaldi, Edge): its bookmark bar and other folders, each a folder.
class ChromiumBookmarks final : public FavouriteSource
{
public:
    using FavouriteSource::FavouriteSource;

    std::optional<QList<Favourite>> read(QString *error) const override;
};

} // namespace tessaly
