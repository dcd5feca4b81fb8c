// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourvalue.h"
#include "model/buttonrow.h"
#include "model/settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// The contrast ratio of two colours as WCAG 2.x defines it: from 1 (equal) to 21 (black on
// white), whichever colour is lighter.
double contrastRatio(ColourValue first, ColourValue second);

// Readable contrast for body text; below it a finding is an error.
inline constexpr double MinimumContrast = 4.5;
// The enhanced level; below it a finding is a note.
inline constexpr double EnhancedContrast = 7.0;

// The text contrast of one link state as browsers paint it, from the colour texts the stylesheet
// holds: the page background over a white canvas, the face over the page, the font colour over
// the face. A visited link takes the opacity of its colours from the link state, and a
// transparent visited face shows the link state's face; where browsers ignore the link state's
// colour texts, from what they take instead.
struct StateContrast
{
    ColourValue font = 0; // painted
    ColourValue background = 0; // painted
    bool backgroundIsPage = false; // the face is transparent
    // False when the page's or the state's own colour is no CSS colour: browsers ignore that
    // text, and the other fields mean nothing.
    bool measured = true;
    double ratio = 1;
};

StateContrast stateContrast(const ProjectSettings &settings, SettingState state);

// The ratio as the findings print it: cut (not rounded) to two decimals, so a ratio below a
// level never prints as the level itself; "." as the separator.
QString contrastText(double ratio);

// The visited colours whose opacity differs from the link state's ("font colour", "face
// colour"): browsers ignore it and paint the link state's.
QStringList ignoredVisitedTransparency(const ProjectSettings &settings);

// The visited-state settings a browser ignores, because it applies only colours to visited
// links: each one that the visited rule sets differently from the link rule, by its caption
// ("background image", "font weight", ...). `userMode` 0 is Simple mode, where the rules carry
// no typography.
QStringList ignoredVisitedSettings(const ProjectSettings &settings, int userMode);

// The browser's default font size, which the em values of the code are measured against.
inline constexpr double DefaultFontPixels = 16;
// The width of a phone screen held upright, in CSS pixels.
inline constexpr double PhoneWidthPixels = 375;
// The least height of a pointer target (WCAG 2.2, target size).
inline constexpr double MinimumTargetPixels = 24;

// How high a state's buttons are at the default font size: the menu's line height and the
// state's top and bottom borders. `userMode` 0 is Simple mode.
double buttonHeightPixels(const ProjectSettings &settings, SettingState state, int userMode);
// How wide a horizontal menu is at the default font size: each button of its top row with the
// space after it. Sub-buttons open below their menu button and add nothing.
double menuWidthPixels(const ProjectSettings &settings, const ButtonList &buttons);
// A horizontal menu wider than a phone screen that does not stack on narrow screens.
bool menuOverflowsPhone(const ProjectSettings &settings, const ButtonList &buttons);

// A number of pixels as the findings print it: at most two decimals, no trailing zeros.
QString pixelText(double pixels);

struct Finding
{
    enum class Severity { Ok, Note, Error };

    QString subject; // "link", "hover", "visited" or "button N" (counted from 1)
    Severity severity = Severity::Note;
    QString text;

    bool operator==(const Finding &) const = default;
};

QString severityText(Finding::Severity severity);

// Every finding about a project's settings and buttons: colour texts browsers ignore (subject
// "page" for the page background), the contrast of each state that can be measured (Ok when it
// reaches the enhanced level, so that every state's ratio is told), buttons too low to hit, the
// ignored visited transparency and settings, a menu too wide for a phone (subject "menu") and
// questionable buttons. Reads nothing but its arguments.
QList<Finding> checkProject(const ProjectSettings &settings, const ButtonList &buttons);

} // namespace tessaly
