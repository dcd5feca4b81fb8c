// SPDX-License-Identifier: GPL-3.0-or-later
#include "linediff.h"

#include "support/textcodec.h"

#include <QList>

#include <algorithm>
#include <span>
#include <vector>

namespace tessaly {

namespace {

constexpr qsizetype Context = 3;

QList<QByteArrayView> splitLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf('\n', start);
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        lines.append(text.sliced(start, end - start));
        start = end;
    }
    return lines;
}

enum class Edit : char { Keep = ' ', Remove = '-', Add = '+' };

using Lines = std::span<const QByteArrayView>;

// A run of lines both versions share: from line x of a and line y of b to line u of a and v of b.
struct Snake
{
    qsizetype x = 0;
    qsizetype y = 0;
    qsizetype u = 0;
    qsizetype v = 0;
};

// The furthest x on diagonal k (x - y) after d edits, from the furthest x of d - 1 edits on its
// neighbours: one line more of a from diagonal k - 1, or one line more of b from k + 1.
qsizetype furthestStart(const std::vector<qsizetype> &reach, qsizetype at, qsizetype k, qsizetype d)
{
    const bool fromAbove
        = k == -d || (k != d && reach[std::size_t(at - 1)] < reach[std::size_t(at + 1)]);
    return fromAbove ? reach[std::size_t(at + 1)] : reach[std::size_t(at - 1)] + 1;
}

// The middle run of shared lines of a shortest edit script from `a` to `b` (Myers, searching from
// both ends at once, so that it needs space linear in the length rather than in length times
// edits). `a` and `b` must differ in their first and in their last line.
Snake middleSnake(Lines a, Lines b)
{
    const qsizetype n = qsizetype(a.size());
    const qsizetype m = qsizetype(b.size());
    const qsizetype delta = n - m;
    const bool odd = delta % 2 != 0;
    const qsizetype maxD = (n + m + 1) / 2;
    const qsizetype offset = maxD + 1;
    // By diagonal: the furthest x reached from the start, and from the end counting backwards.
    std::vector<qsizetype> forward(std::size_t(2 * offset + 1), 0);
    std::vector<qsizetype> backward(std::size_t(2 * offset + 1), 0);
    for (qsizetype d = 0; d <= maxD; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            const qsizetype startX = furthestStart(forward, offset + k, k, d);
            qsizetype x = startX;
            qsizetype y = x - k;
            while (x < n && y < m && a[std::size_t(x)] == b[std::size_t(y)]) {
                ++x;
                ++y;
            }
            forward[std::size_t(offset + k)] = x;
            const qsizetype opposite = delta - k;
            if (odd && opposite >= -(d - 1) && opposite <= d - 1
                && x + backward[std::size_t(offset + opposite)] >= n)
                return { startX, startX - k, x, y };
        }
        for (qsizetype k = -d; k <= d; k += 2) {
            const qsizetype startX = furthestStart(backward, offset + k, k, d);
            qsizetype x = startX;
            qsizetype y = x - k;
            while (x < n && y < m && a[std::size_t(n - 1 - x)] == b[std::size_t(m - 1 - y)]) {
                ++x;
                ++y;
            }
            backward[std::size_t(offset + k)] = x;
            const qsizetype opposite = delta - k;
            if (!odd && opposite >= -d && opposite <= d
                && x + forward[std::size_t(offset + opposite)] >= n)
                return { n - x, m - y, n - startX, m - (startX - k) };
        }
    }
    Q_UNREACHABLE();
    return {};
}

