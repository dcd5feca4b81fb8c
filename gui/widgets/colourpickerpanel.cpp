// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourpickerpanel.h"

#include "widgets/magnifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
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
    setAccessibleName(QStringLiteral("Pick a color from the screen"));
    setAccessibleDescription(QStringLiteral("Space starts, the arrow keys move, Enter copies the "
                                            "color to the Clipboard, Escape cancels"));
    // The panel must take the focus from Tab and from clicks, or the keyboard pick could never
    // start.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // The picked colour lives in the palette's Window role; the filled background shows it, and
    // colour() reads it back from there.
    setAutoFillBackground(true);
    // This sets the panel's colour to StartColour before the magnifier is connected, so the panel
    // shows it until the first pick.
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
    // A release with no pick running, for example after Escape or a focus loss ended it, copies
    // nothing.
    if (!m_magnifier->isPicking())
        return;
    m_magnifier->EndPick();
    // The pick is closed first, and only then does the magnifier's text of the picked colour go to
    // the clipboard.
    QGuiApplication::clipboard()->setText(m_magnifier->PickedColorText());
}

void ColourPickerPanel::MagnifierShow(QPoint, const QColor &colour)
{
    // The palette is copied and set back, so only the Window role changes. paintEvent chooses its
    // caption colour from this role.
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

void ColourPickerPanel::keyPressEvent(QKeyEvent *event)
{
    // Accepted keys stop here. Other keys go to QFrame's handling, which leaves them for the
    // parent widgets.
    if (pickByKeyboard(event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

// False for a key that does not pick.
bool ColourPickerPanel::pickByKeyboard(const QKeyEvent *event)
{
    const int key = event->key();
    const bool confirms = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!m_magnifier->isPicking()) {
        if (!confirms)
            return false;
        // A keyboard pick starts at the panel's centre, (35, 17) for the fixed 72×35 size. The
        // move straight after reports that point, as a drag would.
        m_keyPoint = rect().center();
        ColorPanelMouseDown(m_keyPoint);
        ColorPanelMouseMove(m_keyPoint);
        return true;
    }
    // During a pick, Space or Enter finishes it as a mouse release would, so the colour is copied.
    if (confirms) {
        ColorPanelMouseUp();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape ends the pick without ColorPanelMouseUp, so nothing reaches the clipboard.
        m_magnifier->EndPick();
        return true;
    }
    // With Shift a press moves ten pixels, so Shift+Left from (35, 17) gives (25, 17). The point
    // is not clamped and can leave the panel.
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        m_keyPoint.rx() -= step;
        break;
    case Qt::Key_Right:
        m_keyPoint.rx() += step;
        break;
    case Qt::Key_Up:
        m_keyPoint.ry() -= step;
        break;
    case Qt::Key_Down:
        m_keyPoint.ry() += step;
        break;
    // Any other key during a pick is not handled, so keyPressEvent passes it to QFrame.
    default:
        return false;
    }
    ColorPanelMouseMove(m_keyPoint);
    return true;
}

// A pick the keyboard started ends where the keyboard leaves.
void ColourPickerPanel::focusOutEvent(QFocusEvent *event)
{
    // Losing the focus ends the pick without copying, as Escape does.
    m_magnifier->EndPick();
    QFrame::focusOutEvent(event);
}

void ColourPickerPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Dark text on light picks and light text on dark ones, so the caption stays readable.
    painter.setPen(colour().lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(contentsRect(), Qt::AlignCenter, QStringLiteral("Click + Drag"));
    if (hasFocus()) {
        // The focus frame uses the caption's pen colour, so it contrasts with the panel as the
        // text does. It sits one pixel inside the contents.
        painter.setPen(QPen(painter.pen().color(), 1, Qt::DotLine));
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
}

} // namespace tessaly
