// SPDX-License-Identifier: GPL-3.0-or-later
// The INI text reader over raw file bytes in any of its encodings (UTF-8 with or without mark,
// UTF-16 little or big endian, Windows-1252): every section and key reads, and the text it
// writes reads back to the same lines and values.
#include "fuzzcheck.h"
#include "projectfiles/inifile.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile file = IniFile::fromBytes(bytes);

    for (const QString &section : file.sectionNames()) {
        FUZZ_CHECK(file.hasSection(section));
        for (const QString &key : file.keys(section)) {
            const std::optional<QString> value = file.value(section, key);
            FUZZ_CHECK(value.has_value());
            file.readInteger(section, key, 0);
            file.readFlag(section, key, false);
        }
    }

    // Written and read again, the text is the same. UTF-8 cannot hold a lone surrogate, and a
    // leading U+FEFF would read back as a byte-order mark.
    const QStringList lines = file.lines();
    const QString whole = lines.join(u'\n');
    const bool utf8Safe = whole.isValidUtf16() && !whole.startsWith(QChar(0xFEFF));
    for (const IniFile::Encoding encoding : { IniFile::Encoding::Utf16, IniFile::Encoding::Utf8 }) {
        if (encoding == IniFile::Encoding::Utf8 && !utf8Safe)
            continue;
        IniFile written = file;
        written.setEncoding(encoding);
        const IniFile reread = IniFile::fromBytes(written.toBytes(), encoding);
        FUZZ_CHECK(reread.lines() == lines);
        FUZZ_CHECK(reread.sectionNames() == file.sectionNames());
        for (const QString &section : file.sectionNames()) {
            for (const QString &key : file.keys(section))
                FUZZ_CHECK(reread.value(section, key) == file.value(section, key));
        }
    }

    // Editing keeps every other section readable.
    IniFile edited = file;
    edited.setValue(u"Data", u"Count", u"1");
    FUZZ_CHECK(edited.value(u"Data", u"Count") == QStringLiteral("1"));
    edited.eraseSection(u"Button");
    FUZZ_CHECK(!edited.hasSection(u"Button"));
    return 0;
}
