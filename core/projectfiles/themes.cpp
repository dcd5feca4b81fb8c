// SPDX-License-Identifier: GPL-3.0-or-later
#include "themes.h"

#include "projectfiles/projectfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

// The page options are checks, texts and em numbers.
void copyPageOption(const ProjectSettings &from, ProjectSettings &to, const SettingDef &def)
{
    switch (def.kind) {
    case SettingKind::EmNumber:
        to.setEmText(def.id, from.em(def.id).text, from.em(def.id).value);
        return;
    case SettingKind::Check:
        to.setChecked(def.id, from.isChecked(def.id));
        return;
    default:
        to.setText(def.id, from.text(def.id));
        return;
    }
}

} // namespace

QList<Theme> themesIn(const QString &folder)
{
    QList<Theme> themes;
    const QFileInfoList files = QDir(folder).entryInfoList(
        { QStringLiteral("*.tsy") }, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : files) {
        IniFile file;
        if (!file.load(info.filePath()))
            continue;
        const QString name = file.value(ThemeSection, u"Name").value_or(QString());
        themes.append({ name.isEmpty() ? info.completeBaseName() : name, info.filePath() });
    }
    return themes;
}

std::optional<Theme> findTheme(const QList<Theme> &themes, QStringView name)
{
    const auto found = std::find_if(themes.cbegin(), themes.cend(),
        [&](const Theme &theme) { return name.compare(theme.name, Qt::CaseInsensitive) == 0; });
    if (found == themes.cend())
        return std::nullopt;
    return *found;
}

void applyTheme(const IniFile &theme, ProjectSettings &settings, const QString &imageFolder,
    QChar decimalSeparator)
{
    const ProjectSettings before = settings;
    ReadProjectSettings(theme, true, settings, imageFolder, decimalSeparator);
    for (const SettingDef &def : settingTable()) {
        if (def.pageOptionSwitch && !theme.value(ButtonSection, QString::fromLatin1(def.key)))
            copyPageOption(before, settings, def);
    }
}

bool applyTheme(const QString &path, ProjectSettings &settings, const QString &imageFolder,
    QChar decimalSeparator, QString *error)
{
    IniFile file;
    if (!file.load(path, error))
        return false;
    if (!file.hasSection(ButtonSection)) {
        if (error)
            *error = QStringLiteral("it holds no [Button] section");
        return false;
    }
    applyTheme(file, settings, imageFolder, decimalSeparator);
    return true;
}

} // namespace tessaly
