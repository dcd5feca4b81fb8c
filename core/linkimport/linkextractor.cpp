#include "linkextractor.h"

#include "linkimport/forwardfinder.h"
#include "linkimport/htmlparser.h"
#include "projectfiles/projectfile.h"
#include "support/text.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace tessaly {

namespace {

// The ASCII characters that occur in a text. Removing tokens adds no character, so a token
// with a character the parameter lacks never occurs, and most tokens are skipped unsearched.
class AsciiSet final
{
public:
    explicit AsciiSet(QStringView text)
    {
        for (QChar c : text) {
            if (c.unicode() < 128)
                add(c.unicode());
        }
    }

    constexpr explicit AsciiSet(QLatin1StringView text)
    {
        for (char c : text)
            add(uchar(c));
    }

    bool contains(char c) const { return m_bits[uchar(c) / 64] & (quint64(1) << (uchar(c) % 64)); }

    bool containsAll(const AsciiSet &other) const
    {
        return (other.m_bits[0] & ~m_bits[0]) == 0 && (other.m_bits[1] & ~m_bits[1]) == 0;
    }

private:
    constexpr void add(char16_t c) { m_bits[c / 64] |= quint64(1) << (c % 64); }

    std::array<quint64, 2> m_bits {};
};

// A token and the characters it is made of.
struct Token
{
    constexpr explicit Token(const char *text)
        : text(text)
        , characters(QLatin1StringView(text))
    {
    }

    QLatin1StringView text;
    AsciiSet characters;
};

// Removed from a qualifying parameter, one token after the other, to leave its address.
constexpr std::array<Token, 17> AddressNoise = {
    Token("="),
    Token("value"),
    Token("VALUE"),
    Token("action"),
    Token("ACTION"),
    Token("src"),
    Token("SRC"),
    Token("\\"),
    Token("\""),
    Token("href"),
    Token("HREF"),
    Token("Href"),
    Token(","),
    Token("("),
    Token(")"),
    Token(";"),
    Token("'"),
};

constexpr Token UpperScheme("HTTP");

bool isAsciiLetterIgnoringCase(QChar c, char16_t lower) { return (c.unicode() | 0x20) == lower; }

// True when the parameter holds "http:/" in any letter case.
bool qualifies(QStringView parameter)
{
    for (qsizetype at = findText(parameter, u":/", 0); at >= 0;
         at = findText(parameter, u":/", at + 1)) {
        if (at >= 4 && isAsciiLetterIgnoringCase(parameter[at - 4], u'h')
            && isAsciiLetterIgnoringCase(parameter[at - 3], u't')
            && isAsciiLetterIgnoringCase(parameter[at - 2], u't')
            && isAsciiLetterIgnoringCase(parameter[at - 1], u'p'))
            return true;
    }
    return false;
}

// Removes every occurrence of `token`, left to right; what the removal joins is not searched
// again (as QString::remove, without its allocations). Nothing is moved before the first one.
void removeAll(QString &text, QLatin1StringView token)
{
    const qsizetype size = text.size();
    const qsizetype tokenSize = token.size();
    const char16_t first = token.front().unicode();
    const QChar *units = text.constData();
    const auto matchesAt = [&](qsizetype i) {
        if (size - i < tokenSize)
            return false;
        for (qsizetype k = 1; k < tokenSize; ++k) {
            if (units[i + k].unicode() != token[k].unicode())
                return false;
        }
        return true;
    };
    // Occurrences are found in the text as it was: the runs between them are only ever moved
    // to places before the search.
    const auto nextFrom = [&](qsizetype from) {
        qsizetype at = findChar(text, first, from);
        while (at >= 0 && !matchesAt(at))
            at = findChar(text, first, at + 1);
        return at;
    };
    qsizetype at = nextFrom(0);
    if (at < 0)
        return;
    QChar *data = text.data();
    units = data;
    qsizetype kept = at;
    while (at >= 0) {
        const qsizetype runStart = at + tokenSize;
        at = nextFrom(runStart);
        const qsizetype runEnd = at < 0 ? size : at;
        std::copy(data + runStart, data + runEnd, data + kept);
        kept += runEnd - runStart;
    }
    text.truncate(kept);
}

QString addressOf(QStringView parameter)
{
    const AsciiSet present(parameter);
    QString address = parameter.toString();
    for (const Token &token : AddressNoise) {
        if (present.containsAll(token.characters))
            removeAll(address, token.text);
    }
    if (present.containsAll(UpperScheme.characters))
        address.replace(UpperScheme.text, QLatin1StringView("http"), Qt::CaseSensitive);
    // A quoted value may span lines; a line break would split the memo line and lose the link.
    if (present.contains('\t') || present.contains('\r') || present.contains('\n'))
        address.removeIf([](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; });
    return address;
}

// Tabs and line breaks become blanks, each pair of blanks one blank (a single pass, so four
// become two), then ";" and double quotes go.
QString cleanedLinkText(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("[no text]");
    const auto blanked = [text](qsizetype i) {
        const QChar c = text[i];
        return c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c;
    };
    // Written straight into the result: cleaning only ever shortens the text.
    QString cleaned(text.size(), Qt::Uninitialized);
    QChar *out = cleaned.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = blanked(i);
        if (c == u' ' && i + 1 < text.size() && blanked(i + 1) == u' ') {
            *out++ = c;
            ++i;
        } else if (c != u';' && c != u'"') {
            *out++ = c;
        }
    }
    cleaned.truncate(out - cleaned.constData());
    return cleaned;
}

