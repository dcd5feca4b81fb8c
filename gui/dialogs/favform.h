#pragma once

#include "favourites/favourites.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace tessaly {

class DialogService;

// "Favorites": the user's bookmarks, one folder per browser profile or link folder. A
// double-click enters a folder or takes a link's address; "Level Up" goes back out.
class FavForm final : public QDialog
{
    Q_OBJECT

public:
    FavForm(FavouriteTree tree, DialogService *dialogs, QWidget *parent = nullptr);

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
    const QList<Favourite> &currentEntries() const;
    void showEntries();

    FavouriteTree m_tree;
    DialogService *m_dialogs;
    QList<int> m_path; // row of each folder entered
    QLabel *m_folder; // where in the folders the list is
    QListWidget *m_list;
    QString m_chosenAddress;
};

} // namespace tessaly
