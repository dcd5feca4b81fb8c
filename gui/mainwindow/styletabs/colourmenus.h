// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace tessaly {

class ColourComboBox;
class DialogService;

// The context menus of the colour boxes, `PopupMenuCopyCSS` for the boxes that name their
// colours and `PopupMenuCopy` for the swatch-only ones: copy the colour's HTML text, paste one,
// or choose a custom colour. They act on the box last pressed, or the one they were opened on
// from the keyboard. The boxes' colour dialog and the menus' messages go through `dialogs`.
class ColourMenus final : public QObject
{
    Q_OBJECT

public:
    // The menus are children of `parent`.
    ColourMenus(DialogService *dialogs, QWidget *parent);

    // Opens the box's menu on its context-menu request and makes it the target when pressed;
    // the box's custom entry and the menu's custom colour ask through the colour dialog.
    void attach(ColourComboBox *box);

    QMenu *menu(bool css) const { return css ? m_popupMenuCopyCss : m_popupMenuCopy; }
    // Null until a box was pressed.
    ColourComboBox *target() const { return m_target; }

    void CopytoClipboard();
    void PastefromClipboard();
    void CustomColor();

Q_SIGNALS:
    // The user changed the box's colour through a menu; also sent when nothing was pasted or the
    // dialog was cancelled, as each still counts as a change.
    void colourChanged(tessaly::ColourComboBox *box);

private:
    QMenu *makeMenu(QWidget *parent, const QString &name, const QString &actionSuffix);

    DialogService *m_dialogs;
    QMenu *m_popupMenuCopy;
    QMenu *m_popupMenuCopyCss;
    ColourComboBox *m_target = nullptr;
};

} // namespace tessaly
