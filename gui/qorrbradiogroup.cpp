/*
 * Shows a group box of self-painted radio buttons, one per item string, whose selected index lives
 * in the group rather than in the buttons. The buttons do not exclude each other; each click goes
 * to the group, which stores the index, re-marks every button through showSelection and emits
 * OnClick only when the index changed. arrangeButtons places the buttons through
 * arrangeRadioButtons and copies the group's check colour, spacing, font and direction onto each
 * one, so it runs again after items, columns, size, font or direction change. The group paints its
 * own frame, face and caption over a plain fill.
 */
#include "qorrbradiogroup.h"

#include "support/radiogrouplayout.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

TqorGroupButton::TqorGroupButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    // Exclusivity is kept by the group in showSelection, not by Qt, so that only the group decides
    // which button is marked.
    setAutoExclusive(false);
}

void TqorGroupButton::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    update();
}

void TqorGroupButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    update();
}

QSize TqorGroupButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Width is the mark, the gap and the text plus 2 pixels; height is the taller of mark and font
    // plus 2, matching the 1-pixel margins paintEvent leaves.
    return { MarkSize + m_spacing + metrics.horizontalAdvance(text()) + 2,
        std::max(MarkSize, metrics.height()) + 2 };
}

// The whole widget, text included, reacts to a click, not only the style's indicator area.
bool TqorGroupButton::hitButton(const QPoint &position) const { return rect().contains(position); }

// A click always checks and never unchecks, so clicking the selected button leaves it marked.
void TqorGroupButton::nextCheckState() { setChecked(true); }

void TqorGroupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The mark sits one pixel in from the leading edge, which is the right edge in right-to-left
    // layouts.
    const int markLeft = rightToLeft ? width() - MarkSize - 1 : 1;
    // The half-pixel offset puts the 1-pixel outline on pixel centres, so the antialiased circle
    // stays sharp.
    const QRectF mark(markLeft + 0.5, (height() - MarkSize) / 2 + 0.5, MarkSize - 1, MarkSize - 1);

    QLinearGradient face(mark.topLeft(), mark.bottomRight());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, isEnabled() ? QColor(0xDC, 0xDC, 0xDC) : QColor(0xF0, 0xF0, 0xF0));
    painter.setBrush(face);
    // The outline in the highlight colour is the only focus sign, since no focus rectangle is
    // drawn.
    painter.setPen(
        QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80), 1));
    painter.drawEllipse(mark);

    if (isChecked()) {
        // A check mark inside the circle.
        QPainterPath check;
        // The tick's three points are fractions of the mark, so it scales with MarkSize.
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

    // Text is drawn without antialiasing hints from the circle above.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Text begins after the mark, its 1-pixel margin and the spacing; right-to-left, the text
    // takes the left part and is aligned right.
    const int textLeft = MarkSize + 1 + m_spacing;
    const QRect textArea = rightToLeft ? QRect(0, 0, width() - textLeft, height())
                                       : QRect(textLeft, 0, width() - textLeft, height());
    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea,
        Qt::TextSingleLine | Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
        text());
}

// Face colour starts as the application palette's button colour; the other colours are fixed
// defaults.
TqorRBRadioGroup::TqorRBRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_captionColor(0x00, 0x46, 0xD5)
    , m_borderColor(0xA6, 0xBB, 0xCE)
    , m_faceColor(QApplication::palette().color(QPalette::Button))
{
}

void TqorRBRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    // Surplus buttons are deleted from the end and missing ones appended, so existing buttons and
    // their click connections are reused.
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        auto *button = new TqorGroupButton(QString(), this);
        // The lambda carries the button itself, so buttonClicked can find its index.
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClicked(button); });
        m_buttons.append(button);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_buttons[i]->setText(m_items[i]);
    // The stored index is re-fitted to the new item count before the marks are applied.
    m_itemIndex = clampRadioIndex(m_itemIndex, int(m_items.size()));
    showSelection();
    arrangeButtons();
    update();
}

void TqorRBRadioGroup::setItemIndex(int index)
{
    // Setting the index by code marks the button but emits no OnClick.
    m_itemIndex = clampRadioIndex(index, int(m_items.size()));
    showSelection();
}

void TqorRBRadioGroup::setColumns(int columns)
{
    columns = clampRadioColumns(columns);
    // An unchanged count skips the re-layout and repaint.
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrangeButtons();
    update();
}

void TqorRBRadioGroup::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    // No repaint of the group is needed: arrangeButtons copies the colour and spacing to each
    // button, and each button repaints itself.
    arrangeButtons();
}

