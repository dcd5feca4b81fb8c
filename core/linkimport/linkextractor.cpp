// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkextractor.h"

#include "linkimport/characterreferences.h"
#include "linkimport/forwardfinder.h"
#include "linkimport/htmlparser.h"
#include "projectfiles/projectfile.h"
#include "support/linkscheme.h"
#include "support/text.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace tessaly {

namespace {

// `lower` is a lower-case letter or a character without case.
bool equalsIgnoringCase(QChar c, char lower)
{
    const bool letter = lower >= 'a' && lower <= 'z';
    return c.unicode() == uchar(lower) || (letter && c.unicode() == uchar(lower - 'a' + 'A'));
}

bool startsWithIgnoringCase(QStringView text, QLatin1StringView lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (qsizetype i = 0; i < lowerPrefix.size(); ++i) {
        if (!equalsIgnoringCase(text[i], lowerPrefix[i].toLatin1()))
            return false;
    }
    return true;
}

// Where the first "http:/" or "https:/" in any letter case starts, -1 when there is none.
qsizetype webSchemeStart(QStringView parameter)
{
    const auto isAt = [parameter](qsizetype at, QLatin1StringView scheme) {
        return at >= 0 && startsWithIgnoringCase(parameter.sliced(at), scheme);
    };
    for (qsizetype colon = findText(parameter, u":/", 0); colon >= 0;
         colon = findText(parameter, u":/", colon + 1)) {
        if (isAt(colon - 4, QLatin1StringView("http")))
            return colon - 4;
        if (isAt(colon - 5, QLatin1StringView("https")))
            return colon - 5;
    }
    return -1;
}

bool endsAddress(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'"':
    case u'\'':
    case u'<':
    case u'>':
        return true;
    default:
        return false;
    }
}

// The address that starts a text: up to the first blank, line break, quote or angle bracket,
// without a closing bracket at its end that opens nowhere (an address in "url(...)"), its
// character references decoded. A double quote, ";" and every character below code 33 are
// written as "%XX", so the memo line keeps its two fields on one line.
QString addressFrom(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !endsAddress(text[end]))
        ++end;
    QStringView taken = text.first(end);
    if (taken.endsWith(u')') && !taken.contains(u'('))
        taken.chop(1);
    const QString decoded = DecodeCharacterReferences(taken);
    const auto needsEscape = [](QChar c) { return c.unicode() < 33 || c == u'"' || c == u';'; };
    if (std::none_of(decoded.cbegin(), decoded.cend(), needsEscape))
        return decoded;
    QString written;
    written.reserve(decoded.size() + 8);
    for (QChar c : decoded) {
        if (needsEscape(c))
            written += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            written += c;
    }
    return written;
}

// The address of a parameter that holds a web address, its scheme in lower case; nothing for
// other parameters.
std::optional<QString> webAddressOf(QStringView parameter)
{
    const qsizetype start = webSchemeStart(parameter);
    if (start < 0)
        return std::nullopt;
    QString address = addressFrom(parameter.sliced(start));
    const qsizetype schemeLength = equalsIgnoringCase(address[4], 's') ? 5 : 4;
    for (qsizetype i = 0; i < schemeLength; ++i)
        address[i] = QChar(address[i].unicode() | 0x20);
    return address;
}

