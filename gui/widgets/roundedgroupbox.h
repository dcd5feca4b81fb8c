#pragma once

#include <QColor>
#include <QGroupBox>

namespace tessaly {

// A group box with a rounded border and a coloured caption. Children are placed by the owner;
// disabling the box disables them all.
class RoundedGroupBox final : public QGroupBox
{
    Q_OBJECT

public:
    explicit RoundedGroupBox(const QString &caption = {}, QWidget *parent = nullptr);

    QColor CaptionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &colour) { setAndRepaint(m_captionColor, colour); }
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &colour) { setAndRepaint(m_borderColor, colour); }
    QColor CaptionbgColor() const { return m_captionBgColor; }
    void setCaptionbgColor(const QColor &colour) { setAndRepaint(m_captionBgColor, colour); }
    QColor CaptionBorderColor() const { return m_captionBorderColor; }
    void setCaptionBorderColor(const QColor &colour)
    {
        setAndRepaint(m_captionBorderColor, colour);
    }
    QColor FaceColor() const { return m_faceColor; }
    void setFaceColor(const QColor &colour) { setAndRepaint(m_faceColor, colour); }
    // The box's own background behind the border; the parent's window colour until set.
    QColor Color() const { return m_color.isValid() ? m_color : palette().color(QPalette::Window); }
    void setColor(const QColor &colour) { setAndRepaint(m_color, colour); }

    bool ColorCaption() const { return m_colorCaption; }
    void setColorCaption(bool on) { setAndRepaint(m_colorCaption, on); }
    bool XPWin() const { return m_xpWin; }
    void setXPWin(bool on) { setAndRepaint(m_xpWin, on); }
    bool AtTop() const { return m_atTop; }
    void setAtTop(bool on) { setAndRepaint(m_atTop, on); }
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool on) { setAndRepaint(m_showCaption, on); }
    bool ShowCaptionBorder() const { return m_showCaptionBorder; }
    void setShowCaptionBorder(bool on) { setAndRepaint(m_showCaptionBorder, on); }
    bool CaptionTextBold() const { return m_captionTextBold; }
    void setCaptionTextBold(bool on) { setAndRepaint(m_captionTextBold, on); }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool on) { setAndRepaint(m_transparent, on); }
    int CornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius) { setAndRepaint(m_cornerRadius, radius); }

    // Where the caption is drawn, in the box's coordinates; empty without a caption.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> void setAndRepaint(T &field, const T &value)
    {
        field = value;
        update();
    }

    QFont captionFont() const;
    int borderTop() const;

    QColor m_captionColor;
    QColor m_borderColor;
    QColor m_captionBgColor;
    QColor m_captionBorderColor;
    QColor m_faceColor;
    QColor m_color;
    bool m_colorCaption = false;
    bool m_xpWin = true;
    bool m_atTop = false;
    bool m_showCaption = true;
    bool m_showCaptionBorder = false;
    bool m_captionTextBold = false;
    bool m_transparent = false;
    int m_cornerRadius = 12;
};

} // namespace tessaly
