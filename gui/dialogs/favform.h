// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "favourites/favourites.h"

#include <QDialog>
#include <QFuture>

class QLabel;
class QListWidget;
template <typename T> class QFutureWatcher;

namespace tessaly {

class DialogService;

// "Favorites": the user's bookmarks, one folder per browser profile or link folder. A
// double-click enters a folder or takes a link's address; "Level Up" goes back out.
class FavForm final : public QDialog
{
    Q_OBJECT

public:
    FavForm(FavouriteTree tree, DialogService *dialogs, QWidget *parent = nullptr);
    // Shows the wait cursor until the reading ends, then its favourites. The dialog can be
    // closed while the reading goes on; what it reads then is dropped.
    FavForm(QFuture<FavouriteTree> reading, DialogService *dialogs, QWidget *parent = nullptr);

    bool isReading() const { return m_reading != nullptr; }

    // The address taken over; empty until a link was chosen.
    const QString &chosenAddress() const { return m_chosenAddress; }
    // The titles of the folders entered, outermost first; empty at the top.
    QStringList currentPath() const;

    // Enters the folder or takes the link of the row.
    void FavoritesListView1DoubleClick(int row);
    // Takes the address and closes the dialog; an address that would run code is taken only
    // when the user confirms.
    void FavoritesListView1URLSelected(const Favourite &link);
    void BtnlevelUpClick();

private:
    FavForm(DialogService *dialogs, QWidget *parent);

    void showTree(FavouriteTree tree);
    void readingFinished();
    const QList<Favourite> &currentEntries() const;
    void showEntries();

    FavouriteTree m_tree;
    DialogService *m_dialogs;
    QList<int> m_path; // row of each folder entered
    QLabel *m_folder; // where in the folders the list is
    QListWidget *m_list;
    QLabel *m_problems;
    QLabel *m_notFound;
    QFutureWatcher<FavouriteTree> *m_reading = nullptr; // while the favourites are read
    QString m_chosenAddress;
};

} // namespace tessaly
