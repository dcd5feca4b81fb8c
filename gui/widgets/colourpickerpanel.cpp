// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourpickerpanel.h"

#include "widgets/magnifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tessaly {

ColourPickerPanel::ColourPickerPanel(QWidget *parent)
    : QFrame(parent)
    , m_magnifier(new Magnifier(this))
{
    setObjectName(QStringLiteral("ColorPanel"));
    setFixedSize(72, 35);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setToolTip(QStringLiteral("Get colors from your screen"));
    setCursor(Qt::CrossCursor);
    setAutoFillBackground(true);
    MagnifierShow(QPoint(), QColor(StartColour));
    m_magnifier->setPanel(this);
    connect(m_magnifier, &Magnifier::shown, this, &ColourPickerPanel::MagnifierShow);
    connect(m_magnifier, &Magnifier::pickRefused, this, &ColourPickerPanel::pickRefused);
}

QColor ColourPickerPanel::colour() const { return palette().color(QPalette::Window); }

void ColourPickerPanel::ColorPanelMouseDown(QPoint position)
{
    m_magnifier->BeginPick(position.x(), position.y());
}

void ColourPickerPanel::ColorPanelMouseMove(QPoint position)
{
    m_magnifier->MovePick(position.x(), position.y());
}

void ColourPickerPanel::ColorPanelMouseUp()
{
    if (!m_magnifier->isPicking())
        return;
    m_magnifier->EndPick();
    QGuiApplication::clipboard()->setText(m_magnifier->PickedColorText());
}

void ColourPickerPanel::MagnifierShow(QPoint, const QColor &colour)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, colour);
    setPalette(own);
}

void ColourPickerPanel::mousePressEvent(QMouseEvent *event)
{
    ColorPanelMouseDown(event->position().toPoint());
}

void ColourPickerPanel::mouseMoveEvent(QMouseEvent *event)
{
    ColorPanelMouseMove(event->position().toPoint());
}

void ColourPickerPanel::mouseReleaseEvent(QMouseEvent *) { ColorPanelMouseUp(); }

void ColourPickerPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Dark text on light picks and light text on dark ones, so the caption stays readable.
    painter.setPen(colour().lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(contentsRect(), Qt::AlignCenter, QStringLiteral("Click + Drag"));
}

} // namespace tessaly
