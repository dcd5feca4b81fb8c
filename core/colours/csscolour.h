// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourvalue.h"

#include <QStringView>

#include <optional>

namespace tessaly {

// A colour as a stylesheet gives it: red, green and blue from 0 to 255 and its opacity.
struct CssColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    double alpha = 1; // 0 transparent to 1 opaque

    bool operator==(const CssColour &) const = default;

    // Laid out 0x00BBGGRR; the opacity is left out.
    ColourValue value() const { return ColourValue(red | (green << 8) | (blue << 16)); }
};

// The colour a browser reads from a colour value in a stylesheet: "#" with 3, 4, 6 or 8
// hexadecimal digits, a CSS colour name or "transparent", in any letter case, blanks around it
// allowed. Nothing for a text that browsers ignore.
std::optional<CssColour> parseCssColour(QStringView text);

// The colour of a CSS colour name ("red", "RebeccaPurple"; any letter case) as a colour value.
// Nothing for any other text, "transparent" included.
std::optional<ColourValue> cssNamedColour(QStringView name);

// Whether browsers read the text as a colour keyword that stands for no colour of its own:
// "transparent", "currentColor", a system colour ("ButtonText") or a keyword every property
// takes ("inherit"). Any letter case.
bool isCssColourKeyword(QStringView text);

// The opaque colour painted where `top` lies over the opaque `below`, channels rounded.
CssColour paintedOver(const CssColour &top, const CssColour &below);

} // namespace tessaly
