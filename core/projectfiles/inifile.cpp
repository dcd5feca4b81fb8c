// SPDX-License-Identifier: GPL-3.0-or-later
#include "inifile.h"

#include "support/atomicfile.h"
#include "support/numbers.h"
#include "support/text.h"
#include "support/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace tessaly {

namespace {

// Makes the keys of the section and key indexes. While the text is ASCII it lowers A to Z in
// place. At the first character from 0x80 up it applies full Unicode case folding to the whole
// text, which gives the same result for the letters already lowered. "Browsers" gives "browsers".
QString foldedName(QAnyStringView name)
{
    QString folded = name.toString();
    // Names are ASCII as a rule, and folding ASCII needs no look-up in the Unicode tables.
    for (QChar &c : folded) {
        if (c.unicode() >= 0x80)
            return std::move(folded).toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

// True when the line's first non-blank character is "[".
bool isHeaderLine(QStringView line)
{
    const QStringView trimmed = trimBlanksAndControls(line);
    return !trimmed.isEmpty() && trimmed.front() == u'[';
}

// The name between "[" and the first "]" after it (the rest of the line without one), trimmed.
QStringView headerName(QStringView line)
{
    // sliced(1) skips the "[" that isHeaderLine found. "[ Main ] x" gives "Main", and "[Main" with
    // no "]" also gives "Main".
    QStringView rest = trimBlanksAndControls(line).sliced(1);
    const qsizetype close = rest.indexOf(u']');
    if (close >= 0)
        rest = rest.first(close);
    return trimBlanksAndControls(rest);
}

// The key of an entry line (the trimmed text before the first "="); nullopt for other lines.
std::optional<QStringView> entryKey(QStringView line)
{
    // A line without "=", such as a blank line or comment, is no entry. A line starting with "="
    // gives an empty key.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return trimBlanksAndControls(line.first(equals));
}

QStringView entryValue(QStringView line)
{
    // Callers pass only lines that entryKey accepted, so indexOf finds the "=". For "a = b " the
    // value is "b".
    return trimBlanksAndControls(line.sliced(line.indexOf(u'=') + 1));
}

// The format has no escape: a line break inside a value would start a new line of the file.
QString withoutLineBreaks(QString text)
{
    for (QChar &c : text) {
        // Each CR or LF becomes one blank, so "a\r\nb" is stored as "a  b" with two blanks.
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// The first of several sections or keys of one name is the one that counts.
void insertFirst(QHash<QString, qsizetype> &index, const QString &folded, qsizetype position)
{
    // The position stored first is kept. A later duplicate stays in the text, but lookups never
    // reach it.
    if (!index.contains(folded))
        index.insert(folded, position);
}

} // namespace

IniFile::IniFile(Encoding encoding)
    : m_encoding(encoding)
{
    // clear() puts the nameless first part in place, and findSection and appendLine rely on
    // m_sections never being empty.
    clear();
}

IniFile IniFile::fromBytes(const QByteArray &bytes, Encoding encoding)
{
    IniFile file(encoding);
    file.setBytes(bytes);
    return file;
}

bool IniFile::load(const QString &path, QString *error)
{
    clear();
    // A folder is refused before QFile is opened on it, with its own message.
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("Is a folder");
        return false;
    }
    QFile file(path);
    return load(file, error);
}

bool IniFile::load(QIODevice &device, QString *error)
{
    clear();
    // A device that is already open is read from its current position. Only a closed device is
    // opened, and then read-only.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        if (error)
            *error = device.errorString();
        return false;
    }
    if (!device.isReadable()) {
        if (error)
            *error = QStringLiteral("Not open for reading");
        return false;
    }
    const QByteArray bytes = device.readAll();
    // readAll reports no failure of its own, so for a file the device's error state shows whether
    // the bytes are complete. For other devices the bytes read are used as they are.
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (file && file->error() != QFileDevice::NoError) {
        if (error)
            *error = device.errorString();
        return false;
    }
    setBytes(bytes);
    return true;
}

void IniFile::setBytes(const QByteArray &bytes)
{
    clear();
    // m_text must stay alive while the lines exist, because every line built below points into it
    // instead of copying.
    m_text = decodeText(bytes);
    const QString &text = m_text;
    const qsizetype size = text.size();
    // The lines refer to the decoded text instead of each holding a copy of their part.
    const auto line = [&](qsizetype start, qsizetype length) {
        return QString::fromRawData(text.constData() + start, length);
    };
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        appendLine(line(lineStart, i - lineStart));
        // CR LF counts as one break, and a lone CR or LF as one each: "a\r\n\nb" gives the lines
        // "a", "" and "b".
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    // A last line without a break is kept. A text that ends in a break gets no empty line after
    // it.
    if (lineStart < size)
        appendLine(line(lineStart, size - lineStart));
    // Sections are indexed only once every header is in, because appendLine adds them without
    // indexing. Keys are indexed as their lines arrive.
    rebuildSectionIndex();
}

QByteArray IniFile::toBytes() const
{
    if (m_encoding == Encoding::Utf8)
        return encodeUtf8Lines(lines(), QLatin1StringView("\r\n"), LastLine::WithBreak);
    // Written straight into one buffer of the final size: a large project would otherwise be
    // built twice, as text and as bytes.
    qsizetype units = 0;
    // Each line costs its UTF-16 units plus two for CR LF, and the buffer is twice that plus two
    // bytes for the mark. The lines "[a]" and "k=v" take 2 + 2 * (5 + 5) = 22 bytes.
    forEachLine([&](const QString &line) { units += line.size() + 2; });
    QByteArray bytes(2 + 2 * units, Qt::Uninitialized);
    char *out = bytes.data();
    // Little endian: the low byte goes first, so the mark 0xFEFF is written as the bytes FF FE.
    const auto put = [&](char16_t unit) {
        *out++ = char(unit & 0xFF);
        *out++ = char(unit >> 8);
    };
    put(0xFEFF);
    forEachLine([&](const QString &line) {
        for (QChar c : line)
            put(c.unicode());
        put(u'\r');
        put(u'\n');
    });
    return bytes;
}

bool IniFile::save(const QString &path, QString *error) const
{
    return writeFileAtomically(path, toBytes(), error);
}

bool IniFile::save(QIODevice &device, QString *error) const
{
    const QByteArray bytes = toBytes();
    // A short write fails with the device's reason, and the bytes already written stay written.
    if (device.write(bytes) == bytes.size())
        return true;
    if (error)
        *error = device.errorString();
    return false;
}

QStringList IniFile::lines() const
{
    // Copies: a line that still refers to the decoded text must not outlive the file.
    QStringList result;
    forEachLine(
        [&](const QString &line) { result.append(QString(line.constData(), line.size())); });
    return result;
}

bool IniFile::hasSection(QAnyStringView section) const { return findSection(section) != nullptr; }

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (std::size_t i = 1; i < m_sections.size(); ++i) {
        // A name is listed only at the section the index points to, which is its first spelling.
        // Later sections with the same folded name are skipped, and index 0, the nameless part, is
        // never visited.
        if (m_firstSection.value(foldedName(m_sections[i].name)) == qsizetype(i))
            names.append(m_sections[i].name);
    }
    return names;
}

QStringList IniFile::keys(QAnyStringView section) const
{
    QStringList result;
    const Section *found = findSection(section);
    if (!found)
        return result;
    for (qsizetype i = 0; i < found->body.size(); ++i) {
        const std::optional<QStringView> key = entryKey(found->body[i]);
        // A key is listed only at the line its index points to, so "Key" followed by "key" lists
        // "Key" once.
        if (key && found->firstKeyLine.value(foldedName(*key), -1) == i)
            result.append(key->toString());
    }
    return result;
}

std::vector<IniEntry> IniFile::entries(QAnyStringView section) const
{
    std::vector<IniEntry> result;
    const Section *found = findSection(section);
    if (!found)
        return result;
    result.reserve(std::size_t(found->body.size()));
    // Duplicates are not filtered here, and each view points into the body lines, so it is invalid
    // once setValue rewrites one.
    for (const QString &line : found->body) {
        if (const std::optional<QStringView> key = entryKey(line))
            result.push_back({ *key, entryValue(line) });
    }
    return result;
}

std::optional<QString> IniFile::value(QAnyStringView section, QAnyStringView key) const
{
    const Section *found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto line = found->firstKeyLine.constFind(foldedName(key));
    if (line == found->firstKeyLine.cend())
        return std::nullopt;
    return entryValue(found->body[*line]).toString();
}

void IniFile::setValue(QAnyStringView section, QAnyStringView key, QAnyStringView value)
{
    const QString cleanValue = withoutLineBreaks(value.toString());
    Section *found = findSection(section);
    if (!found) {
        // A missing section is added after the last line of the text, with its header spelled as
        // the caller gave it, and indexed at its new position.
        Section added;
        added.name = section.toString();
        added.headerLine = u'[' + added.name + u']';
        m_firstSection.insert(foldedName(section), qsizetype(m_sections.size()));
        m_sections.push_back(std::move(added));
        found = &m_sections.back();
    }
    QString folded = foldedName(key);
    const auto line = found->firstKeyLine.constFind(folded);
    if (line != found->firstKeyLine.cend()) {
        // The rewrite keeps the key as the file spells it, but drops blanks around "=": " Key =
        // old" becomes "Key=new". The new string no longer refers to m_text.
        QString &text = found->body[*line];
        text = entryKey(text)->toString() + u'=' + cleanValue;
        return;
    }
    // A new entry follows the section's last body line, even when that line is blank or a comment.
    found->body.append(key.toString() + u'=' + cleanValue);
    found->firstKeyLine.insert(std::move(folded), found->body.size() - 1);
}

void IniFile::eraseSection(QAnyStringView section)
{
    const QString folded = foldedName(section);
    // The first part, with its empty header, is never removed. For any name, toCaseFolded gives
    // the same result as foldedName.
    std::erase_if(m_sections, [&](const Section &s) {
        return !s.headerLine.isEmpty() && s.name.toCaseFolded() == folded;
    });
    // Positions after a removed section shift, so the whole index is rebuilt. Each section's key
    // index lives inside it and moves with it.
    rebuildSectionIndex();
}

QString IniFile::readText(
    QAnyStringView section, QAnyStringView key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(QAnyStringView section, QAnyStringView key, int defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::readFlag(QAnyStringView section, QAnyStringView key, bool defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text || *text == QLatin1StringView("-1"))
        return defaultValue;
    return *text == QLatin1StringView("1");
}

void IniFile::clear()
{
    m_sections.clear();
    // The nameless part is pushed back at once, so m_sections is never empty.
    m_sections.emplace_back();
    m_firstSection.clear();
    m_text.clear();
}

void IniFile::appendLine(const QString &line)
{
    // A header line starts a new section that takes the lines after it. The header is kept exactly
    // as written, so "[ Main ] ; note" is saved unchanged.
    if (isHeaderLine(line)) {
        Section section;
        section.name = headerName(line).toString();
        section.headerLine = line;
        m_sections.push_back(std::move(section));
        return;
    }
    Section &current = m_sections.back();
    current.body.append(line);
    // Lines before the first header belong to no section and hold no entries.
    if (m_sections.size() > 1)
        indexEntry(current, current.body.size() - 1);
}

void IniFile::rebuildSectionIndex()
{
    m_firstSection.clear();
    // Index 0, the nameless part, is never indexed.
    for (std::size_t i = 1; i < m_sections.size(); ++i)
        insertFirst(m_firstSection, foldedName(m_sections[i].name), qsizetype(i));
}

const IniFile::Section *IniFile::findSection(QAnyStringView name) const
{
    const auto index = m_firstSection.constFind(foldedName(name));
    // The pointer stays valid only until a section is added or erased, because the vector may then
    // move its elements.
    return index == m_firstSection.cend() ? nullptr : &m_sections[std::size_t(*index)];
}

IniFile::Section *IniFile::findSection(QAnyStringView name)
{
    const auto index = m_firstSection.constFind(foldedName(name));
    return index == m_firstSection.cend() ? nullptr : &m_sections[std::size_t(*index)];
}

void IniFile::indexEntry(Section &section, qsizetype bodyIndex)
{
    const std::optional<QStringView> key = entryKey(section.body[bodyIndex]);
    // Only lines containing "=" are indexed, and a repeated key keeps the position of its first
    // line.
    if (key)
        insertFirst(section.firstKeyLine, foldedName(*key), bodyIndex);
}

} // namespace tessaly
