// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

namespace tessaly {

class Magnifier;

// The "Click + Drag" panel: press a mouse button on it and drag anywhere on the desktop; the
// panel takes the colour under the pointer, and on release that colour's HTML text goes to the
// clipboard. Its colour is its own, outside the window's colour scheme. From the keyboard, Space
// or Enter starts a pick at the panel's middle, the arrow keys move it (ten pixels with Shift),
// Space or Enter takes the colour and Escape drops it.
class ColourPickerPanel final : public QFrame
{
    Q_OBJECT

public:
    static constexpr QRgb StartColour = 0x94bad1;

    explicit ColourPickerPanel(QWidget *parent = nullptr);

    Magnifier *magnifier() const { return m_magnifier; }
    QColor colour() const;

    void ColorPanelMouseDown(QPoint position);
    void ColorPanelMouseMove(QPoint position);
    void ColorPanelMouseUp();
    void MagnifierShow(QPoint desktopPoint, const QColor &colour);

Q_SIGNALS:
    // The pick could not start; one line for the status bar.
    void pickRefused(const QString &reason);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pickByKeyboard(const QKeyEvent *event);

    Magnifier *m_magnifier;
    // Where a pick from the keyboard stands, in panel coordinates.
    QPoint m_keyPoint;
};

} // namespace tessaly
