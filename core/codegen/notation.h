// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/buttonrow.h"
#include "model/settings.h"

#include <QChar>
#include <QLatin1StringView>
#include <QString>

namespace tessaly {

// How setting values and button rows are written into the generated code. Every function is
// pure: the decimal separator is passed in rather than read from the system.

// What an em number box shows for zero: "0.00" or "0,00".
QString ZeroText(QChar decimalSeparator);

// The box's text as shown, with the locale's decimal separator turned into "."; nothing else
// changes, so a half-typed text passes through.
QString EmText(const EmNumber &number, QChar decimalSeparator);
QString EmText(const ProjectSettings &settings, SettingId id, QChar decimalSeparator);

QString PxText(int value);
QString PxText(const ProjectSettings &settings, SettingId id);

// The item text at the selected index; empty for an index outside the item list.
QString ChoiceText(const ProjectSettings &settings, SettingId id);

QString ColourText(const ColourBox &box);
QString ColourText(const ProjectSettings &settings, SettingId id);

// "font-family: " with the font name, the fallback fonts and ";". Characters that could end the
// declaration, the rule or the style element are dropped from the name first.
QString FontFamilyDeclaration(const QString &fontName);

// At most 15 significant digits, rounded to nearest, no trailing zeros, "." as the decimal
// separator; scientific notation ("1E15", "1.5E-6") outside 0.00001 <= |x| < 10^15.
QString NumberText(double x);

// The caption as ASCII HTML text: markup characters as entities, control characters as blanks,
// everything else as numeric references of whole code points.
QString EscapeCaption(const QString &text);

// Percent-encodes blanks, "\"", "*", "+", "<", ">" and, as UTF-8 bytes, every character of code
// 128 or more; a lone surrogate counts as U+FFFD. The first "#" stays as the fragment's delimiter
// and a "%" that starts an escape ("%" and two hexadecimal digits) stays; any other "#" or "%" is
// encoded. So a link that is encoded already comes out unchanged.
QString EncodeLink(const QString &text);

// The link as an href value: EncodeLink's result with every "&" written "&amp;", which browsers
// would otherwise take for the start of a character reference ("&not", "&copy").
QString LinkAttribute(const QString &text);

// The target as attribute text: "\"", "&", "<" and ">" as entities.
QString EscapeTarget(const QString &text);

// What marks the link of the page the reader is on; it follows the link's address.
inline constexpr QLatin1StringView CurrentPageAttribute(" aria-current=\"page\"");

// The list item of one button, without leading blanks; `current` marks its link as the page's.
QString MenuItemMarkup(const ButtonRow &row, bool current = false);
// Appends the list item to `out`, so a page can build each line with a single allocation.
void appendMenuItemMarkup(QString &out, const ButtonRow &row, bool current = false);
// Appends the list item without its closing tag, for a menu button whose submenu follows.
void appendMenuItemOpening(QString &out, const ButtonRow &row, bool current = false);

} // namespace tessaly
