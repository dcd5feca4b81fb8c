// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourbox.h"

#include <QColor>
#include <QComboBox>

#include <functional>
#include <optional>

namespace tessaly {

QColor toQColor(ColourValue value);
ColourValue toColourValue(const QColor &colour);

// A drop-down list of colour swatches around a ColourBox. Values set from code never fire
// OnChange; only the user's pick of an entry does. The dropped-down list names every entry, so
// it is ListWidth wide in both kinds of box.
class ColourComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 16;
    // Asks the user for a colour, starting at `initial`; none when the user cancelled.
    using ColourChooser = std::function<std::optional<QColor>(const QColor &initial)>;

    const ColourBox &state() const { return m_box; }
    // Replaces the whole state (a setting read from the project); fires nothing.
    void setState(const ColourBox &box);

    ColourValue ColorValue() const { return m_box.ColorValue(); }
    QString HTMLcolor() const { return m_box.HTMLcolor(); }

    int RectWidth() const { return m_rectWidth; }
    // Also sets ListWidth to the width plus 110.
    void setRectWidth(int width);
    int ListWidth() const { return m_listWidth; }
    bool ShowText() const { return m_showText; }
    void setShowText(bool on);
    bool ShowHTMLText() const { return m_showHtmlText; }
    void setShowHTMLText(bool on);

    // Without a chooser, picking the custom entry is as if the user cancelled.
    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    void CopyHTMLcolorToClipboard() const;
    // False, changing nothing, when the clipboard holds no text.
    bool PasteHTMLcolorFromClipboard();
    // The chooser on the selected entry's colour; a confirmed colour is taken.
    void ChooseCustomColor();

    // The dropped-down list is ListWidth wide.
    void showPopup() override;

    // Draws one entry as the closed box shows it (names only when ShowText is on), or as the
    // list does (`inList`), which names every entry.
    void DrawItem(QPainter &painter, int index, const QRect &row, bool highlighted,
        bool inList = false) const;

Q_SIGNALS:
    // The user picked an entry (also when the custom colour dialog was cancelled).
    void OnChange();
    // A mouse button was pressed on the box, before any context menu opens.
    void OnMouseDown();

protected:
    ColourComboBox(ColourBoxKind kind, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetColorValue(ColourValue value);
    bool SetHTMLcolor(const QString &text);
    void Change(int index);
    void CreateWnd();
    void showSelection();
    void nameEntriesForScreenReaders();
    std::optional<ColourValue> askColour(ColourValue initial) const;

    ColourBox m_box;
    ColourChooser m_chooseColour;
    int m_rectWidth = 30;
    int m_listWidth = 160;
    bool m_showText = false;
    bool m_showHtmlText = false;
};

// Faces and borders: names beside the swatches, and a "Transparent" entry.
class CssColourComboBox final : public ColourComboBox
{
    Q_OBJECT

public:
    explicit CssColourComboBox(QWidget *parent = nullptr);
};

// Font colours and the page background: swatches only, no transparent entry.
class OpaqueColourComboBox final : public ColourComboBox
{
    Q_OBJECT

public:
    explicit OpaqueColourComboBox(QWidget *parent = nullptr);
};

} // namespace tessaly
