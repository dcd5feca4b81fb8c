// SPDX-License-Identifier: GPL-3.0-or-later
#include "magnifier.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace tessaly {

// Any screen whose grab comes back as a null pixmap makes the whole result empty; BeginPick takes
// that empty list as a refusal.
QList<ScreenImage> grabAllScreens()
{
    QList<ScreenImage> screens;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QPixmap picture = screen->grabWindow(0);
        if (picture.isNull())
            return {};
        // Example: a screen 1920 logical pixels wide grabbed as a 3840-pixel picture gives a ratio
        // of 2.0. A zero-width geometry falls back to 1.0.
        const QRect geometry = screen->geometry();
        // The ratio of the picture itself: it is what maps the pointer to its pixel.
        const qreal ratio = geometry.width() > 0 ? qreal(picture.width()) / geometry.width() : 1.0;
        screens.append({ geometry, ratio, picture.toImage() });
    }
    return screens;
}

Magnifier::Magnifier(QObject *parent)
    : QObject(parent)
    , m_grabScreens(grabAllScreens)
{
}

// Ending a pick that is still running restores the override cursor that BeginPick set.
Magnifier::~Magnifier() { EndPick(); }

QWidget *Magnifier::lensWindow() const { return m_lens.get(); }

QPoint Magnifier::desktopPoint(int x, int y) const
{
    // Without a panel (none was set, or the QPointer was cleared), x and y are taken as desktop
    // coordinates already.
    return m_panel ? m_panel->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
}

void Magnifier::BeginPick(int x, int y)
{
    // A second BeginPick during a pick is ignored, so the cursor is overridden once per pick and
    // the single restore in EndPick balances it.
    if (m_picking)
        return;
    m_screens = m_grabScreens();
    if (m_screens.isEmpty()) {
        Q_EMIT pickRefused(QStringLiteral("The colour picker cannot read the screen: this desktop "
                                          "does not allow screen captures."));
        return;
    }
    // m_picking is set only after a successful grab, so a refused pick changes no cursor and
    // leaves EndPick nothing to undo.
    m_picking = true;
    QApplication::setOverrideCursor(Qt::BlankCursor);
    m_pickedPoint = desktopPoint(x, y);
}

void Magnifier::MovePick(int x, int y)
{
    if (!m_picking)
        return;
    const QPoint point = desktopPoint(x, y);
    // A point on no screen, such as a gap between monitors, leaves the lens, colour and point as
    // they were.
    const std::optional<ScreenPixel> under = screenPixelAt(m_screens, point);
    if (!under)
        return;
    const QImage &screen = m_screens.at(under->screen).image;
    showLens(renderLens(screen, under->pixel, m_options), point);
    m_pickedColor = QColor(screen.pixel(under->pixel));
    m_pickedColorText = htmlColourText(m_pickedColor);
    m_pickedPoint = point;
    Q_EMIT shown(point, m_pickedColor);
}

void Magnifier::EndPick()
{
    if (!m_picking)
        return;
    m_picking = false;
    QApplication::restoreOverrideCursor();
    if (m_lens)
        m_lens->hide();
    // Only the snapshot is dropped; the lens window is kept for the next pick.
    m_screens.clear();
}

void Magnifier::showLens(const QImage &lens, QPoint desktopPoint)
{
    if (!m_lens) {
        m_lens = std::make_unique<QLabel>();
        m_lens->setObjectName(QStringLiteral("MagnifierLens"));
        // Transparent for input and never activated, so mouse and keyboard stay with the panel.
        m_lens->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
            | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        m_lens->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    m_lens->setFixedSize(lens.size());
    m_lens->setPixmap(QPixmap::fromImage(lens));
    // Centres the lens on the point: a 65-pixel lens at (500, 300) has its top-left at (468, 268).
    m_lens->move(desktopPoint - QPoint(lens.width() / 2, lens.height() / 2));
    m_lens->show();
}

} // namespace tessaly