// One pair of surrounding quotes (double or single) removed.
QStringView unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// The address of an "href" parameter whose value is a relative address; nothing for other
// parameters and when the address comes out empty.
std::optional<QString> relativeAddressOf(QStringView parameter)
{
    if (!startsWithIgnoringCase(parameter, QLatin1StringView("href=")))
        return std::nullopt;
    const QStringView value = unquoted(parameter.sliced(5));
    if (value.isEmpty() || value.front() == u'#' || !linkScheme(value).isEmpty())
        return std::nullopt;
    QString address = addressFrom(value);
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

std::optional<QString> webOrRelativeAddressOf(QStringView parameter)
{
    if (std::optional<QString> address = webAddressOf(parameter))
        return address;
    return relativeAddressOf(parameter);
}

using AddressOf = std::optional<QString> (*)(QStringView parameter);

// References decoded, double quotes and ";" removed, every character below code 33 a blank,
// runs of blanks one blank, no blank at either end; "[no text]" when nothing is left.
QString cleanedLinkText(QStringView text)
{
    const QString decoded = DecodeCharacterReferences(text);
    QString cleaned(decoded.size(), Qt::Uninitialized);
    QChar *out = cleaned.data();
    const QChar *begin = cleaned.constData();
    for (QChar c : decoded) {
        if (c == u'"' || c == u';')
            continue;
        if (c.unicode() >= 33) {
            *out++ = c;
            continue;
        }
        if (out != begin && out[-1] != u' ')
            *out++ = u' ';
    }
    if (out != begin && out[-1] == u' ')
        --out;
    cleaned.truncate(out - begin);
    if (cleaned.isEmpty())
        return QStringLiteral("[no text]");
    return cleaned;
}

QString linkLine(const QString &address, const QString &text)
{
    return u'"' + address + u"\";\"" + text + u'"';
}

// The name (up to the first blank or control character) sorts before "a" (ordinal, lower case):
// closing tags, comments, declarations, processing instructions, names starting with a digit,
// empty names.
bool nameSortsBeforeA(QStringView tagText)
{
    if (tagText.isEmpty() || isBlankOrControl(tagText.front()))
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
    SharedParameters(QStringView document, AddressOf addressOf)
        : m_document(document)
        , m_addressOf(addressOf)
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
            if (std::optional<QString> address = m_addressOf(parameter)) {
                m_qualifying.insert(at, { std::move(*address), span.next });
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
    AddressOf m_addressOf;
    qsizetype m_close = -1;
    QHash<qsizetype, qsizetype> m_firstQualifying;
    QHash<qsizetype, Qualifying> m_qualifying;
};

// The addresses of the qualifying parameters of a tag that shares its ">" with no other tag.
template <typename Emit>
bool forEachAddress(
    QStringView document, qsizetype start, qsizetype close, AddressOf addressOf, Emit emitAddress)
{
    for (qsizetype at = start; at < close;) {
        const ParameterSpan span = ParameterAt(document, at, close);
        const QStringView parameter = trimBlanksAndControls(document.sliced(at, span.end - at));
        const std::optional<QString> address = addressOf(parameter);
        if (address && !emitAddress(*address))
            return false;
        at = span.next;
    }
    return true;
}

// Whether the tag whose "<" is at `open` and whose ">" is at `close` has the name `lower` (the
// text up to its first blank or control character) in any letter case.
bool hasName(QStringView document, qsizetype open, qsizetype close, QLatin1StringView lower)
{
    const qsizetype nameEnd = open + 1 + lower.size();
    if (nameEnd > close || (nameEnd < close && !isBlankOrControl(document[nameEnd])))
        return false;
    return startsWithIgnoringCase(document.sliced(open + 1), lower);
}

bool isAnchor(QStringView document, qsizetype open, qsizetype close)
{
    return hasName(document, open, close, QLatin1StringView("a"));
}

// The value of an image tag's first "alt" parameter, without one pair of quotes.
QString altText(QStringView tagText)
{
    for (const QString &parameter : SplitTag(tagText).params) {
        if (startsWithIgnoringCase(parameter, QLatin1StringView("alt=")))
            return unquoted(QStringView(parameter).sliced(4)).toString();
    }
    return {};
}

// The texts of anchors. An anchor's text runs from its ">" up to the next anchor tag, opening
// or closing, or the end of the document: the characters outside tags, with an image's
// alternative text where the image stands. Every "<" followed somewhere by a ">" starts a tag
// that ends at that ">", so a "<" inside a tag starts a tag inside it. The stretches of
// different anchors never overlap, except for anchors that share their ">" and so their text:
// keeping the last text read is enough to read each stretch once.
class AnchorTexts final
{
public:
    explicit AnchorTexts(QStringView document)
        : m_document(document)
    {
    }

    const QString &TextAfter(qsizetype close)
    {
        if (close != m_close) {
            m_close = close;
            m_text = cleanedLinkText(RawTextAfter(close));
        }
        return m_text;
    }

private:
    QString RawTextAfter(qsizetype close) const
    {
        QString text;
        qsizetype tagEnd = close; // the ">" of the tag that holds the last "<" seen
        for (qsizetype open = findChar(m_document, u'<', close + 1); open >= 0;
             open = findChar(m_document, u'<', open + 1)) {
            if (open > tagEnd) {
                const qsizetype end = findChar(m_document, u'>', open);
                if (end < 0)
                    break;
                text += m_document.sliced(tagEnd + 1, open - tagEnd - 1);
                tagEnd = end;
            }
            if (hasName(m_document, open, tagEnd, QLatin1StringView("a"))
                || hasName(m_document, open, tagEnd, QLatin1StringView("/a")))
                return text;
            if (hasName(m_document, open, tagEnd, QLatin1StringView("img")))
                text += altText(m_document.sliced(open + 1, tagEnd - open - 1));
        }
        text += m_document.sliced(tagEnd + 1);
        return text;
    }

    QStringView m_document;
    qsizetype m_close = -1;
    QString m_text;
};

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
    LinkScan(const QString &document, const LinkScanHooks &hooks, RelativeLinks relative)
        : m_text(document)
        , m_parser(document)
        , m_relative(relative == RelativeLinks::Include)
        , m_sharedWeb(m_text, webAddressOf)
        , m_sharedWebOrRelative(m_text, webOrRelativeAddressOf)
        , m_anchorTexts(m_text)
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
            const bool anchor = isAnchor(m_text, m_parser.TagStart(), close);
            const qsizetype start = CandidateParametersStart(anchor && m_relative);
            if (start < 0) {
                found = m_parser.NextTag();
                continue;
            }
            const bool sharesClose = closeShared || m_parser.CurrentTagText().contains(u'<');
            const std::optional<bool> followingFound
                = AppendLines(start, close, sharesClose, anchor);
            if (!followingFound)
                break;
            found = *followingFound;
        }
        return m_lines;
    }

