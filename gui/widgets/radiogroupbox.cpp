// SPDX-License-Identifier: GPL-3.0-or-later
#include "radiogroupbox.h"

#include "support/radiogrouplayout.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

RadioGroupButton::RadioGroupButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

// Repaints so that a checked button shows the new colour at once.
void RadioGroupButton::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    update();
}

QSize RadioGroupButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Mark, gap, caption and two pixels wide; the taller of mark and text line plus two high. With
    // a 16-pixel line that gives a height of 18.
    return { MarkSize + Spacing + metrics.horizontalAdvance(text()) + 2,
        std::max(MarkSize, metrics.height()) + 2 };
}

// A click anywhere in the widget's rectangle counts, including the space after the caption.
bool RadioGroupButton::hitButton(const QPoint &position) const { return rect().contains(position); }

// Clicking a checked button keeps it checked instead of toggling it off; only the group unchecks
// buttons.
void RadioGroupButton::nextCheckState() { setChecked(true); }

void RadioGroupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The mark sits one pixel from the left edge, or from the right in right-to-left layouts. The
    // half-pixel offset puts the one-pixel pen on pixel centres.
    const int markLeft = rightToLeft ? width() - MarkSize - 1 : 1;
    const QRectF mark(markLeft + 0.5, (height() - MarkSize) / 2 + 0.5, MarkSize - 1, MarkSize - 1);

    QLinearGradient face(mark.topLeft(), mark.bottomRight());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, isEnabled() ? QColor(0xDC, 0xDC, 0xDC) : QColor(0xF0, 0xF0, 0xF0));
    painter.setBrush(face);
    // The ring takes the highlight colour while the button has the focus.
    painter.setPen(
        QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80), 1));
    painter.drawEllipse(mark);

    if (isChecked()) {
        // A check mark inside the circle.
        QPainterPath check;
        // The check's points are fractions of the mark, so it scales with MarkSize: a short stroke
        // down, then a long stroke up to the right.
        check.moveTo(mark.left() + mark.width() * 0.25, mark.top() + mark.height() * 0.52);
        check.lineTo(mark.left() + mark.width() * 0.44, mark.top() + mark.height() * 0.72);
        check.lineTo(mark.left() + mark.width() * 0.78, mark.top() + mark.height() * 0.28);
        const QColor colour = isEnabled()
            ? m_checkColor
            : palette().color(QPalette::Disabled, QPalette::WindowText);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    // The text starts after the margin, mark and gap, at 1 + 13 + 5 = 19 pixels. Right-to-left
    // layouts cut the same width from the right instead.
    const int textLeft = MarkSize + 1 + Spacing;
    const QRect textArea = rightToLeft ? QRect(0, 0, width() - textLeft, height())
                                       : QRect(textLeft, 0, width() - textLeft, height());
    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    const int textFlags
        = Qt::TextSingleLine | Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    painter.drawText(textArea, textFlags, text());
    if (hasFocus()) {
        const QRect caption = painter.boundingRect(textArea, textFlags, text());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The dotted rectangle hugs the drawn caption, widened two pixels to the left and one to
        // the right. It is cut to the widget, less the pen's last pixel, so no side falls outside.
        painter.drawRect(caption.adjusted(-2, 0, 1, -1).intersected(rect().adjusted(0, 0, -1, -1)));
    }
}

// A radio group always draws the band frame.
RadioGroupBox::RadioGroupBox(const QString &caption, QWidget *parent)
    : RoundedGroupBox(Frame::Band, caption, parent)
{
}

void RadioGroupBox::setItems(const QStringList &items)
{
    m_items = items;
    // Surplus buttons are deleted from the end and missing ones appended, so buttons that stay
    // keep their connections. Then every button takes its new caption.
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        auto *button = new RadioGroupButton(QString(), this);
        // The lambda captures the button, and buttonClicked looks up its index at click time, so
        // the index stays right after later setItems calls.
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClicked(button); });
        m_buttons.append(button);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_buttons[i]->setText(m_items[i]);
    // The kept selection is brought within the new item count before the buttons show it.
    m_itemIndex = clampRadioIndex(m_itemIndex, int(m_items.size()));
    showSelection();
    arrangeButtons();
    update();
}

void RadioGroupBox::setItemIndex(int index)
{
    m_itemIndex = clampRadioIndex(index, int(m_items.size()));
    showSelection();
}

void RadioGroupBox::setColumns(int columns)
{
    columns = clampRadioColumns(columns);
    // An unchanged column count skips the relayout.
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrangeButtons();
    update();
}

void RadioGroupBox::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    // arrangeButtons is what passes the colour on to every button.
    arrangeButtons();
}

void RadioGroupBox::buttonClicked(RadioGroupButton *button)
{
    const int index = int(m_buttons.indexOf(button));
    // Clicking the selected button fires nothing; the checks and focus policies are just shown
    // again.
    if (index == m_itemIndex) {
        showSelection();
        return;
    }
    m_itemIndex = index;
    showSelection();
    // The signal fires after the buttons already show the new selection.
    Q_EMIT OnClick(index);
}

// The buttons are exclusive, so assistive tools call them radio buttons and the arrow keys move
// the selection; exclusive buttons keep one checked, so they let go of that while the group
// shows no selection. Tab comes to the selected button (the first without one), as to Qt's own
// exclusive buttons.
void RadioGroupBox::showSelection()
{
    for (RadioGroupButton *button : std::as_const(m_buttons))
        button->setAutoExclusive(false);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChecked(i == m_itemIndex);
        // With no selection (-1), std::max makes button 0 the tab stop. With index 2, only button
        // 2 takes StrongFocus, and the others take the focus only by click.
        const bool tabStop = i == std::max(m_itemIndex, 0);
        m_buttons[i]->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    for (RadioGroupButton *button : std::as_const(m_buttons))
        button->setAutoExclusive(true);
}

void RadioGroupBox::arrangeButtons()
{
    // One rectangle comes back per button, taken from the count, columns, box size, line height
    // and direction; places[i] belongs to button i.
    const QList<QRect> places = arrangeRadioButtons(int(m_buttons.size()), m_columns, size(),
        fontMetrics().height(), layoutDirection() == Qt::RightToLeft);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        RadioGroupButton *button = m_buttons[i];
        // Colour, font and direction are copied from the group on every arrangement, so changes to
        // the group reach buttons made earlier.
        button->setCheckColor(m_checkColor);
        button->setFont(font());
        button->setLayoutDirection(layoutDirection());
        button->setGeometry(places[i]);
        // Buttons created after the group became visible would otherwise stay hidden.
        button->show();
    }
}

void RadioGroupBox::resizeEvent(QResizeEvent *event)
{
    // Button places depend on the box size, so they are recomputed once the base class has handled
    // the resize.
    RoundedGroupBox::resizeEvent(event);
    arrangeButtons();
}

void RadioGroupBox::changeEvent(QEvent *event)
{
    RoundedGroupBox::changeEvent(event);
    // The arrangement depends on line height and direction, so a change in either relays out the
    // buttons and passes the change on to them.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        arrangeButtons();
}

} // namespace tessaly
