// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace tessaly {

namespace {

// Gives assistive technology a combo box whose children are its drop-down list and, when editable,
// its text field, with expandable, expanded and editable states and an action that toggles the
// list.
class AccessibleComboBox final : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    // Only the Value text is replaced, by the current entry; every other kind comes from the
    // widget default.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return currentEntry();
        return QAccessibleWidget::text(kind);
    }

    // The dropped-down list, and the text field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    // Index 0 is the list view; index 1 exists only while the box is editable, which matches
    // childCount.
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    // Expanded follows the list view's visibility, so it is true only while the list is shown.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }

    // The show-menu and press actions both toggle the list: a visible list is hidden and a hidden
    // one is shown. Any other name goes to the base class.
    void doAction(const QString &name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(object()); }

    // A non-editable box speaks the item's AccessibleTextRole data when it is set, and otherwise
    // the shown text. An editable box always gives the typed text.
    QString currentEntry() const
    {
        if (box()->isEditable())
            return box()->currentText();
        const QVariant spoken = box()->currentData(Qt::AccessibleTextRole);
        return spoken.isValid() ? spoken.toString() : box()->currentText();
    }
};

// The factory returns an interface only for combo box widgets and returns null for any other
// object.
QAccessibleInterface *comboBoxInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *box = qobject_cast<QComboBox *>(object);
    return box ? new AccessibleComboBox(box) : nullptr;
}

} // namespace

// Combo boxes queried after this call get AccessibleComboBox.
void installAccessibleComboBoxes() { QAccessible::installFactory(comboBoxInterface); }

// An editable combo's text field also takes the label text as its name, without ampersands, so
// "&Font" becomes "Font".
void setLabelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    auto *box = qobject_cast<QComboBox *>(control);
    if (box && box->lineEdit())
        box->lineEdit()->setAccessibleName(QString(label->text()).remove(u'&'));
}

// Gathers the mnemonic letters the menu's items already use, ignoring escaped "&&". It then
// escapes the text and marks the first letter or digit not yet taken. For example, with "&Copy" in
// the menu, "Cut" becomes "C&ut". If no character is free, the text comes back without a mark.
QString withFreeMnemonic(const QString &text, const QMenu *menu)
{
    QString taken;
    for (const QAction *item : menu->actions()) {
        const QString shown = QString(item->text()).replace(QStringLiteral("&&"), QString());
        const qsizetype mark = shown.indexOf(u'&');
        if (mark >= 0 && mark + 1 < shown.size())
            taken.append(shown.at(mark + 1).toLower());
    }
    QString escaped = QString(text).replace(u'&', QStringLiteral("&&"));
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // A '&' here starts an escaped pair, so both characters are skipped and neither can become
        // the mnemonic.
        if (escaped.at(i) == u'&') {
            ++i;
            continue;
        }
        if (escaped.at(i).isLetterOrNumber() && !taken.contains(escaped.at(i).toLower()))
            return escaped.insert(i, u'&');
    }
    return escaped;
}

void paintFocusFrame(QWidget *viewport)
{
    QPainter painter(viewport);
    painter.setPen(QPen(viewport->palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The one-pixel inset keeps the two-pixel stroke from being clipped at the viewport edges.
    painter.drawRect(viewport->rect().adjusted(1, 1, -1, -1));
}

void nameToolbarExtensions(QWidget *window)
{
    for (QWidget *extension :
        window->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        extension->setAccessibleName(QStringLiteral("More commands"));
}

// An unchanged name is left alone, so the same text is not announced again.
void announceChange(QLabel *label, const QString &spoken)
{
    if (label->accessibleName() == spoken)
        return;
    // Setting the name sends the event that screen readers speak for a changed name.
    label->setAccessibleName(spoken);
}

} // namespace tessaly
