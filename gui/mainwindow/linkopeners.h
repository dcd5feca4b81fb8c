// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "favourites/favourites.h"

#include <QObject>

class QLineEdit;
class QToolButton;
class QWidget;

namespace tessaly {

class DialogService;
class SettingsFile;

// The two small buttons beside the link field: "Open link" fills it with the name of a local
// page, "Open favs" with the address of one of the user's bookmarks. Neither changes the
// project by itself.
class LinkOpeners final : public QObject
{
    Q_OBJECT

public:
    LinkOpeners(
        QLineEdit *editLink, SettingsFile *settings, DialogService *dialogs, QWidget *window);

    QToolButton *openLinkButton() const { return m_openLink; }
    QToolButton *openFavsButton() const { return m_openFavs; }
    // Where the favourites are looked for; the user's own folders unless a test says otherwise.
    void setFavouriteLocations(const FavouriteLocations &locations) { m_locations = locations; }

    void BtnOpenLinkClick();
    void RbButton1Click();

private:
    QLineEdit *m_link;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QWidget *m_window;
    QToolButton *m_openLink;
    QToolButton *m_openFavs;
    FavouriteLocations m_locations;
};

} // namespace tessaly
