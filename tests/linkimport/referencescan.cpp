// SPDX-License-Identifier: GPL-3.0-or-later
#include "referencescan.h"

#include "linkimport/characterreferences.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tessaly {

namespace {

// A tag split into its upper-cased name and the parameters after it, each kept with its quotes.
struct Tag
{
    QString name;
    QStringList params;
};

// Strips characters with codes below 33, that is space and control characters, from both ends; a
// text made only of them gives an empty string.
QString trimBelow33(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() < 33)
        ++begin;
    while (end > begin && text[end - 1].unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

// The name runs up to the first character below 33. In the rest, a blank outside quotes ends a
// parameter, and so does a closing quote: `href="a b"x` gives `href="a b"` and `x`. A quote of the
// other kind inside quotes is plain text. Parts that are empty after trimming are dropped.
Tag splitTag(const QString &inner)
{
    Tag tag;
    qsizetype space = 0;
    while (space < inner.size() && inner[space].unicode() >= 33)
        ++space;
    tag.name = inner.left(space).toUpper();
    // No blank after the name, so the tag has no parameters.
    if (space == inner.size())
        return tag;
    QStringList raw;
    QString current;
    bool inDouble = false;
    bool inSingle = false;
    for (QChar c : inner.mid(space + 1)) {
        current += c;
        if (c == u'"') {
            if (!inSingle)
                inDouble = !inDouble;
            if (!inDouble && !inSingle) {
                raw << current;
                current.clear();
            }
        } else if (c == u'\'') {
            if (!inDouble)
                inSingle = !inSingle;
            if (!inDouble && !inSingle) {
                raw << current;
                current.clear();
            }
        } else if (c.unicode() < 33 && !inDouble && !inSingle) {
            raw << current;
            current.clear();
        }
    }
    // The text after the last break is a parameter as well, even when a quote is still open.
    raw << current;
    for (const QString &parameter : raw) {
        const QString trimmed = trimBelow33(parameter);
        if (!trimmed.isEmpty())
            tag.params << trimmed;
    }
    return tag;
}

// Walks the document with 1-based positions, where 0 means "none". Each step finds the next "<"
// and the first ">" after it, and also keeps the text before that tag. Copies are independent, so
// a copy can look ahead without moving the original.
class Scanner
{
public:
    explicit Scanner(const QString &document)
        : m_text(document)
    {
    }

    bool nextTag()
    {
        if (m_text.isEmpty())
            return false;
        // After a tag, the search starts one past its "<", not past its ">", so a "<" inside the
        // previous tag can start the next one and tags may overlap.
        if (m_tagPosition > 0)
            ++m_position;
        m_position = std::clamp<qsizetype>(m_position, 1, m_text.size());
        const qsizetype open = find(u'<', m_position);
        const qsizetype close = open > 0 ? find(u'>', open) : 0;
        const qsizetype earlierClose = find(u'>', m_position);
        // Text starts after a ">" that comes before the next "<". For "<a>x<b>" on the second
        // call: position 2, open 5, earlierClose 3, so textStart is 4 and the text between is "x".
        const qsizetype textStart = earlierClose > 0 && (open == 0 || earlierClose < open)
            ? earlierClose + 1
            : m_position;
        if (open > 0 && close > 0) {
            m_between = m_text.mid(textStart - 1, open - textStart);
            m_position = open;
            m_tagPosition = open;
            m_tagClose = close;
            // The tag text leaves out both brackets: it runs from the 0-based index just after "<"
            // for close - open - 1 characters.
            m_tagText = m_text.mid(open, close - open - 1);
            return true;
        }
        // When no complete tag is left, the rest of the document becomes the text between, and the
        // tag positions are reset to 0 so the next call does not advance again.
        m_between = m_text.mid(textStart - 1);
        m_position = m_text.size();
        m_tagPosition = 0;
        m_tagClose = 0;
        m_tagText.clear();
        return false;
    }

    Tag currentTag() const { return splitTag(m_tagText); }
    QString textBetween() const { return m_between; }
    // 1-based positions of the current tag's "<" and ">".
    qsizetype tagOpen() const { return m_tagPosition; }
    qsizetype tagClose() const { return m_tagClose; }

private:
    // Searches from the 1-based position from through the end and returns the 1-based index found,
    // or 0 if the character does not occur.
    qsizetype find(QChar c, qsizetype from) const
    {
        for (qsizetype i = from; i <= m_text.size(); ++i) {
            if (m_text[i - 1] == c)
                return i;
        }
        return 0;
    }

    QString m_text;
    qsizetype m_position = 0;
    qsizetype m_tagPosition = 0;
    qsizetype m_tagClose = 0;
    QString m_tagText;
    QString m_between;
};

bool isNamed(const Tag &tag, const char *name)
{
    return QString::compare(tag.name, QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

// Removes a single pair of matching quotes: `"x"` gives x, while `'x"` and a lone `"` stay
// unchanged.
QString withoutOneQuotePair(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Taken up to the first blank, line break, quote or angle bracket; a lone ")" at its end
// dropped; decoded; quotes, ";" and characters below code 33 written as %XX.
QString addressFrom(const QString &text)
{
    QString address;
    for (QChar c : text) {
        if (QStringLiteral(" \t\r\n\"'<>").contains(c))
            break;
        address += c;
    }
    if (address.endsWith(u')') && !address.contains(u'('))
        address.chop(1);
    // Decoding comes after the cut, so a reference that decodes to a blank stays in the address
    // and is written as %20 below.
    address = DecodeCharacterReferences(address);
    QString written;
    for (QChar c : address) {
        if (c == u'"')
            written += QStringLiteral("%22");
        else if (c == u';')
            written += QStringLiteral("%3B");
        else if (c.unicode() < 33)
            written += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            written += c;
    }
    return written;
}

// Compares each character of text from at, lower-cased, with a pattern that is already lower case;
// a pattern that would run past the end never matches.
bool lowerCasedHoldsAt(const QString &text, qsizetype at, const QString &lower)
{
    if (at + lower.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (text[at + i].toLower() != lower[i])
            return false;
    }
    return true;
}

std::optional<QString> webAddress(const QString &parameter)
{
    for (qsizetype at = 0; at < parameter.size(); ++at) {
        for (const QString &scheme : { QStringLiteral("http:/"), QStringLiteral("https:/") }) {
            if (!lowerCasedHoldsAt(parameter, at, scheme))
                continue;
            const QString address = addressFrom(parameter.mid(at));
            const qsizetype schemeLength = scheme.size() - 2;
            return address.left(schemeLength).toLower() + address.mid(schemeLength);
        }
    }
    return std::nullopt;
}

std::optional<QString> relativeAddress(const QString &parameter)
{
    // Relative addresses come only from href parameters; src and every other parameter are
    // ignored.
    if (!parameter.startsWith(QStringLiteral("href="), Qt::CaseInsensitive))
        return std::nullopt;
    const QString value = withoutOneQuotePair(parameter.mid(5));
    // Browsers leave blanks and control characters out of a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QString squeezed = value;
    squeezed.removeIf([](QChar c) { return c.unicode() < 33; });
    // A fragment, an empty value, or anything with a scheme is not relative. The scheme is tested
    // with characters below 33 removed, so "ma ilto:x" also counts as having one.
    if (value.isEmpty() || value.startsWith(u'#') || scheme.match(squeezed).hasMatch())
        return std::nullopt;
    const QString address = addressFrom(value);
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

// Decodes references, drops quotes and semicolons (which delimit the output line), turns
// characters below 33 into spaces and collapses runs of spaces. After collapsing, at most one
// space is left at each end; an empty result becomes "[no text]".
QString cleanText(const QString &text)
{
    QString cleaned = DecodeCharacterReferences(text);
    cleaned.remove(u'"');
    cleaned.remove(u';');
    for (QChar &c : cleaned) {
        if (c.unicode() < 33)
            c = u' ';
    }
    cleaned.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    if (cleaned.startsWith(u' '))
        cleaned.remove(0, 1);
    if (cleaned.endsWith(u' '))
        cleaned.chop(1);
    return cleaned.isEmpty() ? QStringLiteral("[no text]") : cleaned;
}

// Every tag after the anchor's ">" is marked as covered, up to the first "a" or "/a" tag; the
// text is the characters of that stretch left uncovered, an image's alt where it starts.
QString anchorText(const QString &document, Scanner scanner)
{
    const qsizetype anchorClose = scanner.tagClose();
    // With no closing tag, the range runs to the last character of the document.
    qsizetype end = document.size() + 1;
    std::vector<std::pair<qsizetype, qsizetype>> tags;
    std::map<qsizetype, QString> alts;
    while (scanner.nextTag()) {
        // Skips the anchor itself and any tag that overlaps it and starts inside it.
        if (scanner.tagOpen() <= anchorClose)
            continue;
        const Tag tag = scanner.currentTag();
        if (isNamed(tag, "a") || isNamed(tag, "/a")) {
            end = scanner.tagOpen();
            break;
        }
        // Tag ranges are inclusive of both brackets, so no character of a tag reaches the text.
        tags.emplace_back(scanner.tagOpen(), scanner.tagClose());
        if (!isNamed(tag, "img"))
            continue;
        for (const QString &parameter : tag.params) {
            if (parameter.startsWith(QStringLiteral("alt="), Qt::CaseInsensitive)) {
                alts[scanner.tagOpen()] = withoutOneQuotePair(parameter.mid(4));
                break;
            }
        }
    }
    // A linear search over every tag for every character; this matches the step-by-step reading
    // and is slow by design.
    const auto covered = [&tags](qsizetype i) {
        return std::any_of(tags.cbegin(), tags.cend(),
            [i](const auto &tag) { return i >= tag.first && i <= tag.second; });
    };
    QString text;
    for (qsizetype i = anchorClose + 1; i < end; ++i) {
        // The alt is added at the image's "<" position, whose own character is covered, so the
        // image contributes its alt text only.
        if (const auto alt = alts.find(i); alt != alts.end())
            text += alt->second;
        if (!covered(i))
            text += document[i - 1];
    }
    return cleanText(text);
}

} // namespace

QStringList ReferenceExtractLinks(const QString &document, bool relative)
{
    QStringList lines;
    // Anchors that share their ">" share their text; it is read once for them all.
    std::map<qsizetype, QString> anchorTexts;
    Scanner scanner(document);
    while (scanner.nextTag()) {
        const Tag tag = scanner.currentTag();
        // Tags whose lower-cased name sorts before "a" are skipped: "/a", "!DOCTYPE" and names
        // that start with a digit all compare less, while "a", "img" and "link" do not.
        if (QString::compare(tag.name.toLower(), QStringLiteral("a")) < 0)
            continue;
        const bool anchor = isNamed(tag, "a");
        for (const QString &parameter : tag.params) {
            // One tag can give several lines, one for each parameter that holds an address.
            std::optional<QString> address = webAddress(parameter);
            if (!address && anchor && relative)
                address = relativeAddress(parameter);
            if (!address)
                continue;
            QString text;
            if (anchor) {
                // Cached by the ">" position, so an anchor that carries several addresses reads
                // its text once.
                auto known = anchorTexts.find(scanner.tagClose());
                if (known == anchorTexts.end())
                    known = anchorTexts.emplace(scanner.tagClose(), anchorText(document, scanner))
                                .first;
                text = known->second;
            } else {
                // For other tags the text is whatever follows the tag up to the next "<"; an image
                // at the end of the page gets "[no text]".
                Scanner following = scanner;
                following.nextTag();
                text = cleanText(following.textBetween());
            }
            lines << u'"' + *address + u"\";\"" + text + u'"';
        }
    }
    return lines;
}

} // namespace tessaly