void TqorRBRadioGroup::setSpacing(int spacing)
{
    m_spacing = spacing;
    arrangeButtons();
}

void TqorRBRadioGroup::setShowBorder(bool on)
{
    m_showBorder = on;
    update();
}

void TqorRBRadioGroup::setShowCaption(bool on)
{
    m_showCaption = on;
    update();
}

void TqorRBRadioGroup::setCaptionColor(const QColor &colour)
{
    m_captionColor = colour;
    update();
}

void TqorRBRadioGroup::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    update();
}

void TqorRBRadioGroup::setXPWin(bool on)
{
    m_xpWin = on;
    update();
}

void TqorRBRadioGroup::setFaceColor(const QColor &colour)
{
    m_faceColor = colour;
    update();
}

void TqorRBRadioGroup::setColor(const QColor &colour)
{
    m_color = colour;
    update();
}

void TqorRBRadioGroup::setCornerRadius(int radius)
{
    m_cornerRadius = radius;
    update();
}

void TqorRBRadioGroup::buttonClicked(TqorGroupButton *button)
{
    const int index = int(m_buttons.indexOf(button));
    // A click on the selected item only re-applies the marks and emits nothing.
    if (index == m_itemIndex) {
        showSelection();
        return;
    }
    m_itemIndex = index;
    // Because the buttons are not auto-exclusive, this is what unchecks the previously selected
    // one.
    showSelection();
    Q_EMIT OnClick(index);
}

void TqorRBRadioGroup::showSelection()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_itemIndex);
}

void TqorRBRadioGroup::styleButton(TqorGroupButton *button) const
{
    button->setCheckColor(m_checkColor);
    button->setSpacing(m_spacing);
    button->setFont(font());
    button->setLayoutDirection(layoutDirection());
}

void TqorRBRadioGroup::arrangeButtons()
{
    // Places come from the button count, column count, current size and font height, mirrored for
    // right-to-left.
    const QList<QRect> places = arrangeRadioButtons(int(m_buttons.size()), m_columns, size(),
        fontMetrics().height(), layoutDirection() == Qt::RightToLeft);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        styleButton(m_buttons[i]);
        m_buttons[i]->setGeometry(places[i]);
        // Buttons made after the group is shown start hidden, so each one is shown here.
        m_buttons[i]->show();
    }
}

void TqorRBRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void TqorRBRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // Font and direction are copied to the buttons in arrangeButtons, so these changes have to
    // re-run it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        arrangeButtons();
}

void TqorRBRadioGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor control = Color();
    painter.fillRect(rect(), control);
    // The frame starts half a font height down, so the caption straddles its top line.
    const int half = fontMetrics().height() / 2;
    // Both the frame and the face use half the corner radius setting.
    const qreal radius = m_cornerRadius / 2.0;

    painter.setRenderHint(QPainter::Antialiasing);
    // Two rounded areas, the second inset by two pixels, leave a band of the border colour.
    if (m_showBorder && m_xpWin) {
        // Two rounded areas, the second inset by two pixels, leave a band of the border colour.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_borderColor);
        painter.drawRoundedRect(QRectF(1, half, width() - 1, height() - half), radius, radius);
        painter.setBrush(control);
        const qreal inner = std::max(m_cornerRadius - 2, 0) / 2.0;
        painter.drawRoundedRect(
            QRectF(3, half + 2, width() - 5, height() - half - 4), inner, inner);
    } else if (m_showBorder) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(QRect(1, half, width() - 1, height() - half).adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(QRect(0, half - 1, width() - 1, height() - half).adjusted(0, 0, -1, -1));
        painter.setRenderHint(QPainter::Antialiasing);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_faceColor);
    // The face starts inside the band: 3 pixels in with the XP border, 2 with the etched one.
    const QPointF innerTop = m_xpWin ? QPointF(3, half + 2) : QPointF(2, half + 1);
    painter.drawRoundedRect(QRectF(innerTop, QPointF(width() - 2, height() - 2)), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // A hidden or empty caption leaves the frame unbroken.
    if (!m_showCaption || title().isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = metrics.horizontalAdvance(title());
    // Right-to-left, the caption ends 8 pixels from the right edge; otherwise it starts just past
    // the corner radius.
    const int left
        = layoutDirection() == Qt::RightToLeft ? width() - captionWidth - 8 : m_cornerRadius + 2;
    const QRect caption(left, 0, captionWidth, metrics.height());
    // Filling the caption's rectangle with the background cuts a gap in the frame line for the
    // text.
    painter.fillRect(caption, control);
    painter.setPen(
        isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter, title());
}

} // namespace tessaly
