// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "favourites/favourites.h"

class QSqlError;

namespace tessaly {

// The "places.sqlite" database of a Firefox profile: its bookmarks menu, toolbar and other
// folders. The browser keeps the file locked while it runs, so it is read from a temporary
// copy, opened read-only.
class FirefoxPlaces final : public FavouriteSource
{
public:
    using FavouriteSource::FavouriteSource;

    std::optional<QList<Favourite>> read(QString *error) const override;
};

// The reason of a database error, each part once: Qt's own text repeats a driver's message
// that the driver gives as both its parts ("Driver not loaded Driver not loaded").
QString sqlErrorReason(const QSqlError &error);

} // namespace tessaly
