#include "radiogroupbox.h"

#include "support/radiogrouplayout.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

RadioGroupButton::RadioGroupButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    setAutoExclusive(false);
}

void RadioGroupButton::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    update();
}

void RadioGroupButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    update();
}

QSize RadioGroupButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return { MarkSize + m_spacing + metrics.horizontalAdvance(text()) + 2,
        std::max(MarkSize, metrics.height()) + 2 };
}

bool RadioGroupButton::hitButton(const QPoint &position) const { return rect().contains(position); }

void RadioGroupButton::nextCheckState() { setChecked(true); }

void RadioGroupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int markLeft = rightToLeft ? width() - MarkSize - 1 : 1;
    const QRectF mark(markLeft + 0.5, (height() - MarkSize) / 2 + 0.5, MarkSize - 1, MarkSize - 1);

    QLinearGradient face(mark.topLeft(), mark.bottomRight());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, isEnabled() ? QColor(0xDC, 0xDC, 0xDC) : QColor(0xF0, 0xF0, 0xF0));
    painter.setBrush(face);
    painter.setPen(
        QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80), 1));
    painter.drawEllipse(mark);

    if (isChecked()) {
        // A check mark inside the circle.
        QPainterPath check;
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
    const int textLeft = MarkSize + 1 + m_spacing;
    const QRect textArea = rightToLeft ? QRect(0, 0, width() - textLeft, height())
                                       : QRect(textLeft, 0, width() - textLeft, height());
    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea,
        Qt::TextSingleLine | Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
        text());
}

RadioGroupBox::RadioGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_captionColor(0x00, 0x46, 0xD5)
    , m_borderColor(0xA6, 0xBB, 0xCE)
    , m_faceColor(QApplication::palette().color(QPalette::Button))
{
}

void RadioGroupBox::setItems(const QStringList &items)
{
    m_items = items;
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        auto *button = new RadioGroupButton(QString(), this);
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClicked(button); });
        m_buttons.append(button);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_buttons[i]->setText(m_items[i]);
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
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrangeButtons();
    update();
}

void RadioGroupBox::setCheckColor(const QColor &colour)
{
    m_checkColor = colour;
    arrangeButtons();
}

void RadioGroupBox::setSpacing(int spacing)
{
    m_spacing = spacing;
    arrangeButtons();
}

void RadioGroupBox::setShowBorder(bool on)
{
    m_showBorder = on;
    update();
}

void RadioGroupBox::setShowCaption(bool on)
{
    m_showCaption = on;
    update();
}

void RadioGroupBox::setCaptionColor(const QColor &colour)
{
    m_captionColor = colour;
    update();
}

void RadioGroupBox::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    update();
}

void RadioGroupBox::setXPWin(bool on)
{
    m_xpWin = on;
    update();
}

void RadioGroupBox::setFaceColor(const QColor &colour)
{
    m_faceColor = colour;
    update();
}

void RadioGroupBox::setColor(const QColor &colour)
{
    m_color = colour;
    update();
}

void RadioGroupBox::setCornerRadius(int radius)
{
    m_cornerRadius = radius;
    update();
}

void RadioGroupBox::buttonClicked(RadioGroupButton *button)
{
    const int index = int(m_buttons.indexOf(button));
    if (index == m_itemIndex) {
        showSelection();
        return;
    }
    m_itemIndex = index;
    showSelection();
    Q_EMIT OnClick(index);
}

void RadioGroupBox::showSelection()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_itemIndex);
}

void RadioGroupBox::styleButton(RadioGroupButton *button) const
{
    button->setCheckColor(m_checkColor);
    button->setSpacing(m_spacing);
    button->setFont(font());
    button->setLayoutDirection(layoutDirection());
}

void RadioGroupBox::arrangeButtons()
{
    const QList<QRect> places = arrangeRadioButtons(int(m_buttons.size()), m_columns, size(),
        fontMetrics().height(), layoutDirection() == Qt::RightToLeft);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        styleButton(m_buttons[i]);
        m_buttons[i]->setGeometry(places[i]);
        m_buttons[i]->show();
    }
}

void RadioGroupBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void RadioGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        arrangeButtons();
}

void RadioGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor control = Color();
    painter.fillRect(rect(), control);
    const int half = fontMetrics().height() / 2;
    const qreal radius = m_cornerRadius / 2.0;

    painter.setRenderHint(QPainter::Antialiasing);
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
    const QPointF innerTop = m_xpWin ? QPointF(3, half + 2) : QPointF(2, half + 1);
    painter.drawRoundedRect(QRectF(innerTop, QPointF(width() - 2, height() - 2)), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (!m_showCaption || title().isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = metrics.horizontalAdvance(title());
    const int left
        = layoutDirection() == Qt::RightToLeft ? width() - captionWidth - 8 : m_cornerRadius + 2;
    const QRect caption(left, 0, captionWidth, metrics.height());
    painter.fillRect(caption, control);
    painter.setPen(
        isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter, title());
}

} // namespace tessaly
