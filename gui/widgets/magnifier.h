// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/magnifierlens.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace tessaly {

// The screen colour picker behind a panel: while a mouse button is held on the panel, a
// magnifying lens follows the pointer over the whole desktop and reports the colour under it.
// The screens are photographed once when the pick begins and every read comes from that
// snapshot, so the lens never sees itself. The lens is a frameless tool window kept on top.
class Magnifier final : public QObject
{
    Q_OBJECT

public:
    // The screens as they are now; empty when the platform refuses to let them be read.
    using ScreenGrabber = std::function<QList<ScreenImage>()>;

    explicit Magnifier(QObject *parent = nullptr);
    ~Magnifier() override;

    // Size, ZoomFactor, BorderColor and ShowCrossHair, read and written directly.
    LensOptions &options() { return m_options; }

    // The panel whose coordinates BeginPick and MovePick take; cleared when it is destroyed.
    void setPanel(QWidget *panel) { m_panel = panel; }
    QWidget *panel() const { return m_panel; }

    void setScreenGrabber(ScreenGrabber grabber) { m_grabScreens = std::move(grabber); }

    // X and Y in panel coordinates. BeginPick photographs the screens and hides the pointer;
    // no lens shows until the first move.
    void BeginPick(int x, int y);
    void MovePick(int x, int y);
    void EndPick();
    // The last picked colour's HTML text; empty before the first pick.
    const QString &PickedColorText() const { return m_pickedColorText; }

    bool isPicking() const { return m_picking; }
    // The lens window; null until the first move of a pick.
    QWidget *lensWindow() const;

Q_SIGNALS:
    // After each move: the desktop point under the pointer and its colour.
    void shown(QPoint desktopPoint, const QColor &colour);
    // The platform would not let the screens be read; the pick ended at once.
    void pickRefused(const QString &reason);

private:
    QPoint desktopPoint(int x, int y) const;
    void showLens(const QImage &lens, QPoint desktopPoint);

    LensOptions m_options;
    QPointer<QWidget> m_panel;
    ScreenGrabber m_grabScreens;
    QList<ScreenImage> m_screens;
    std::unique_ptr<QLabel> m_lens;
    bool m_picking = false;
    QColor m_pickedColor;
    QString m_pickedColorText;
    QPoint m_pickedPoint;
};

// Every screen of the desktop in device pixels; empty when one of them cannot be read.
QList<ScreenImage> grabAllScreens();

} // namespace tessaly
