// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectfile.h"

#include "support/numbers.h"
#include "support/paths.h"
#include "support/text.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace tessaly {

namespace {

using enum SettingId;

constexpr int MaxColourValue = 16777215;

// The sizes and the page options belong to a project, not to its colours.
bool isOutsideTemplates(const SettingDef &def)
{
    return def.id == iButtonWidth || def.id == iButtonHeight || def.id == MenuMargin
        || def.pageOptionSwitch;
}

QString keyOf(const SettingDef &def) { return QString::fromLatin1(def.key); }

// A number text is fitted to the reader's locale before it is read: a file holds the decimal
// separator of the machine that wrote it.
std::optional<double> numberFromText(QString text, QChar decimalSeparator)
{
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    else
        text.replace(u',', u'.');
    return parseDecimal(text, decimalSeparator);
}

// The stored integer, or `fallback` when the entry is missing, is no integer or lies outside
// [low, high].
int storedInteger(const std::optional<QString> &stored, int low, int high, int fallback)
{
    if (!stored)
        return fallback;
    const int value = parseInteger(*stored).value_or(fallback);
    return value >= low && value <= high ? value : fallback;
}

void readSetting(const IniFile &file, const SettingDef &def, ProjectSettings &settings,
    const QString &imageFolder, QChar decimalSeparator)
{
    constexpr int Lowest = std::numeric_limits<int>::min();
    constexpr int Highest = std::numeric_limits<int>::max();
    const std::optional<QString> stored = file.value(ButtonSection, keyOf(def));
    const int defaultInteger = int(def.defaultNumber);
    switch (def.kind) {
    case SettingKind::EmNumber: {
        const std::optional<double> number
            = stored ? numberFromText(*stored, decimalSeparator) : std::nullopt;
        settings.setEmNumber(def.id, number.value_or(def.defaultNumber), decimalSeparator);
        return;
    }
    case SettingKind::PxNumber:
        settings.setInteger(def.id, storedInteger(stored, Lowest, Highest, defaultInteger));
        return;
    case SettingKind::Choice:
    case SettingKind::Radio: {
        const int last = int(itemTexts(def.items).size()) - 1;
        settings.setInteger(def.id, storedInteger(stored, 0, last, defaultInteger));
        return;
    }
    case SettingKind::Check:
        settings.setChecked(
            def.id, file.readFlag(ButtonSection, keyOf(def), def.defaultNumber != 0));
        return;
    case SettingKind::Colour:
        if (def.colourForm == ColourForm::Text) {
            // A text the box cannot read leaves the colour it had.
            settings.colour(def.id).SetStoredHTMLcolor(
                stored.value_or(QString::fromLatin1(def.defaultText)));
            return;
        }
        settings.colour(def.id).SetColorValue(
            ColourValue(storedInteger(stored, 0, MaxColourValue, defaultInteger)));
        return;
    case SettingKind::FontName:
    case SettingKind::Text:
        settings.setText(def.id, stored.value_or(QString::fromLatin1(def.defaultText)));
        return;
    case SettingKind::Image:
        settings.setText(def.id, imageFolder + fileNamePart(stored.value_or(QString())));
        return;
    case SettingKind::Mode:
        // Any other number leaves the mode as it is.
        if (const int mode = storedInteger(stored, Lowest, Highest, defaultInteger);
            mode == 0 || mode == 1)
            settings.setInteger(def.id, mode);
        return;
    }
}

// An image that is no longer there is dropped, and its use switched off.
void dropMissingImage(
    ProjectSettings &settings, const StateSettingIds &state, const ImageExists &imageExists)
{
    if (!settings.isChecked(state.useImage) || imageExists(settings.text(state.image)))
        return;
    settings.setChecked(state.useImage, false);
    settings.setText(state.image, QString());
}

QString storedText(const SettingDef &def, const ProjectSettings &settings)
{
    switch (def.kind) {
    case SettingKind::EmNumber:
        return settings.em(def.id).text;
    case SettingKind::PxNumber:
    case SettingKind::Choice:
    case SettingKind::Radio:
        return QString::number(settings.integer(def.id));
    case SettingKind::Mode:
        return settings.integer(def.id) == 0 ? QStringLiteral("0") : QStringLiteral("1");
    case SettingKind::Check:
        return settings.isChecked(def.id) ? QStringLiteral("1") : QStringLiteral("0");
    case SettingKind::Colour:
        if (def.colourForm == ColourForm::Text)
            return settings.colour(def.id).HTMLcolor();
        return QString::number(settings.colour(def.id).ColorValue());
    case SettingKind::FontName:
    case SettingKind::Text:
        return settings.text(def.id);
    case SettingKind::Image:
        return fileNamePart(settings.text(def.id));
    }
    return {};
}

QString rowKey(qsizetype index) { return u'F' + QString::number(index); }

// The row a key names: "F" in either case and the row number as rowKey writes it.
std::optional<int> rowOfKey(QStringView key)
{
    if (key.size() < 2 || (key.front() != u'F' && key.front() != u'f'))
        return std::nullopt;
    const QStringView number = key.sliced(1);
    if (number.front() == u'-' || (number.front() == u'0' && number.size() > 1))
        return std::nullopt;
    return parseInteger(number);
}

// An existing file that cannot be read is not overwritten: its other sections would be lost.
bool loadForWriting(IniFile &file, const QString &path, QString *error)
{
    if (!QFileInfo::exists(path))
        return true;
    return file.load(path, error);
}

} // namespace

