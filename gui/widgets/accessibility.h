// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QMenu;
class QString;
class QWidget;

namespace tessaly {

// Gives every combo box of the program an accessible interface that names it after its label.
// Qt's own interface names a combo box on Linux by its current entry, so a screen reader says
// "Red" where the box is "Font Color:"; this one takes the box's accessible name, else its
// label's text, and keeps the entry as the value (the entry's Qt::AccessibleTextRole where it
// has one). Installing it again changes nothing; boxes whose interface was asked for before
// keep Qt's.
void installAccessibleComboBoxes();

// Makes `label` the label of `control`, which assistive tools then name after it. The text field
// of an editable combo box is named after it too.
void setLabelFor(QLabel *label, QWidget *control);

// Tells assistive tools that the text of `label`, a line that changes by itself, is new; they
// read its plain text (`spoken`) rather than its markup.
void announceChange(QLabel *label, const QString &spoken);

// `text` (a browser's or a file's name, a caption of its own) as the text of a new item of
// `menu`: its first letter or digit that no item of the menu has as its mnemonic becomes the
// item's mnemonic, and an '&' in it is shown as it is.
QString withFreeMnemonic(const QString &text, const QMenu *menu);

// Frames a view that has the keyboard focus (the button list, a code view), whose own sign of the
// focus (a caret, a dotted cell) is easily missed. Called at the end of its viewport's painting.
void paintFocusFrame(QWidget *viewport);

// Names the button a toolbar shows for the commands it has no room for, in every toolbar of
// `window`.
void nameToolbarExtensions(QWidget *window);

} // namespace tessaly
