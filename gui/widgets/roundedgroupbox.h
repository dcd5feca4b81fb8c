// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QGroupBox>

namespace tessaly {

// A group box with a rounded border and a coloured caption. Children are placed by the owner;
// disabling the box disables them all.
class RoundedGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit RoundedGroupBox(const QString &caption = {}, QWidget *parent = nullptr);

    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &colour) { setAndRepaint(m_captionColor, colour); }
    // The caption's background; with the band frame, the inside of the band.
    QColor faceColor() const { return m_faceColor; }
    void setFaceColor(const QColor &colour) { setAndRepaint(m_faceColor, colour); }
    // The box's own background behind the border; the parent's window colour until set.
    QColor backgroundColor() const
    {
        return m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Window);
    }
    void setBackgroundColor(const QColor &colour) { setAndRepaint(m_backgroundColor, colour); }
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius) { setAndRepaint(m_cornerRadius, radius); }

    // Where the caption is drawn, in the box's coordinates; empty without a caption.
    QRect captionRect() const;

protected:
    // A one-pixel border line, or a two-pixel band of the border colour around a face-coloured
    // inside, with the caption further in on the box's background (the radio group).
    enum class Frame { Line, Band };

    RoundedGroupBox(Frame frame, const QString &caption, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> void setAndRepaint(T &field, const T &value)
    {
        field = value;
        update();
    }

    void paintLine(QPainter &painter) const;
    void paintBand(QPainter &painter) const;

    Frame m_frame;
    QColor m_captionColor;
    QColor m_borderColor;
    QColor m_faceColor;
    QColor m_backgroundColor;
    int m_cornerRadius = 12;
};

} // namespace tessaly