QString linkLine(const QString &address, const QString &text)
{
    return u'"' + address + u"\";\"" + text + u'"';
}

// The name (up to the first space) sorts before "a" (ordinal, lower case): closing tags,
// comments, declarations, processing instructions, names starting with a digit, empty names.
bool nameSortsBeforeA(QStringView tagText)
{
    if (tagText.isEmpty() || tagText.front() == u' ')
        return true;
    const char16_t first = tagText.front().unicode();
    if (first < 0x80) // A to Z lower to a to z; nothing else in ASCII changes
        return first < u'a' && (first < u'A' || first > u'Z');
    // Only the first character decides; it may be a surrogate pair.
    const qsizetype firstLength = QChar::isHighSurrogate(first) && tagText.size() > 1 ? 2 : 1;
    return tagText.first(firstLength).toString().toUpper().toLower().front() < u'a';
}

// The addresses of the qualifying parameters of the tags that end at one ">". When a "<" stands
// inside a tag, every "<" up to the ">" starts a tag of its own, and their parameter lists
// overlap: the lists from different starts merge once they reach a common parameter start. Each
// start is split and examined once, and each tag jumps from one qualifying parameter to the next,
// so the work stays linear however many tags share the ">".
class SharedParameters final
{
public:
    explicit SharedParameters(QStringView document)
        : m_document(document)
    {
    }

    // Calls `emitAddress` for each qualifying parameter from `start` to `close`, in order, until
    // it returns false; false then.
    template <typename Emit> bool ForEachAddress(qsizetype start, qsizetype close, Emit emitAddress)
    {
        if (close != m_close) {
            m_close = close;
            m_firstQualifying.clear();
            m_qualifying.clear();
        }
        for (qsizetype at = FirstQualifying(start); at < close;) {
            const Qualifying &parameter = m_qualifying[at];
            if (!emitAddress(parameter.address))
                return false;
            at = FirstQualifying(parameter.next);
        }
        return true;
    }

private:
    struct Qualifying
    {
        QString address;
        qsizetype next = 0;
    };

    // The first qualifying parameter start on the list from `start`, or the ">" when none.
    qsizetype FirstQualifying(qsizetype start)
    {
        std::vector<qsizetype> walked;
        qsizetype at = start;
        while (at < m_close) {
            if (const auto known = m_firstQualifying.constFind(at);
                known != m_firstQualifying.cend()) {
                at = *known;
                break;
            }
            walked.push_back(at);
            const ParameterSpan span = ParameterAt(m_document, at, m_close);
            const QStringView parameter
                = trimBlanksAndControls(m_document.sliced(at, span.end - at));
            if (qualifies(parameter)) {
                m_qualifying.insert(at, { addressOf(parameter), span.next });
                break;
            }
            at = span.next;
        }
        at = std::min(at, m_close);
        for (qsizetype visited : walked)
            m_firstQualifying.insert(visited, at);
        return at;
    }

    QStringView m_document;
    qsizetype m_close = -1;
    QHash<qsizetype, qsizetype> m_firstQualifying;
    QHash<qsizetype, Qualifying> m_qualifying;
};

// The addresses of the qualifying parameters of a tag that shares its ">" with no other tag.
template <typename Emit>
bool forEachAddress(QStringView document, qsizetype start, qsizetype close, Emit emitAddress)
{
    for (qsizetype at = start; at < close;) {
        const ParameterSpan span = ParameterAt(document, at, close);
        const QStringView parameter = trimBlanksAndControls(document.sliced(at, span.end - at));
        if (qualifies(parameter) && !emitAddress(addressOf(parameter)))
            return false;
        at = span.next;
    }
    return true;
}

// Calls the hooks at most every 50 ms; reading the clock is itself kept rare.
class ScanPacer final
{
public:
    ScanPacer(const LinkScanHooks &hooks, qsizetype total)
        : m_hooks(hooks)
        , m_total(total)
    {
        m_clock.start();
    }

