// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourbox.h"

#include "colours/csscolour.h"
#include "support/numbers.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tessaly {

namespace {

struct TableColour
{
    const char *displayName;
    ColourValue value;
};

// The entries both kinds share, in list order. The first sixteen are the platform's basic
// colours, whose entry texts are names.
constexpr std::array<TableColour, 37> SharedColours = { {
    { "Black", 0x000000 },
    { "Maroon", 0x000080 },
    { "Green", 0x008000 },
    { "Olive", 0x008080 },
    { "Navy", 0x800000 },
    { "Purple", 0x800080 },
    { "Teal", 0x808000 },
    { "Gray", 0x808080 },
    { "Silver", 0xC0C0C0 },
    { "Red", 0x0000FF },
    { "Lime", 0x00FF00 },
    { "Yellow", 0x00FFFF },
    { "Blue", 0xFF0000 },
    { "Fuchsia", 0xFF00FF },
    { "Aqua", 0xFFFF00 },
    { "White", 0xFFFFFF },
    { "Dark Blue", 0x996633 },
    { "Blue", 0xCF9030 },
    { "Light Blue", 0xCFB78F },
    { "DarkRed", 0x302794 },
    { "Red", 0x5F58B0 },
    { "Light Red", 0x6963B6 },
    { "Dark Green", 0x385937 },
    { "Green", 0x518150 },
    { "Light Green", 0x93CAB1 },
    { "Dark Yellow", 0x4EB6CF },
    { "Yellow", 0x57D1FF },
    { "Light Yellow", 0xB3F8FF },
    { "Dark Brown", 0x394D4D },
    { "Brown", 0x555E66 },
    { "Light Brown", 0x829AA2 },
    { "Dark Kaki", 0xD3D3D3 },
    { "Kaki", 0xC8D7D7 },
    { "Light Kaki", 0xE0E9EF },
    { "Cream", 0xA6CAF0 },
    { "Money Green", 0xC0DCC0 },
    { "Sky Blue", 0xFFFBF0 },
} };

constexpr int BasicColourCount = 16;
constexpr std::array<const char *, BasicColourCount> BasicColourNames = {
    "clBlack",
    "clMaroon",
    "clGreen",
    "clOlive",
    "clNavy",
    "clPurple",
    "clTeal",
    "clGray",
    "clSilver",
    "clRed",
    "clLime",
    "clYellow",
    "clBlue",
    "clFuchsia",
    "clAqua",
    "clWhite",
};

constexpr TableColour Transparent = { "Transparent", ColourBox::TransparentMarker };
constexpr TableColour Custom = { "Custom ...", 0xE0E9EF };
constexpr ColourValue MaxColour = 0xFFFFFF;

int tableSize(ColourBoxKind kind)
{
    return int(SharedColours.size()) + (kind == ColourBoxKind::Css ? 2 : 1);
}

// The table row at `index`, or null outside the kind's table.
const TableColour *tableRow(ColourBoxKind kind, int index)
{
    if (index < 0 || index >= tableSize(kind))
        return nullptr;
    if (index < int(SharedColours.size()))
        return &SharedColours[std::size_t(index)];
    if (index == tableSize(kind) - 1)
        return &Custom;
    return &Transparent;
}

QStringList initialEntries(ColourBoxKind kind)
{
    QStringList entries;
    for (int i = 0; i < tableSize(kind); ++i)
        entries.append(ColourBox::colourEntryText(tableRow(kind, i)->value));
    return entries;
}

QString transparentText() { return QStringLiteral("transparent"); }

// "#" and hexadecimal digits, or hexadecimal digits alone: a text that is safe to write into a
// stylesheet as it is.
bool isHexColourForm(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (hexDigitValue(c) < 0)
            return false;
    }
    return true;
}

// The text as the box keeps it: upper-cased, at most 255 characters, black for an empty one.
QString upperColourText(const QString &text)
{
    QString upper = text.left(ColourBox::MaxHtmlColorLength).toUpper();
    // Upper-casing can lengthen a text ("ß" becomes "SS").
    upper.truncate(ColourBox::MaxHtmlColorLength);
    if (upper.isEmpty())
        upper = QStringLiteral("#000000");
    return upper;
}

