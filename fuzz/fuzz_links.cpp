// The link scan over raw page bytes: every line it produces has the documented form, and "Add
// to Buttons" turns each line into one row.
#include "fuzzcheck.h"
#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"

using namespace tessaly;

namespace {

bool isWellFormed(const QString &line)
{
    const qsizetype middle = line.indexOf(QLatin1StringView("\";\""));
    if (!line.startsWith(u'"') || !line.endsWith(u'"') || middle < 0 || line.size() < 5)
        return false;
    const QStringView address = QStringView(line).sliced(1, middle - 1);
    const QStringView text = QStringView(line).sliced(middle + 3, line.size() - middle - 4);
    for (const QStringView part : { address, text }) {
        for (const QChar c : part) {
            if (c == u'"' || c == u';' || c == u'\t' || c == u'\r' || c == u'\n')
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = ExtractLinks(HtmlDocumentText(bytes));
    for (const QString &line : lines)
        FUZZ_CHECK(isWellFormed(line));
    FUZZ_CHECK(ButtonRowsFromLinkLines(lines).size() == lines.size());
    return 0;
}
