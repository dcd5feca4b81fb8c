// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

class QIODevice;

namespace tessaly {

// One entry line of a section, its key and value trimmed.
struct IniEntry
{
    QStringView key;
    QStringView value;
};

// The text of an INI-form file: projects, colour templates, the settings file, the portable
// marker, the browsers file and the recent-files file. Every line of the file is kept, so
// sections and lines that another writer put there survive a save. Section names and keys are
// compared without regard to letter case; reading uses the first section of a name and the
// first entry of a key in it.
class IniFile final
{
public:
    // How save() writes the text. Reading accepts every encoding decodeText() knows.
    enum class Encoding {
        Utf16, // UTF-16 little endian with byte-order mark: projects, templates, settings
        Utf8, // UTF-8 without byte-order mark: the browsers and recent-files files
    };

    explicit IniFile(Encoding encoding = Encoding::Utf16);

    static IniFile fromBytes(const QByteArray &bytes, Encoding encoding = Encoding::Utf16);

    // Replaces the content by the file's. A missing or unreadable file leaves the text empty
    // and returns false with the reason in `error`. A device that is not open yet is opened for
    // reading.
    bool load(const QString &path, QString *error = nullptr);
    bool load(QIODevice &device, QString *error = nullptr);
    void setBytes(const QByteArray &bytes);

    // The whole text in the file form: every line, the last one included, ends with CR LF.
    QByteArray toBytes() const;
    // Writes the whole file atomically; on failure the previous file stays whole.
    bool save(const QString &path, QString *error = nullptr) const;
    // Writes to a device that is open for writing.
    bool save(QIODevice &device, QString *error = nullptr) const;

    Encoding encoding() const { return m_encoding; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }

    QStringList lines() const;

    bool hasSection(QAnyStringView section) const;
    // Each section name once, as first spelled, in file order.
    QStringList sectionNames() const;
    // The keys of the first section of that name, each once as first spelled, in file order.
    QStringList keys(QAnyStringView section) const;

    // Every entry line of the first section of that name, in file order; a key that is there
    // more than once is listed each time. The views last until the file is changed.
    std::vector<IniEntry> entries(QAnyStringView section) const;

    // The trimmed value; nullopt when the section or key is missing. An entry that is present
    // with an empty value gives the empty text.
    std::optional<QString> value(QAnyStringView section, QAnyStringView key) const;

    // Replaces the entry in place (keeping the key as spelled in the file), or inserts it at the
    // end of the section, or appends the section header and the entry to the end of the text.
    // CR and LF in the value become blanks: the format has no escape for a line break.
    void setValue(QAnyStringView section, QAnyStringView key, QAnyStringView value);
    // Removes every section of that name: the header and every line up to the next header.
    void eraseSection(QAnyStringView section);

    // Typed readers shared by every file kind; a missing entry reads as the default.
    QString readText(QAnyStringView section, QAnyStringView key, const QString &defaultValue) const;
    // A value that is not an integer (see parseInteger) reads as the default too.
    int readInteger(QAnyStringView section, QAnyStringView key, int defaultValue) const;
    // "1" is on, "-1" reads as the default, any other value is off.
    bool readFlag(QAnyStringView section, QAnyStringView key, bool defaultValue) const;

private:
    struct Section
    {
        QString name; // trimmed; the lines before the first header have no name
        QString headerLine; // empty for those lines
        QStringList body; // the lines after the header, up to the next header
        QHash<QString, qsizetype> firstKeyLine; // case-folded key -> index into body
    };

    void clear();
    template <typename Visit> void forEachLine(Visit visit) const
    {
        for (const Section &section : m_sections) {
            if (!section.headerLine.isEmpty())
                visit(section.headerLine);
            for (const QString &line : section.body)
                visit(line);
        }
    }
    void appendLine(const QString &line);
    void rebuildSectionIndex();
    const Section *findSection(QAnyStringView name) const;
    Section *findSection(QAnyStringView name);
    static void indexEntry(Section &section, qsizetype bodyIndex);

    Encoding m_encoding;
    // The text the file was read from; lines that were not changed refer to it.
    QString m_text;
    // The first element holds the lines before the first section header.
    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_firstSection; // case-folded name -> index into m_sections
};

} // namespace tessaly
