// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourvalue.h"

#include <QString>
#include <QStringList>

namespace tessaly {

enum class ColourBoxKind {
    Css, // swatches with names, a "Transparent" entry; drives faces and borders
    Ex, // swatches only, no transparent entry; drives font colours and the page
};

// The state of one colour box: its entry list, the selected entry and the two views of the
// chosen colour. The window's colour widgets draw this state; the settings record keeps one
// per colour setting.
class ColourBox final
{
public:
    static constexpr ColourValue TransparentMarker = 0xFDFEE2;
    static constexpr int MaxHtmlColorLength = 255;

    explicit ColourBox(ColourBoxKind kind = ColourBoxKind::Css);

    ColourBoxKind kind() const { return m_kind; }

    ColourValue ColorValue() const { return m_colorValue; }
    const QString &HTMLcolor() const { return m_htmlColor; }

    // Selects the last entry of that colour (or puts the colour into the custom entry) and sets
    // the canonical HTML text. Returns false, changing nothing, for a value above 0xFFFFFF: the
    // boxes hold plain RGB colours only.
    bool SetColorValue(ColourValue value);
    // Reads "#" and hexadecimal digits by position, digits alone shifted by one, and the CSS
    // colour names as their colours. Returns false (and changes nothing) for any other text.
    bool SetHTMLcolor(const QString &text);
    // As SetHTMLcolor, for a text read from a file: a word that names no colour, such as a
    // misspelt name, is kept as the text while the colour stays, so the stylesheet and the saved
    // file hold what was written and a check can name it. Keywords that stand for no colour of
    // their own ("currentColor", "ButtonText") and text that could end a declaration still fail.
    bool SetStoredHTMLcolor(const QString &text);
    // "#RRGGBB" of the low 24 bits.
    static QString ColorToHTMLcolor(ColourValue value);

    // The user's pick of entry `index` in the list. Picking the custom entry only selects it:
    // the caller then opens the colour dialog on entryColour(customEntryIndex()) and passes a
    // confirmed colour to SetColorValue(); a cancelled dialog leaves the colour as it was.
    // An index outside the list changes nothing.
    void pickEntry(int index);

    // Rebuilds the list as on the creation of the native window: entry 0 selected, the custom
    // entry back at its initial colour; the colour itself is left alone.
    void rebuildEntries();

    int entryCount() const { return m_entries.size(); }
    int selectedIndex() const { return m_selectedIndex; }
    int customEntryIndex() const { return m_entries.size() - 1; }
    // The platform colour text of an entry: "clRed" for the basic colours, "$00BBGGRR" otherwise.
    const QString &entryText(int index) const { return m_entries.at(index); }
    ColourValue entryColour(int index) const;
    // The HTML colour text of an entry: "#RRGGBB", or "transparent" for the marker of the
    // Css kind.
    QString entryHtmlText(int index) const;
    // The fixed display name of an entry ("Custom ..." for the custom entry).
    QString displayName(int index) const;
    // The colour of the kind's table at `index`, regardless of what the custom entry holds now.
    ColourValue tableColour(int index) const;

    static QString colourEntryText(ColourValue value);

    bool operator==(const ColourBox &other) const = default;

private:
    ColourBoxKind m_kind;
    QStringList m_entries;
    int m_selectedIndex = 0;
    ColourValue m_colorValue = 0;
    QString m_htmlColor = QStringLiteral("#000000");
};

} // namespace tessaly