void ReadProjectSettings(const IniFile &file, bool withSize, ProjectSettings &settings,
    const QString &imageFolder, QChar decimalSeparator, const ImageExists &imageExists)
{
    // Each setting is read on its own; only the dropping of missing images needs every image
    // and use-image flag read first, and the mode comes last for the window to act on.
    for (const SettingDef &def : settingTable()) {
        if (def.id == UserMode || (!withSize && isOutsideTemplates(def)))
            continue;
        readSetting(file, def, settings, imageFolder, decimalSeparator);
    }
    for (SettingState state : { SettingState::Link, SettingState::Hover, SettingState::Visited })
        dropMissingImage(settings, stateSettings(state), imageExists);
    readSetting(file, settingDef(UserMode), settings, imageFolder, decimalSeparator);
}

bool ReadProjectSettings(const QString &path, bool withSize, ProjectSettings &settings,
    const QString &imageFolder, QChar decimalSeparator, const ImageExists &imageExists)
{
    IniFile file;
    const bool read = file.load(path);
    ReadProjectSettings(file, withSize, settings, imageFolder, decimalSeparator, imageExists);
    return read;
}

void WriteProjectSettings(IniFile &file, const ProjectSettings &settings, SettingsSection section)
{
    // Which page options the section holds must be known before it is replaced.
    QList<SettingId> keptOptions;
    for (const SettingDef &def : settingTable()) {
        if (def.pageOptionSwitch && file.value(ButtonSection, keyOf(def)))
            keptOptions.append(def.id);
    }
    file.eraseSection(ButtonSection);
    const bool simpleMode = settings.integer(UserMode) == 0;
    for (const SettingDef &def : settingTable()) {
        if (def.pageOptionSwitch
            && (section == SettingsSection::ColourTemplate
                || (!settings.isChecked(*def.pageOptionSwitch) && !keptOptions.contains(def.id))))
            continue;
        const QString text = simpleMode && def.simpleModeText
            ? QString::fromLatin1(def.simpleModeText)
            : storedText(def, settings);
        file.setValue(ButtonSection, keyOf(def), text);
    }
}

bool WriteProjectSettings(
    const QString &path, const ProjectSettings &settings, QString *error, SettingsSection section)
{
    IniFile file;
    if (!loadForWriting(file, path, error))
        return false;
    WriteProjectSettings(file, settings, section);
    return file.save(path, error);
}

