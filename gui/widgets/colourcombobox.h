// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourbox.h"

#include <QColor>
#include <QComboBox>

#include <optional>

namespace tessaly {

class DialogService;

QColor toQColor(ColourValue value);
ColourValue toColourValue(const QColor &colour);

// A drop-down list of colour swatches around a ColourBox. Values set from code never fire
// OnChange; only the user's pick of an entry does.
class ColourComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 16;

    const ColourBox &state() const { return m_box; }
    // Replaces the whole state (a setting read from the project); fires nothing.
    void setState(const ColourBox &box);

    ColourValue ColorValue() const { return m_box.ColorValue(); }
    QString HTMLcolor() const { return m_box.HTMLcolor(); }

    int RectWidth() const { return m_rectWidth; }
    virtual void setRectWidth(int width);
    bool ShowText() const { return m_showText; }
    void setShowText(bool on);
    bool ShowHTMLText() const { return m_showHtmlText; }
    void setShowHTMLText(bool on);

    void CopyHTMLcolorToClipboard() const;
    // Shows "There is no color text on the Clipboard" when there is none.
    void PasteHTMLcolorFromClipboard();
    // The colour dialog on the selected entry's colour; a confirmed colour is taken.
    void ChooseCustomColor();

    // Draws one entry as the closed box shows it, or as the list does (`inList`): there the
    // custom entry is labelled also in a box that shows no names, since picking it opens the
    // colour dialog.
    void DrawItem(QPainter &painter, int index, const QRect &row, bool highlighted,
        bool inList = false) const;

Q_SIGNALS:
    // The user picked an entry (also when the custom colour dialog was cancelled).
    void OnChange();
    // A mouse button was pressed on the box, before any context menu opens.
    void OnMouseDown();

protected:
    ColourComboBox(ColourBoxKind kind, DialogService *dialogs, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void SetColorValue(ColourValue value);
    bool SetHTMLcolor(const QString &text);
    void Change(int index);
    void CreateWnd();
    void showSelection();
    std::optional<ColourValue> askColour(ColourValue initial) const;

    ColourBox m_box;
    DialogService *m_dialogs;
    int m_rectWidth = 30;
    bool m_showText = false;
    bool m_showHtmlText = false;
};

// Faces and borders: names beside the swatches, and a "Transparent" entry.
class CssColourComboBox final : public ColourComboBox
{
    Q_OBJECT

public:
    explicit CssColourComboBox(DialogService *dialogs, QWidget *parent = nullptr);

    int ListWidth() const { return m_listWidth; }
    void setRectWidth(int width) override;

    // The dropped-down list is ListWidth wide while the names are shown.
    void showPopup() override;

private:
    int m_listWidth = 160;
};

// Font colours and the page background: swatches only, no transparent entry.
class OpaqueColourComboBox final : public ColourComboBox
{
    Q_OBJECT

public:
    explicit OpaqueColourComboBox(DialogService *dialogs, QWidget *parent = nullptr);
};

} // namespace tessaly
