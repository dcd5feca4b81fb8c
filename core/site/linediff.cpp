#include "linediff.h"

#include "support/textcodec.h"

#include <QList>

#include <algorithm>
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

// The shortest edit script from `a` to `b` (Myers' greedy algorithm), as one edit per line.
std::vector<Edit> editScript(const QList<QByteArrayView> &a, const QList<QByteArrayView> &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    const qsizetype offset = n + m + 1;
    std::vector<qsizetype> v(std::size_t(2 * offset + 1), 0);
    std::vector<std::vector<qsizetype>> trace;
    for (qsizetype d = 0; d <= n + m; ++d) {
        trace.push_back(v);
        for (qsizetype k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]);
            qsizetype x = down ? v[offset + k + 1] : v[offset + k - 1] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a.at(x) == b.at(y)) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x < n || y < m)
                continue;
            // Walk the trace back from the end to the start.
            std::vector<Edit> edits;
            for (qsizetype step = d; step > 0; --step) {
                const std::vector<qsizetype> &before = trace[std::size_t(step)];
                const qsizetype kk = x - y;
                const bool wasDown = kk == -step
                    || (kk != step && before[offset + kk - 1] < before[offset + kk + 1]);
                const qsizetype prevK = wasDown ? kk + 1 : kk - 1;
                const qsizetype prevX = before[offset + prevK];
                const qsizetype prevY = prevX - prevK;
                while (x > prevX && y > prevY) {
                    edits.push_back(Edit::Keep);
                    --x;
                    --y;
                }
                edits.push_back(wasDown ? Edit::Add : Edit::Remove);
                x = prevX;
                y = prevY;
            }
            edits.insert(edits.end(), std::size_t(x), Edit::Keep);
            std::reverse(edits.begin(), edits.end());
            return edits;
        }
    }
    return {};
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
    // Lines shared at both ends need no search.
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head
        && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    std::vector<Edit> edits(std::size_t(head), Edit::Keep);
    const std::vector<Edit> middle = editScript(
        a.sliced(head, a.size() - head - tail), b.sliced(head, b.size() - head - tail));
    edits.insert(edits.end(), middle.begin(), middle.end());
    edits.insert(edits.end(), std::size_t(tail), Edit::Keep);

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