void ReadButtonList(const IniFile &file, QAnyStringView section, ButtonList &buttons)
{
    const int count = std::min(file.readInteger(section, u"Count", 0), MaxButtonCount);
    if (count <= 0)
        return;
    // One pass over the section rather than a look-up of each row's key: as a key's first
    // entry counts, so does the first entry of each row.
    std::vector<std::optional<QStringView>> rows(static_cast<std::size_t>(count));
    for (const IniEntry &entry : file.entries(section)) {
        const std::optional<int> row = rowOfKey(entry.key);
        if (row && *row < count && !rows[std::size_t(*row)])
            rows[std::size_t(*row)] = entry.value;
    }
    buttons.reserve(buttons.size() + count);
    for (const std::optional<QStringView> &row : rows)
        buttons.append(buttonRowFromText(row.value_or(QStringView())));
    keepFirstRowAtMenuLevel(buttons);
}

bool ReadButtonList(const QString &path, QAnyStringView section, ButtonList &buttons)
{
    IniFile file;
    const bool read = file.load(path);
    ReadButtonList(file, section, buttons);
    return read;
}

void WriteButtonList(IniFile &file, const ButtonList &buttons, QAnyStringView section)
{
    file.eraseSection(section);
    file.setValue(section, u"Count", QString::number(buttons.size()));
    for (qsizetype i = 0; i < buttons.size(); ++i)
        file.setValue(section, rowKey(i), buttonRowText(buttons[i]));
}

bool WriteButtonList(
    const QString &path, const ButtonList &buttons, QAnyStringView section, QString *error)
{
    IniFile file;
    if (!loadForWriting(file, path, error))
        return false;
    WriteButtonList(file, buttons, section);
    return file.save(path, error);
}

bool ReadProjectFile(const QString &path, ProjectSettings &settings, ButtonList &buttons,
    const QString &imageFolder, QChar decimalSeparator, QString *error,
    const ImageExists &imageExists)
{
    IniFile file;
    const bool read = file.load(path, error);
    ReadProjectSettings(file, true, settings, imageFolder, decimalSeparator, imageExists);
    buttons.clear();
    ReadButtonList(file, DataSection, buttons);
    return read;
}

bool WriteProjectFile(
    const QString &path, const ProjectSettings &settings, const ButtonList &buttons, QString *error)
{
    IniFile file;
    if (!loadForWriting(file, path, error))
        return false;
    WriteProjectSettings(file, settings);
    WriteButtonList(file, buttons, DataSection);
    return file.save(path, error);
}

QString QuoteField(const QString &field)
{
    // Values lose their surrounding blanks when read, so such a field is quoted to keep them.
    const bool needsQuotes = field.contains(u',') || field.contains(u'"')
        || (!field.isEmpty()
            && (isBlankOrControl(field.front()) || isBlankOrControl(field.back())));
    if (!needsQuotes)
        return field;
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QStringList ParseButtonRow(QStringView text, QChar separator)
{
    if (!text.contains(u'"')) {
        QStringList fields;
        fields.reserve(text.count(separator) + 1);
        for (const QStringView field : text.tokenize(separator))
            fields.append(field.toString());
        return fields;
    }
    QStringList fields;
    QString field;
    bool inQuotes = false;
    qsizetype runStart = 0; // the plain characters since the last quote or separator
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            field += text.sliced(runStart, i - runStart);
            if (inQuotes && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            runStart = i + 1;
        } else if (c == separator && !inQuotes) {
            field += text.sliced(runStart, i - runStart);
            fields.append(std::exchange(field, QString()));
            runStart = i + 1;
        }
    }
    field += text.sliced(runStart);
    fields.append(field);
    return fields;
}

QString buttonRowText(const ButtonRow &row)
{
    QString text
        = QuoteField(row.caption) + u',' + QuoteField(row.link) + u',' + QuoteField(row.target);
    // A menu button keeps the three fields older programs read.
    if (row.level == ButtonRow::SubLevel)
        text += QStringLiteral(",1");
    return text;
}

ButtonRow buttonRowFromText(QStringView text)
{
    const QStringList fields = ParseButtonRow(text);
    ButtonRow row;
    row.caption = fields[0];
    if (fields.size() > 1)
        row.link = fields[1];
    if (fields.size() > 2)
        row.target = fields[2];
    if (fields.size() > 3 && fields[3] == u"1")
        row.level = ButtonRow::SubLevel;
    return row;
}

} // namespace tessaly