// A letter followed by letters, digits and hyphens: a text that cannot end a declaration in a
// stylesheet.
bool isPlainWord(QStringView text)
{
    const auto isAsciiLetter
        = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (text.isEmpty() || !isAsciiLetter(text.front()))
        return false;
    return std::all_of(text.begin(), text.end(),
        [&](QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-'; });
}

// Characters `first` and `first + 1` (counted from 1) as far as the text reaches.
QStringView pairAt(QStringView text, int first)
{
    const qsizetype start = first - 1;
    if (start >= text.size())
        return {};
    return text.mid(start, 2);
}

// The colour of a text, read positionally: "$00" followed by characters 6-7, 4-5 and 2-3 as a
// hexadecimal number. The first character is never examined.
std::optional<ColourValue> readColourText(QStringView text)
{
    const QString digits = pairAt(text, 6).toString() + pairAt(text, 4) + pairAt(text, 2);
    ColourValue value = 0;
    for (QChar c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + ColourValue(digit);
    }
    return value;
}

} // namespace

ColourBox::ColourBox(ColourBoxKind kind)
    : m_kind(kind)
{
    rebuildEntries();
}

bool ColourBox::SetColorValue(ColourValue value)
{
    if (value > MaxColour)
        return false;
    const QString text = colourEntryText(value);
    const int match = int(m_entries.lastIndexOf(text));
    if (match >= 0) {
        m_selectedIndex = match;
    } else {
        m_selectedIndex = customEntryIndex();
        m_entries[m_selectedIndex] = text;
    }
    m_colorValue = value;
    m_htmlColor = m_kind == ColourBoxKind::Css && value == TransparentMarker
        ? transparentText()
        : ColorToHTMLcolor(value);
    return true;
}

bool ColourBox::SetHTMLcolor(const QString &text)
{
    const QString upper = upperColourText(text);
    const QStringView trimmed = trimBlanksAndControls(upper);
    // A saved transparent colour must read back.
    if (m_kind == ColourBoxKind::Css
        && trimmed.compare(transparentText(), Qt::CaseInsensitive) == 0)
        return SetColorValue(TransparentMarker);
    if (const std::optional<ColourValue> named = cssNamedColour(trimmed))
        return SetColorValue(*named);
    // Letters are read by position only as the digits of a colour: "RED" is no #ED0000.
    if (!trimmed.startsWith(u'#') && !isHexColourForm(trimmed))
        return false;

    const std::optional<ColourValue> value = readColourText(upper);
    if (!value)
        return false;
    if (*value != m_colorValue)
        SetColorValue(*value);

    // Only a plain hexadecimal text is kept as typed; anything else would be copied into the
    // stylesheet, so the canonical form takes its place.
    m_htmlColor = isHexColourForm(trimmed) ? trimmed.toString() : ColorToHTMLcolor(*value);
    if (m_kind == ColourBoxKind::Css && m_htmlColor == QLatin1StringView("#E2FEFD"))
        m_htmlColor = transparentText();
    return true;
}

bool ColourBox::SetStoredHTMLcolor(const QString &text)
{
    if (SetHTMLcolor(text))
        return true;
    const QString upper = upperColourText(text);
    const QStringView word = trimBlanksAndControls(upper);
    if (!isPlainWord(word) || isCssColourKeyword(word))
        return false;
    m_htmlColor = word.toString();
    return true;
}

QString ColourBox::ColorToHTMLcolor(ColourValue value)
{
    const ColourValue red = value & 0xFF;
    const ColourValue green = (value >> 8) & 0xFF;
    const ColourValue blue = (value >> 16) & 0xFF;
    return QStringLiteral("#%1")
        .arg((red << 16) | (green << 8) | blue, 6, 16, QLatin1Char('0'))
        .toUpper();
}

void ColourBox::pickEntry(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    if (index == customEntryIndex()) {
        m_selectedIndex = index;
        return;
    }
    SetColorValue(tableColour(index));
}

void ColourBox::rebuildEntries()
{
    // Every box starts from one shared list; only a box whose custom entry changes copies it.
    static const QStringList cssEntries = initialEntries(ColourBoxKind::Css);
    static const QStringList exEntries = initialEntries(ColourBoxKind::Ex);
    m_entries = m_kind == ColourBoxKind::Css ? cssEntries : exEntries;
    m_selectedIndex = 0;
}

ColourValue ColourBox::entryColour(int index) const
{
    const QString &text = m_entries.at(index);
    for (int i = 0; i < BasicColourCount; ++i) {
        if (text == QLatin1StringView(BasicColourNames[std::size_t(i)]))
            return SharedColours[std::size_t(i)].value;
    }
    return text.mid(1).toUInt(nullptr, 16);
}

QString ColourBox::entryHtmlText(int index) const
{
    const ColourValue colour = entryColour(index);
    return m_kind == ColourBoxKind::Css && colour == TransparentMarker ? transparentText()
                                                                       : ColorToHTMLcolor(colour);
}

QString ColourBox::displayName(int index) const
{
    const TableColour *row = tableRow(m_kind, index);
    return row ? QString::fromLatin1(row->displayName) : QString();
}

ColourValue ColourBox::tableColour(int index) const
{
    const TableColour *row = tableRow(m_kind, index);
    return row ? row->value : 0;
}

QString ColourBox::colourEntryText(ColourValue value)
{
    for (int i = 0; i < BasicColourCount; ++i) {
        if (SharedColours[std::size_t(i)].value == value)
            return QString::fromLatin1(BasicColourNames[std::size_t(i)]);
    }
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace tessaly
