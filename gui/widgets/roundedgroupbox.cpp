// SPDX-License-Identifier: GPL-3.0-or-later
#include "roundedgroupbox.h"

#include <QApplication>
#include <QPainter>

namespace tessaly {

RoundedGroupBox::RoundedGroupBox(const QString &caption, QWidget *parent)
    : RoundedGroupBox(Frame::Line, caption, parent)
{
}

RoundedGroupBox::RoundedGroupBox(Frame frame, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_frame(frame)
    , m_captionColor(0x00, 0x46, 0xD5)
    , m_borderColor(0xA6, 0xBB, 0xCE)
    , m_faceColor(QApplication::palette().color(QPalette::Button))
{
}

QRect RoundedGroupBox::captionRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    const QSize size(metrics.horizontalAdvance(title()), metrics.height());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (m_frame == Frame::Band)
        return { QPoint(rightToLeft ? width() - size.width() - 8 : m_cornerRadius + 2, 0), size };
    // The caption sits on the border line, never above the box.
    const int lineTop = metrics.height() / 2;
    return { QPoint(rightToLeft ? width() - size.width() - 8 : 8, std::max(lineTop - 7, 0)), size };
}

void RoundedGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_frame == Frame::Band)
        paintBand(painter);
    else
        paintLine(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect caption = captionRect();
    if (caption.isEmpty())
        return;
    painter.fillRect(caption, m_frame == Frame::Band ? backgroundColor() : m_faceColor);
    painter.setPen(
        isEnabled() ? m_captionColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter, title());
}

// The line runs through the middle of the caption; the corner ellipse is cornerRadius wide and
// high, and the pen runs along pixel centres.
void RoundedGroupBox::paintLine(QPainter &painter) const
{
    const int top = fontMetrics().height() / 2;
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(0.5, top + 0.5, width() - 1.0, height() - top - 1.0);
    painter.drawRoundedRect(frame, m_cornerRadius / 2.0, m_cornerRadius / 2.0);
}

// Two rounded areas, the second inset by two pixels, leave a band of the border colour; the
// inside is then filled with the face colour.
void RoundedGroupBox::paintBand(QPainter &painter) const
{
    const int half = fontMetrics().height() / 2;
    const qreal radius = m_cornerRadius / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_borderColor);
    painter.drawRoundedRect(QRectF(1, half, width() - 1, height() - half), radius, radius);
    painter.setBrush(backgroundColor());
    const qreal inner = std::max(m_cornerRadius - 2, 0) / 2.0;
    painter.drawRoundedRect(QRectF(3, half + 2, width() - 5, height() - half - 4), inner, inner);
    painter.setBrush(m_faceColor);
    painter.drawRoundedRect(
        QRectF(QPointF(3, half + 2), QPointF(width() - 2, height() - 2)), radius, radius);
}

} // namespace tessaly
