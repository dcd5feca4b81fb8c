// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/buttonrow.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessaly {

// What a long scan tells its caller. Both are called together, at most every 50 ms: first
// processEvents (the window passes one that handles its pending events, so a Cancel button
// works), then progress with the code units scanned so far and the total. Progress returning
// false cancels the scan; the lines found until then are kept.
struct LinkScanHooks
{
    std::function<void()> processEvents;
    std::function<bool(qsizetype scanned, qsizetype total)> progress;
    // Milliseconds since the scan began; a steady clock when empty (tests pass their own).
    std::function<qint64()> elapsedMs;
};

// Whether the scan also takes the relative addresses of anchors.
enum class RelativeLinks {
    Skip,
    Include,
};

// The link lines of a document (as HtmlDocumentText makes it), in document order, each of the
// form "address";"link text". Every parameter that holds "http:/" or "https:/" in any letter
// case, of a tag whose name does not sort before "a", gives a line; with RelativeLinks::Include
// so does every "href" parameter of an anchor ("a" tag) whose value is a relative address. The
// address starts at the scheme and is decoded; the text of an anchor is what it encloses, the
// text of any other tag what stands between it and the next tag, decoded and with blanks
// tidied. Neither part holds a double quote, ";", or any character below code 33 but the
// blank. The scan takes time linear in the size of the document plus the size of the result.
QStringList ExtractLinks(const QString &document, const LinkScanHooks &hooks = {},
    RelativeLinks relative = RelativeLinks::Skip);

// ExtractLinks over the page at `path`; nothing when the file cannot be read, and `error`
// (when given) then says why.
std::optional<QStringList> ExtractLinksFromFile(const QString &path,
    const LinkScanHooks &hooks = {}, QString *error = nullptr,
    RelativeLinks relative = RelativeLinks::Skip);

// The rows "Add to Buttons" appends for the lines of the memo: each line is split at ";"
// outside double quotes; a line with at least two fields gives the caption field 2, the link
// field 1 and the target "none". Other lines are skipped.
ButtonList ButtonRowsFromLinkLines(const QStringList &lines);

} // namespace tessaly
