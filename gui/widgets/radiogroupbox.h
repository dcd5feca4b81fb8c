// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/roundedgroupbox.h"

#include <QColor>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace tessaly {

// One radio button of a RadioGroupBox: a round mark with a check in the group's check colour.
// A click, or an arrow key from the selected button, selects it; the group deselects the others.
class RadioGroupButton final : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioGroupButton(const QString &text, QWidget *parent);

    void setCheckColor(const QColor &colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void nextCheckState() override;

private:
    static constexpr int MarkSize = 13;
    static constexpr int Spacing = 5; // between mark and text

    QColor m_checkColor = Qt::darkGreen;
};

// A radio group inside the rounded frame of the group box, drawn as a band, its buttons
// arranged in columns.
class RadioGroupBox final : public RoundedGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroupBox(const QString &caption = {}, QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    int itemIndex() const { return m_itemIndex; }
    // Selects without firing OnClick; kept within -1 to the last item.
    void setItemIndex(int index);
    int columns() const { return m_columns; }
    // Kept within 1 to 16.
    void setColumns(int columns);
    QColor checkColor() const { return m_checkColor; }
    void setCheckColor(const QColor &colour);

    const QList<RadioGroupButton *> &buttons() const { return m_buttons; }

Q_SIGNALS:
    // The user selected another button.
    void OnClick(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buttonClicked(RadioGroupButton *button);
    void showSelection();
    void arrangeButtons();

    QStringList m_items;
    QList<RadioGroupButton *> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    QColor m_checkColor = Qt::darkGreen;
};

} // namespace tessaly