private:
    // Where the current tag's parameters start, or -1 when none of them can qualify: the name
    // (ended by a blank or control character) sorts before "a", there are no parameters, or no
    // ":/" stands among them (unless a
    // relative address may). Most tags end here without being split.
    qsizetype CandidateParametersStart(bool relativeQualifies)
    {
        const qsizetype open = m_parser.TagStart();
        const qsizetype close = m_parser.TagEnd();
        if (nameSortsBeforeA(m_parser.CurrentTagText()))
            return -1;
        const qsizetype nameEnd = m_nameEnds.From(m_text, open + 1);
        if (nameEnd < 0 || nameEnd + 1 >= close)
            return -1;
        if (relativeQualifies)
            return nameEnd + 1;
        const qsizetype scheme = m_schemes.From(m_text, nameEnd + 1);
        return scheme >= 0 && scheme < close ? nameEnd + 1 : -1;
    }

    // Appends the lines of the current tag's parameters from `start` and moves to the next tag.
    // Returns whether there is one, or nothing when the scan was cancelled.
    std::optional<bool> AppendLines(qsizetype start, qsizetype close, bool sharesClose, bool anchor)
    {
        // Every line of any other tag has the text between it and the next tag. Looking there
        // moves a copy of the scanner, so the tag's other parameters are still the current
        // tag's; once they are done, the copy stands where the scan goes on.
        std::optional<TjHtmlParser> following;
        bool followingFound = false;
        QString linkText;
        const qsizetype open = m_parser.TagStart();
        const auto appendLine = [&](const QString &address) {
            if (anchor) {
                m_lines.append(linkLine(address, m_anchorTexts.TextAfter(close)));
                return m_pacer.CarryOn(open);
            }
            if (!following) {
                following = m_parser;
                followingFound = following->NextTag();
                linkText = cleanedLinkText(following->TextBetweenView());
            }
            m_lines.append(linkLine(address, linkText));
            return m_pacer.CarryOn(open);
        };
        const bool withRelative = anchor && m_relative;
        SharedParameters &shared = withRelative ? m_sharedWebOrRelative : m_sharedWeb;
        const AddressOf addressOf = withRelative ? webOrRelativeAddressOf : webAddressOf;
        const bool carryOn = sharesClose
            ? shared.ForEachAddress(start, close, appendLine)
            : forEachAddress(m_text, start, close, addressOf, appendLine);
        if (!carryOn)
            return std::nullopt;
        if (!following)
            return m_parser.NextTag();
        m_parser = std::move(*following);
        return followingFound;
    }

    QStringView m_text;
    TjHtmlParser m_parser;
    ForwardFinder m_nameEnds { findBlankOrControl };
    ForwardFinder m_schemes { [](QStringView document, qsizetype from) {
        return findText(document, u":/", from);
    } };
    bool m_relative;
    SharedParameters m_sharedWeb;
    SharedParameters m_sharedWebOrRelative;
    AnchorTexts m_anchorTexts;
    ScanPacer m_pacer;
    qsizetype m_previousClose = -1;
    QStringList m_lines;
};

} // namespace

QStringList ExtractLinks(
    const QString &document, const LinkScanHooks &hooks, RelativeLinks relative)
{
    return LinkScan(document, hooks, relative).Run();
}

std::optional<QStringList> ExtractLinksFromFile(
    const QString &path, const LinkScanHooks &hooks, QString *error, RelativeLinks relative)
{
    const std::optional<QString> document = ReadHtmlDocument(path, error);
    if (!document)
        return std::nullopt;
    return ExtractLinks(*document, hooks, relative);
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
