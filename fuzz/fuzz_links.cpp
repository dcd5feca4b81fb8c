// SPDX-License-Identifier: GPL-3.0-or-later
// The link scan over raw page bytes: every line it produces has the documented form, "Add to
// Buttons" turns each line into one row, and taking relative addresses too only adds lines.
#include "fuzzcheck.h"
#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"

#include <algorithm>

using namespace tessaly;

namespace {

bool isWellFormed(const QString &line)
{
    const qsizetype middle = line.indexOf(QLatin1StringView("\";\""));
    if (!line.startsWith(u'"') || !line.endsWith(u'"') || middle < 0 || line.size() < 5)
        return false;
    const QStringView address = QStringView(line).sliced(1, middle - 1);
    const QStringView text = QStringView(line).sliced(middle + 3, line.size() - middle - 4);
    const auto forbidden = [](QChar c) { return c == u'"' || c == u';' || c.unicode() < 32; };
    if (address.isEmpty() || std::any_of(address.begin(), address.end(), forbidden)
        || address.contains(u' '))
        return false;
    // The text is tidied: never empty, no blank at either end or next to another.
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), forbidden)
        && !text.startsWith(u' ') && !text.endsWith(u' ') && !text.contains(u"  ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString document = HtmlDocumentText(bytes);
    const QStringList lines = ExtractLinks(document);
    for (const QString &line : lines)
        FUZZ_CHECK(isWellFormed(line));
    FUZZ_CHECK(ButtonRowsFromLinkLines(lines).size() == lines.size());
    // Relative addresses only add lines: every line of the plain scan is still there, in order.
    const QStringList withRelative = ExtractLinks(document, {}, RelativeLinks::Include);
    qsizetype found = 0;
    for (const QString &line : withRelative) {
        FUZZ_CHECK(isWellFormed(line));
        if (found < lines.size() && line == lines.at(found))
            ++found;
    }
    FUZZ_CHECK(found == lines.size());
    return 0;
}
