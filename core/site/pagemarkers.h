// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// A page of a site carries the menu between "<!-- tessaly:menu -->" and "<!-- /tessaly:menu -->"
// and the menu's style between "<!-- tessaly:style -->" and "<!-- /tessaly:style -->".
enum class MarkerKind { Menu, Style };

// The bytes between a begin marker and its end marker.
struct MarkedRegion
{
    MarkerKind kind = MarkerKind::Menu;
    qsizetype begin = 0; // just after the begin marker
    qsizetype end = 0; // at the end marker
    QByteArray indent; // the blanks before the begin marker on its line
};

struct MarkerError
{
    qsizetype line = 0; // counted from 1
    QString message;
};

struct MarkerScan
{
    QList<MarkedRegion> regions; // in page order
    std::optional<MarkerError> error; // the first fault; the regions are then incomplete
};

// Finds the marked regions of a page. Markers are whole comments; marker text inside another
// comment or inside script or style element text, an end without its begin, a begin without its
// end and markers inside another pair are errors. The page's bytes may be UTF-8 or any 8-bit
// encoding that keeps ASCII as it is.
MarkerScan scanMarkers(QByteArrayView page);

// The line of a byte offset, counted from 1; LF ends a line, and CR where the page has no LF.
qsizetype lineAt(QByteArrayView page, qsizetype offset);

} // namespace tessaly
