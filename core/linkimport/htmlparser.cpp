// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmlparser.h"

#include "support/largebuffers.h"
#include "support/text.h"
#include "support/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

// Example `href="a b" x`: the quote at 5 opens, the blank at 7 lies inside, the quote at 9 closes,
// so the span ends and goes on at 10; the blank there makes an empty span, then "x" runs to `end`.
ParameterSpan ParameterAt(QStringView text, qsizetype start, qsizetype end)
{
    bool inDouble = false;
    bool inSingle = false;
    // Only quotes, blanks and control characters change anything; the characters between them
    // are skipped.
    for (qsizetype i = findQuoteOrBlank(text, start, end); i < end;
         i = findQuoteOrBlank(text, i + 1, end)) {
        const QChar c = text[i];
        // A quote of the other kind inside an open quote is plain text; a closing quote ends the
        // parameter just after it.
        if (c == u'"' || c == u'\'') {
            if (c == u'"' && !inSingle)
                inDouble = !inDouble;
            else if (c == u'\'' && !inDouble)
                inSingle = !inSingle;
            if (!inDouble && !inSingle)
                return { i + 1, i + 1 };
        } else if (!inDouble && !inSingle) {
            return { i, i + 1 };
        }
    }
    // No blank outside quotes, or a quote left open: the parameter runs to the end.
    return { end, end };
}

ScannedTag SplitTag(QStringView inner)
{
    ScannedTag tag;
    // Example "a href=x": name "A", one parameter "href=x"; parameters keep their case and quotes.
    const qsizetype nameEnd = findBlankOrControl(inner, 0);
    tag.name = (nameEnd < 0 ? inner : inner.first(nameEnd)).toString().toUpper();
    if (nameEnd < 0)
        return tag;
    const QStringView rest = inner.sliced(nameEnd + 1);
    for (qsizetype start = 0; start < rest.size();) {
        const ParameterSpan span = ParameterAt(rest, start, rest.size());
        // Runs of blanks give empty spans, which the loop drops.
        const QStringView parameter = trimBlanksAndControls(rest.sliced(start, span.end - start));
        if (!parameter.isEmpty())
            tag.params.append(parameter.toString());
        start = span.next;
    }
    return tag;
}

QString HtmlDocumentText(const QByteArray &bytes)
{
    return decodeText(bytes, LineBreaks::CrLfAfterEveryLine);
}

std::optional<QString> ReadHtmlDocument(const QString &path, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = readWholeFile(file);
    // Reading can fail after a successful open; the file's error tells.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return HtmlDocumentText(bytes);
}

TjHtmlParser::TjHtmlParser(QString document)
    : m_document(std::move(document))
{
}

bool TjHtmlParser::LoadFromFile(const QString &path)
{
    std::optional<QString> document = ReadHtmlDocument(path);
    if (!document)
        return false;
    SetDocument(std::move(*document));
    return true;
}

void TjHtmlParser::SetDocument(QString document)
{
    m_document = std::move(document);
    // Positions and the ForwardFinder's remembered answer belong to the old document, so they are
    // reset with it.
    Reset();
}

void TjHtmlParser::Reset()
{
    m_cursor = 0;
    m_tagStart = -1;
    m_tagLength = 0;
    m_textStart = 0;
    m_textLength = 0;
    m_closes = ForwardFinder(findTagEnd);
}

void TjHtmlParser::ClampCursor()
{
    // Both tag searches return early on an empty document, so the range 0 to size − 1 is never
    // empty here.
    m_cursor = std::clamp<qsizetype>(m_cursor, 0, m_document.size() - 1);
}

bool TjHtmlParser::NextTag()
{
    if (m_document.isEmpty())
        return false;
    // After a tag is found the cursor sits on its "<"; stepping past it keeps the same tag from
    // being found again.
    if (HasTag())
        ++m_cursor;
    ClampCursor();

    // Example "a>b<c>" from cursor 0: open 3, the first ">" at 1 comes before it, so the text is
    // "b" from 2; the ">" after 3 is at 5, giving tag text "c" of length 5 − 3 − 1.
    const qsizetype open = findChar(m_document, u'<', m_cursor);
    // A ">" between the cursor and the "<" ends the tag passed over; the text starts after it.
    const qsizetype firstClose = m_closes.From(m_document, m_cursor);
    const bool closeBeforeOpen = firstClose >= 0 && (open < 0 || firstClose < open);
    m_textStart = closeBeforeOpen ? firstClose + 1 : m_cursor;
    const qsizetype close = open < 0 ? -1 : m_closes.From(m_document, open);

    // Without a complete tag the text runs to the end and the cursor rests on the last character.
    if (open < 0 || close < 0) {
        m_tagStart = -1;
        m_tagLength = 0;
        m_textLength = m_document.size() - m_textStart;
        m_cursor = m_document.size() - 1;
        return false;
    }
    m_textLength = open - m_textStart;
    m_cursor = open;
    m_tagStart = open;
    m_tagLength = close - open - 1;
    return true;
}

bool TjHtmlParser::PrevTag()
{
    if (m_document.isEmpty())
        return false;
    if (HasTag())
        --m_cursor;
    ClampCursor();

    // The search includes the cursor's own position. Example "x<a>y" with tag "a" current: the
    // cursor steps back to 0, no ">" is there, so no tag and the text is "x".
    const qsizetype close = m_document.lastIndexOf(u'>', m_cursor);
    // The nearest "<" before the ">" opens the tag, so with a "<" inside a tag only the part after
    // it counts.
    const qsizetype open = close < 0 ? -1 : m_document.lastIndexOf(u'<', close);
    if (open < 0) {
        m_tagStart = -1;
        m_tagLength = 0;
        m_textStart = 0;
        m_textLength = m_cursor + 1;
        m_cursor = 0;
        return false;
    }
    m_textStart = close + 1;
    m_textLength = m_cursor + 1 - m_textStart;
    m_cursor = open;
    m_tagStart = open;
    m_tagLength = close - open - 1;
    return true;
}

ScannedTag TjHtmlParser::CurrentTag() const
{
    return HasTag() ? SplitTag(CurrentTagText()) : ScannedTag();
}

QStringView TjHtmlParser::CurrentTagText() const
{
    if (!HasTag())
        return {};
    return QStringView(m_document).sliced(m_tagStart + 1, m_tagLength);
}

QString TjHtmlParser::TextBetween() const { return TextBetweenView().toString(); }

QStringView TjHtmlParser::TextBetweenView() const
{
    // Valid only while the document stays unchanged.
    return QStringView(m_document).sliced(m_textStart, m_textLength);
}

} // namespace tessaly
