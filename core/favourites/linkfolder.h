// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "favourites/favourites.h"

namespace tessaly {

// A folder of link files: Internet shortcuts (".url") and desktop entries of the link type
// (".desktop"). Its subfolders are folders.
class LinkFolder final : public FavouriteSource
{
public:
    using FavouriteSource::FavouriteSource;

    std::optional<QList<Favourite>> read(QString *error) const override;
};

} // namespace tessaly