    // False when the caller cancelled.
    bool CarryOn(qsizetype scanned)
    {
        if (!m_hooks.processEvents && !m_hooks.progress)
            return true;
        if (++m_steps < StepsPerClockRead && scanned - m_readAt < UnitsPerClockRead)
            return true;
        m_steps = 0;
        m_readAt = scanned;
        const qint64 now = m_hooks.elapsedMs ? m_hooks.elapsedMs() : m_clock.elapsed();
        if (m_ticked && now - m_lastTick < IntervalMs)
            return true;
        m_ticked = true;
        m_lastTick = now;
        if (m_hooks.processEvents)
            m_hooks.processEvents();
        return !m_hooks.progress || m_hooks.progress(scanned, m_total);
    }

private:
    static constexpr int StepsPerClockRead = 64;
    static constexpr qsizetype UnitsPerClockRead = 1 << 16;
    static constexpr qint64 IntervalMs = 50;

    const LinkScanHooks &m_hooks;
    qsizetype m_total;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    bool m_ticked = false;
    int m_steps = 0;
    qsizetype m_readAt = 0;
};

// One scan: every tag in turn, the lines of its qualifying parameters appended in order.
class LinkScan final
{
public:
    LinkScan(const QString &document, const LinkScanHooks &hooks)
        : m_text(document)
        , m_parser(document)
        , m_shared(m_text)
        , m_pacer(hooks, document.size())
    {
    }

    QStringList Run()
    {
        bool found = m_parser.NextTag();
        while (found && m_pacer.CarryOn(m_parser.TagStart())) {
            const qsizetype close = m_parser.TagEnd();
            const bool closeShared = close == m_previousClose;
            m_previousClose = close;
            const qsizetype start = CandidateParametersStart();
            if (start < 0) {
                found = m_parser.NextTag();
                continue;
            }
            const bool sharesClose = closeShared || m_parser.CurrentTagText().contains(u'<');
            const std::optional<bool> followingFound = AppendLines(start, close, sharesClose);
            if (!followingFound)
                break;
            found = *followingFound;
        }
        return m_lines;
    }

private:
    // Where the current tag's parameters start, or -1 when none of them can qualify: the name
    // sorts before "a", there are no parameters, or no ":/" stands among them. Most tags end
    // here without being split.
    qsizetype CandidateParametersStart()
    {
        const qsizetype open = m_parser.TagStart();
        const qsizetype close = m_parser.TagEnd();
        if (nameSortsBeforeA(m_parser.CurrentTagText()))
            return -1;
        const qsizetype space = m_spaces.From(m_text, open + 1);
        if (space < 0 || space + 1 >= close)
            return -1;
        const qsizetype scheme = m_schemes.From(m_text, space + 1);
        return scheme >= 0 && scheme < close ? space + 1 : -1;
    }

    // Appends the lines of the current tag's parameters from `start` and moves to the next tag.
    // Returns whether there is one, or nothing when the scan was cancelled.
    std::optional<bool> AppendLines(qsizetype start, qsizetype close, bool sharesClose)
    {
        // Every line of the tag has the text between it and the next tag. Looking there moves a
        // copy of the scanner, so the tag's other parameters are still the current tag's; once
        // they are done, the copy stands where the scan goes on.
        std::optional<TjHtmlParser> following;
        bool followingFound = false;
        QString linkText;
        const qsizetype open = m_parser.TagStart();
        const auto appendLine = [&](const QString &address) {
            if (!following) {
                following = m_parser;
                followingFound = following->NextTag();
                linkText = cleanedLinkText(following->TextBetweenView());
            }
            m_lines.append(linkLine(address, linkText));
            return m_pacer.CarryOn(open);
        };
        const bool carryOn = sharesClose ? m_shared.ForEachAddress(start, close, appendLine)
                                         : forEachAddress(m_text, start, close, appendLine);
        if (!carryOn)
            return std::nullopt;
        if (!following)
            return m_parser.NextTag();
        m_parser = std::move(*following);
        return followingFound;
    }

    QStringView m_text;
    TjHtmlParser m_parser;
    ForwardFinder m_spaces { u" " };
    ForwardFinder m_schemes { u":/" };
    SharedParameters m_shared;
    ScanPacer m_pacer;
    qsizetype m_previousClose = -1;
    QStringList m_lines;
};

} // namespace

QStringList ExtractLinks(const QString &document, const LinkScanHooks &hooks)
{
    return LinkScan(document, hooks).Run();
}

std::optional<QStringList> ExtractLinksFromFile(
    const QString &path, const LinkScanHooks &hooks, QString *error)
{
    const std::optional<QString> document = ReadHtmlDocument(path, error);
    if (!document)
        return std::nullopt;
    return ExtractLinks(*document, hooks);
}

ButtonList ButtonRowsFromLinkLines(const QStringList &lines)
{
    ButtonList rows;
    for (const QString &line : lines) {
        const QStringList fields = ParseButtonRow(line, u';');
        if (fields.size() > 1)
            rows.append(ButtonRow { fields.at(1), fields.at(0), QStringLiteral("none") });
    }
    return rows;
}

} // namespace tessaly
