#pragma once

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessaly {

class ButtonListView;
class DialogService;
class ProjectDocument;

// The button list (`ButtonText`, on the first upper tab) with its edit group (`GBMidden`):
// loading a row into the fields, replace, add, delete and moving rows by dragging.
class ButtonListEditor final : public QObject
{
    Q_OBJECT

public:
    ButtonListEditor(ProjectDocument *document, DialogService *dialogs, QObject *parent = nullptr);

    ButtonListView *listView() const { return m_list; }
    // The edit group; the window places it. `BtnPlusMin` sits in it, but the window owns its
    // handler because it rearranges the window.
    QGroupBox *editGroup() const { return m_group; }
    QPushButton *plusMinButton() const { return m_plusMin; }

    int SelectedIndex() const { return m_selectedIndex; }

    // The list font, shared by the caption field.
    void setListFont(const QFont &font);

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

private:
    void buildEditGroup();
    void setSelectedIndex(int index);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    ButtonListView *m_list;
    QGroupBox *m_group = nullptr;
    QLineEdit *m_caption = nullptr;
    QLineEdit *m_link = nullptr;
    QComboBox *m_target = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_plusMin = nullptr;
    int m_selectedIndex = -1;
};

} // namespace tessaly
