// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/roundedgroupbox.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace tessaly {

class ButtonListView;
class DialogService;
class ProjectDocument;

// The edit group (`GBMidden`) of the button list (`ButtonText`, on the first upper tab):
// loading a row into the fields, replace, add, delete and moving rows by dragging.
class ButtonListEditor final : public RoundedGroupBox
{
    Q_OBJECT

public:
    // The list is a page of the upper tabs; the editor shows the document's rows in it and
    // decides what its clicks, keys and drops do.
    ButtonListEditor(ProjectDocument *document, DialogService *dialogs, ButtonListView *list,
        QWidget *parent = nullptr);

    int SelectedIndex() const { return m_selectedIndex; }

    // The list font, shared by the caption field.
    void setListFont(const QFont &font);
    // `BtnPlusMin` sits here, but the window rearranges itself on its click.
    void showEnlarged(bool enlarged);

    QLineEdit *linkEdit() const { return m_link; }
    // Places a small tool button to the right of the link field.
    void addLinkTool(QWidget *tool);
    // Shows the two level commands as small buttons beside `BtnPlusMin`.
    void addLevelTools(QAction *makeMenuButton, QAction *makeSubButton);

    // Clears the rows from code and empties the edit fields (closing a project, presets).
    void clearFields();

    void ButtonTextClick();
    void ButtonTextKeyUp(int key);
    void BtnReplaceClick();
    void BtnAddClick();
    void BtnDeleteClick();
    // Whether a drag from `source` may be dropped on the list.
    bool ButtonTextDragOver(QObject *source);
    // A drop from `source` on `targetRow` (-1: below the last row).
    void ButtonTextDragDrop(QObject *source, int targetRow);
    // "Move Up" (-1) and "Move Down" (+1): the selected row one place, moved as a drag moves
    // it (a menu button with its sub-buttons past the next menu button's); the moved row stays
    // selected for the next move.
    void MoveSelectedRow(int offset);
    // "Make Sub-button" and "Make Menu Button": the selected rows' level; what cannot be done
    // is told in the status bar.
    void MakeSubButton();
    void MakeMenuButton();

Q_SIGNALS:
    void plusMinClicked();
    void statusMessage(const QString &text);

private:
    void layOutFields();
    void orderTabStops();
    void setSelectedIndex(int index);
    void setSelectedLevel(int level);
    void showSelectedRow();
    void loadRow(int index);
    void enableRowCommands();

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    ButtonListView *m_list;
    QLineEdit *m_caption;
    QLineEdit *m_link;
    QHBoxLayout *m_linkRow;
    QComboBox *m_target;
    QPushButton *m_replace;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_plusMin;
    QHBoxLayout *m_plusMinRow;
    // The buttons other areas put beside the link field and before BtnPlusMin.
    QList<QWidget *> m_linkTools;
    QList<QWidget *> m_levelTools;
    int m_selectedIndex = -1;
};

} // namespace tessaly