// A shortest edit script from `a` to `b` as one edit per line, in order.
void appendEditScript(Lines a, Lines b, std::vector<Edit> &edits)
{
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
        && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    edits.insert(edits.end(), head, Edit::Keep);
    a = a.subspan(head, a.size() - head - tail);
    b = b.subspan(head, b.size() - head - tail);
    if (a.empty() || b.empty()) {
        edits.insert(edits.end(), a.size(), Edit::Remove);
        edits.insert(edits.end(), b.size(), Edit::Add);
    } else {
        // Differing at both ends, the two take two edits or more, and each half fewer.
        const Snake snake = middleSnake(a, b);
        appendEditScript(a.first(std::size_t(snake.x)), b.first(std::size_t(snake.y)), edits);
        edits.insert(edits.end(), std::size_t(snake.u - snake.x), Edit::Keep);
        appendEditScript(a.subspan(std::size_t(snake.u)), b.subspan(std::size_t(snake.v)), edits);
    }
    edits.insert(edits.end(), tail, Edit::Keep);
}

// Within each run of changes, removed lines come before added ones, as diff readers expect.
void removalsFirst(std::vector<Edit> &edits)
{
    auto run = edits.begin();
    while (run != edits.end()) {
        run = std::find_if(run, edits.end(), [](Edit edit) { return edit != Edit::Keep; });
        const auto end = std::find(run, edits.end(), Edit::Keep);
        std::stable_partition(run, end, [](Edit edit) { return edit == Edit::Remove; });
        run = end;
    }
}

void appendLine(QByteArray &out, char mark, QByteArrayView line)
{
    out.append(mark);
    out.append(line);
    if (!line.endsWith('\n'))
        out.append("\n\\ No newline at end of file\n");
}

} // namespace

QByteArray unifiedDiff(const QString &name, QByteArrayView before, QByteArrayView after)
{
    if (before == after)
        return {};
    const QList<QByteArrayView> a = splitLines(before);
    const QList<QByteArrayView> b = splitLines(after);
    std::vector<Edit> edits;
    edits.reserve(std::size_t(std::max(a.size(), b.size())));
    appendEditScript(Lines(a.constData(), std::size_t(a.size())),
        Lines(b.constData(), std::size_t(b.size())), edits);
    removalsFirst(edits);

    const QByteArray path = encodeUtf8(name);
    const bool absolute = name.startsWith(u'/');
    QByteArray out
        = (absolute ? "--- " : "--- a/") + path + (absolute ? "\n+++ " : "\n+++ b/") + path + '\n';
    const qsizetype count = qsizetype(edits.size());
    qsizetype i = 0;
    // Line positions in a and b of edit i.
    qsizetype ai = 0;
    qsizetype bi = 0;
    while (i < count) {
        if (edits[std::size_t(i)] == Edit::Keep) {
            ++i;
            ++ai;
            ++bi;
            continue;
        }
        // A hunk: from Context lines before this change to Context lines after the last change
        // that lies within 2 * Context kept lines of the one before it.
        const qsizetype lead = std::min(Context, std::min(ai, bi));
        qsizetype end = i;
        qsizetype kept = 0;
        for (qsizetype j = i; j < count && kept <= 2 * Context; ++j) {
            kept = edits[std::size_t(j)] == Edit::Keep ? kept + 1 : 0;
            if (kept == 0)
                end = j + 1;
        }
        const qsizetype trail = std::min(Context, count - end);
        const qsizetype first = i - lead;
        const qsizetype last = end + trail;
        qsizetype aStart = ai - lead;
        qsizetype bStart = bi - lead;
        qsizetype aCount = 0;
        qsizetype bCount = 0;
        QByteArray body;
        for (qsizetype j = first; j < last; ++j) {
            const Edit edit = edits[std::size_t(j)];
            if (edit != Edit::Add)
                appendLine(body, char(edit), a.at(aStart + aCount++));
            else
                appendLine(body, char(edit), b.at(bStart + bCount++));
            if (edit == Edit::Keep)
                ++bCount;
        }
        // Unified diff counts lines from 1; an empty range names the line before it.
        out += "@@ -" + QByteArray::number(aCount ? aStart + 1 : aStart) + ','
            + QByteArray::number(aCount) + " +" + QByteArray::number(bCount ? bStart + 1 : bStart)
            + ',' + QByteArray::number(bCount) + " @@\n" + body;
        ai = aStart + aCount;
        bi = bStart + bCount;
        i = last;
    }
    return out;
}

} // namespace tessaly
