#include "roundedgroupbox.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

RoundedGroupBox::RoundedGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_captionColor(0x00, 0x46, 0xD5)
    , m_borderColor(0xA6, 0xBB, 0xCE)
    , m_captionBgColor(QApplication::palette().color(QPalette::Button))
    , m_captionBorderColor(0xA6, 0xBB, 0xCE)
    , m_faceColor(QApplication::palette().color(QPalette::Button))
{
}

QFont RoundedGroupBox::captionFont() const
{
    QFont captionFont = font();
    captionFont.setBold(m_captionTextBold);
    return captionFont;
}

// The border runs through the middle of the caption unless it starts at the very top.
int RoundedGroupBox::borderTop() const
{
    if (m_atTop)
        return -1;
    return QFontMetrics(captionFont()).height() / 2 - 1;
}

QRect RoundedGroupBox::captionRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(captionFont());
    const QSize size(metrics.horizontalAdvance(title()), metrics.height());
    const int left = m_xpWin ? 0 : 1;
    const int top = borderTop() + 1;
    if (m_atTop)
        return QRect(QPoint(left - 1, top - 1), size);
    // The caption sits on the border line, never above the box.
    const QPoint origin(
        layoutDirection() == Qt::RightToLeft ? width() - size.width() - 8 : left + 8,
        std::max(top - 7, 0));
    return QRect(origin, size);
}

void RoundedGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), Color());

    int left = -1;
    int top = borderTop();
    if (m_xpWin) {
        left += 1;
        top += 1;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_borderColor, 1));
        painter.setBrush(Qt::NoBrush);
        // The corner ellipse is CornerRadius wide and high; the pen runs along pixel centres.
        const QRectF frame(left + 0.5, top + 0.5, width() - left - 1.0, height() - top - 1.0);
        painter.drawRoundedRect(frame, m_cornerRadius / 2.0, m_cornerRadius / 2.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        left += 2;
        top += 1;
        QRect frame(left, top, width() - left, height() - top);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        frame.translate(-1, -1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }

    const QRect caption = captionRect();
    if (caption.isEmpty())
        return;
    if (m_showCaption) {
        painter.fillRect(caption, m_colorCaption ? m_captionBgColor : m_faceColor);
        painter.setFont(captionFont());
        painter.setPen(isEnabled() ? m_captionColor
                                   : palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(caption, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter, title());
    }
    if (m_showCaptionBorder) {
        painter.setPen(m_captionBorderColor);
        painter.drawRect(caption.adjusted(0, 0, -1, -1));
    }
}

} // namespace tessaly
