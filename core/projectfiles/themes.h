// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settings.h"
#include "projectfiles/inifile.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// A ready design of a whole menu: a project file whose [Button] section is the look and whose
// [Data] section holds the sample buttons of its picture; [Theme] "Name" names it.
struct Theme
{
    QString name;
    QString path;

    bool operator==(const Theme &) const = default;
};

inline constexpr QStringView ThemeSection = u"Theme";

// The themes in `folder`: each "*.tsy" file, in the order of the file names. A file without a
// name of its own is named after the file.
QList<Theme> themesIn(const QString &folder);

// The theme called `name`, compared without regard to case.
std::optional<Theme> findTheme(const QList<Theme> &themes, QStringView name);

// Puts the look of a theme file over `settings`: every setting, sizes and layout included, but
// the options of the page around the menu the theme does not name stay the user's own (a theme
// that stacks on narrow screens names that option). Returns false with the reason, leaving
// `settings` alone, when the file cannot be read or holds no [Button] section.
bool applyTheme(const QString &path, ProjectSettings &settings, const QString &imageFolder,
    QChar decimalSeparator, QString *error = nullptr);
void applyTheme(const IniFile &theme, ProjectSettings &settings, const QString &imageFolder,
    QChar decimalSeparator);

} // namespace tessaly
