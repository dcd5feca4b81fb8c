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

// The text contrast of one link state: its font colour against its face colour, or against the
// page background where the face is transparent.
struct StateContrast
{
    ColourValue font = 0;
    ColourValue background = 0;
    bool backgroundIsPage = false;
    double ratio = 1;
};

StateContrast stateContrast(const ProjectSettings &settings, SettingState state);

// The ratio as the findings print it: two decimals, "." as the separator.
QString contrastText(double ratio);

// The visited-state settings a browser ignores, because it applies only colours to visited
// links: each one that the visited rule sets differently from the link rule, by its caption
// ("background image", "font weight", ...). `userMode` 0 is Simple mode, where the rules carry
// no typography.
QStringList ignoredVisitedSettings(const ProjectSettings &settings, int userMode);

struct Finding
{
    enum class Severity { Ok, Note, Error };

    QString subject; // "link", "hover", "visited" or "button N" (counted from 1)
    Severity severity = Severity::Note;
    QString text;

    bool operator==(const Finding &) const = default;
};

QString severityText(Finding::Severity severity);

// Every finding about a project's settings and buttons: the contrast of each state (Ok when it
// reaches the enhanced level, so that every state's ratio is told), the
// ignored visited settings, and questionable buttons. Reads nothing but its arguments.
QList<Finding> checkProject(const ProjectSettings &settings, const ButtonList &buttons);

} // namespace tessaly
