// SPDX-License-Identifier: GPL-3.0-or-later
#include "elidedlabel.h"

#include <QPainter>

namespace tessaly {

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // The Ignored horizontal policy lets the layout squeeze the label below its text's width;
    // paintEvent then elides the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// A zero minimum width keeps a long text from forcing the window wider.
QSize ElidedLabel::minimumSizeHint() const { return { 0, QLabel::minimumSizeHint().height() }; }

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // ElideMiddle keeps both ends of the text, such as the start of a path and its file name.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    painter.drawText(area, int(alignment()), shown);
}

} // namespace tessaly
