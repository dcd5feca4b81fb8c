// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a stored button row, and writing a row read from any text into a project's [Data]
// section and reading it back: only line breaks may change (into blanks).
#include "fuzzcheck.h"
#include "projectfiles/projectfile.h"

using namespace tessaly;

namespace {

QString withBlanksForLineBreaks(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textFromBytes(data, size);
    FUZZ_CHECK(!ParseButtonRow(text).isEmpty());
    FUZZ_CHECK(!ParseButtonRow(text, u';').isEmpty());

    const ButtonRow row = buttonRowFromText(text);
    FUZZ_CHECK(buttonRowFromText(buttonRowText(row)) == row);

    IniFile file;
    WriteButtonList(file, { row }, DataSection);
    ButtonList read;
    ReadButtonList(IniFile::fromBytes(file.toBytes()), DataSection, read);
    FUZZ_CHECK(read.size() == 1);
    const ButtonRow expected { withBlanksForLineBreaks(row.caption),
        withBlanksForLineBreaks(row.link), withBlanksForLineBreaks(row.target) };
    FUZZ_CHECK(read.front() == expected);
    return 0;
}
