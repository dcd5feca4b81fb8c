// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagemarkers.h"

#include <algorithm>
#include <string_view>

namespace tessaly {

namespace {

using namespace std::string_view_literals;

constexpr auto npos = std::string_view::npos;

// One recognised marker: the exact comment text after trimming, the region kind it belongs to, and
// whether it opens or closes that region.
struct MarkerComment
{
    std::string_view text;
    MarkerKind kind;
    bool begins;
};

// markerOf compares the whole trimmed comment body against these four texts. "<!--tessaly:menu-->"
// and "<!--  tessaly:menu \n-->" both match, but "<!-- tessaly:menu x -->" does not; markerTextIn
// then reports that comment as stray marker text.
constexpr MarkerComment MarkerComments[] = {
    { "tessaly:menu"sv, MarkerKind::Menu, true },
    { "/tessaly:menu"sv, MarkerKind::Menu, false },
    { "tessaly:style"sv, MarkerKind::Style, true },
    { "/tessaly:style"sv, MarkerKind::Style, false },
};

// Used only to word error messages.
QString kindName(MarkerKind kind)
{
    return kind == MarkerKind::Menu ? QStringLiteral("menu") : QStringLiteral("style");
}

// The HTML blank characters. They serve both to trim comment bodies and to end a tag name in
// rawTextElementAt.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// An all-blank text trims to an empty view, which matches no entry of MarkerComments.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The returned pointer points into the static table, so it stays valid after the scan; nullptr
// means the comment is not a marker.
const MarkerComment *markerOf(std::string_view commentText)
{
    const std::string_view bare = trimmed(commentText);
    const auto found = std::find_if(std::begin(MarkerComments), std::end(MarkerComments),
        [bare](const MarkerComment &m) { return m.text == bare; });
    return found == std::end(MarkerComments) ? nullptr : found;
}

// A marker word followed by one of these belongs to a longer name: "tessaly:menus" or
// "tessaly:menu-old" is not a mention of a marker, but "tessaly:menu>" is.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_';
}

// Where a marker's text stands in `text` as a whole word; npos when nowhere.
std::size_t markerTextIn(std::string_view text)
{
    // Only the character after a hit is checked. Because "/tessaly:menu" contains "tessaly:menu",
    // end markers are found by the same two words.
    std::size_t first = npos;
    for (const std::string_view word : { "tessaly:menu"sv, "tessaly:style"sv }) {
        // The search restarts one byte after a hit that continues into a longer name. It stops at
        // the first whole-word hit, since any later one of the same word lies further on.
        for (std::size_t at = text.find(word); at != npos; at = text.find(word, at + 1)) {
            const std::size_t after = at + word.size();
            if (after == text.size() || !isNameCharacter(text[after])) {
                first = std::min(first, at);
                break;
            }
        }
    }
    return first;
}

// Lowercases ASCII letters only, by adding 32 to 'A'..'Z', so `lowerWord` must already be
// lowercase. Requires `at` <= text.size(): the subtraction is unsigned. Both callers keep to this.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerWord)
{
    if (text.size() - at < lowerWord.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        const char c = text[at + i];
        if ((c >= 'A' && c <= 'Z' ? char(c + 32) : c) != lowerWord[i])
            return false;
    }
    return true;
}

// "script" or "style" when a start tag of that element begins at `at` (just after its "<").
std::string_view rawTextElementAt(std::string_view text, std::size_t at)
{
    // "<Script>" and "<style/" match. "<scripts>" does not, because 's' is neither a blank, '>'
    // nor '/'.
    for (const std::string_view name : { "script"sv, "style"sv }) {
        if (!startsWithNoCase(text, at, name))
            continue;
        const std::size_t after = at + name.size();
        if (after == text.size() || isBlank(text[after]) || text[after] == '>'
            || text[after] == '/')
            return name;
    }
    // An empty view means no raw-text element starts here.
    return {};
}

// The "<" of the element's end tag; the text's end when there is none.
std::size_t rawTextEnd(std::string_view text, std::size_t from, std::string_view name)
{
    // Finds the first "</" followed by the name in any case. Nothing inside raw text, not even a
    // comment, can end the element earlier.
    for (std::size_t lt = text.find('<', from); lt != npos; lt = text.find('<', lt + 1)) {
        if (lt + 1 < text.size() && text[lt + 1] == '/' && startsWithNoCase(text, lt + 2, name))
            return lt;
    }
    return text.size();
}

// Returns the run of spaces and tabs before `at` only when it reaches the start of the line or
// page. "\n  <!-- tessaly:menu -->" gives "  "; "<p> <!--" gives nothing.
QByteArray indentBefore(std::string_view text, std::size_t at)
{
    std::size_t start = at;
    while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t'))
        --start;
    if (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
        return {};
    return QByteArray(text.data() + start, qsizetype(at - start));
}

// Walks the page once from left to right, keeping at most one open region. It stops at the first
// fault, so a scan with an error holds only the regions closed before it.
class Scanner final
{
public:
    // Both members view the caller's bytes without copying, so the page must outlive the Scanner.
    explicit Scanner(QByteArrayView page)
        : m_page(page)
        , m_text(page.data(), std::size_t(page.size()))
    {
    }

    MarkerScan run()
    {
        std::size_t at = 0;
        // Each "<" starts a comment or a script or style element, or else is passed over one byte
        // at a time. Markers are therefore recognised only as comments, and other tags are not
        // looked into.
        while (!m_scan.error && (at = m_text.find('<', at)) != npos) {
            if (m_text.compare(at, 4, "<!--"sv) == 0) {
                at = comment(at);
                continue;
            }
            const std::string_view element = rawTextElementAt(m_text, at + 1);
            at = element.empty() ? at + 1 : rawText(at, element);
        }
        // An open region at the end of the page is reported at its begin marker, not at the page's
        // end.
        if (!m_scan.error && m_open)
            fail(m_openAt,
                QStringLiteral("begin marker of the ") + kindName(m_open->kind)
                    + QStringLiteral(" without its end marker"));
        return m_scan;
    }

private:
    // An unterminated comment runs to the end of the page and is never a marker. Marker text
    // inside it is still a fault.
    std::size_t comment(std::size_t lt)
    {
        const std::size_t close = m_text.find("-->"sv, lt + 4);
        const std::size_t textEnd = close == npos ? m_text.size() : close;
        const std::string_view inside = m_text.substr(lt + 4, textEnd - lt - 4);
        // markerOf is only consulted for a closed comment; without "-->" `inside` is the rest of
        // the page.
        const MarkerComment *marker = close == npos ? nullptr : markerOf(inside);
        if (marker)
            markerFound(*marker, lt, close + 3);
        else if (const std::size_t stray = markerTextIn(inside); stray != npos)
            fail(lt + 4 + stray, QStringLiteral("marker inside a comment"));
        // Scanning resumes after the "-->", so nothing inside the comment is seen again.
        return close == npos ? m_text.size() : close + 3;
    }

    std::size_t rawText(std::size_t lt, std::string_view element)
    {
        // A start tag with no ">" ends the scan, and its text is not checked.
        const std::size_t tagEnd = m_text.find('>', lt);
        if (tagEnd == npos)
            return m_text.size();
        const std::size_t end = rawTextEnd(m_text, tagEnd + 1, element);
        const std::string_view inside = m_text.substr(tagEnd + 1, end - tagEnd - 1);
        if (const std::size_t stray = markerTextIn(inside); stray != npos) {
            fail(tagEnd + 1 + stray,
                QStringLiteral("marker inside <") + QLatin1StringView(element)
                    + QStringLiteral("> text"));
        }
        // Returns the end tag's "<"; the main loop then passes over it as an ordinary "<".
        return end;
    }

    // Markers do not nest, even of different kinds, and an end must match the open kind. A region
    // spans from just after the begin marker's "-->" to the end marker's "<".
    void markerFound(const MarkerComment &marker, std::size_t lt, std::size_t after)
    {
        if (marker.begins) {
            if (m_open) {
                fail(lt,
                    QStringLiteral("nested markers: a ") + kindName(marker.kind)
                        + QStringLiteral(" marker inside the ") + kindName(m_open->kind)
                        + QStringLiteral(" markers of line %1")
                              .arg(lineAt(m_page, qsizetype(m_openAt))));
                return;
            }
            // `end` stays 0 until the matching end marker sets it.
            m_open = MarkedRegion { marker.kind, qsizetype(after), 0, indentBefore(m_text, lt) };
            m_openAt = lt;
            return;
        }
        if (!m_open) {
            fail(lt,
                QStringLiteral("end marker of the ") + kindName(marker.kind)
                    + QStringLiteral(" without its begin marker"));
            return;
        }
        if (m_open->kind != marker.kind) {
            fail(lt,
                QStringLiteral("nested markers: the ") + kindName(marker.kind)
                    + QStringLiteral(" end marker inside the ") + kindName(m_open->kind)
                    + QStringLiteral(" markers of line %1")
                          .arg(lineAt(m_page, qsizetype(m_openAt))));
            return;
        }
        m_open->end = qsizetype(lt);
        // Regions are appended as they close, and nothing overlaps, so `regions` is in page order.
        m_scan.regions.append(*m_open);
        m_open.reset();
    }

    // The main loop checks `m_scan.error` before each step, so the first failure is the one
    // reported.
    void fail(std::size_t at, const QString &message)
    {
        m_scan.error = MarkerError { lineAt(m_page, qsizetype(at)), message };
    }

    QByteArrayView m_page;
    std::string_view m_text;
    MarkerScan m_scan;
    std::optional<MarkedRegion> m_open;
    std::size_t m_openAt = 0;
};

} // namespace

MarkerScan scanMarkers(QByteArrayView page) { return Scanner(page).run(); }

qsizetype lineAt(QByteArrayView page, qsizetype offset)
{
    const QByteArrayView before = page.first(std::min(offset, page.size()));
    const char lineEnd = page.contains('\n') ? '\n' : '\r';
    return before.count(lineEnd) + 1;
}

} // namespace tessaly
