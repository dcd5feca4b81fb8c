#pragma once

#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace tessaly {

// One radio button of a RadioGroupBox: a round mark with a check in the group's check colour.
// A click only ever selects it; the group deselects the others.
class RadioGroupButton final : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioGroupButton(const QString &text, QWidget *parent);

    void setCheckColor(const QColor &colour);
    void setSpacing(int spacing);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void nextCheckState() override;

private:
    static constexpr int MarkSize = 13;

    QColor m_checkColor = Qt::darkGreen;
    int m_spacing = 5;
};

// A radio group inside a rounded frame band, its buttons arranged in columns.
class RadioGroupBox final : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroupBox(const QString &caption = {}, QWidget *parent = nullptr);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items);
    int ItemIndex() const { return m_itemIndex; }
    // Selects without firing OnClick; kept within -1 to the last item.
    void setItemIndex(int index);
    int Columns() const { return m_columns; }
    // Kept within 1 to 16.
    void setColumns(int columns);

    QColor CheckColor() const { return m_checkColor; }
    void setCheckColor(const QColor &colour);
    int Spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool on);
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool on);
    QColor CaptionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &colour);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &colour);
    bool XPWin() const { return m_xpWin; }
    void setXPWin(bool on);
    QColor FaceColor() const { return m_faceColor; }
    void setFaceColor(const QColor &colour);
    // The control colour around the frame; the parent's window colour until set.
    QColor Color() const { return m_color.isValid() ? m_color : palette().color(QPalette::Window); }
    void setColor(const QColor &colour);
    int CornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius);

    const QList<RadioGroupButton *> &buttons() const { return m_buttons; }

Q_SIGNALS:
    // The user selected another button.
    void OnClick(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buttonClicked(RadioGroupButton *button);
    void showSelection();
    void arrangeButtons();
    void styleButton(RadioGroupButton *button) const;

    QStringList m_items;
    QList<RadioGroupButton *> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    QColor m_checkColor = Qt::darkGreen;
    int m_spacing = 5;
    bool m_showBorder = true;
    bool m_showCaption = true;
    QColor m_captionColor;
    QColor m_borderColor;
    bool m_xpWin = true;
    QColor m_faceColor;
    QColor m_color;
    int m_cornerRadius = 12;
};

} // namespace tessaly
