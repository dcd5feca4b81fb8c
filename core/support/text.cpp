// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include "support/numbers.h"

#include <algorithm>

namespace tessaly {

QStringView trimBlanksAndControls(QStringView text)
{
    // Blanks and controls are removed from both ends only; the result is a view on `text`'s data,
    // so it lasts only as long as that data does.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

namespace {

// ASCII letters, digits, "-" and "_" only; MakeClassName replaces every other unit, each half of a
// surrogate pair included.
bool isClassNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
        || u == u'-' || u == u'_';
}

} // namespace

QString LeftText(const QString &text, qsizetype n) { return n <= 0 ? QString() : text.left(n); }

QString RightText(const QString &text, qsizetype n) { return n <= 0 ? QString() : text.right(n); }

QString ReplaceAll(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    result.replace(find, replacement, Qt::CaseSensitive);
    return result;
}

QString ReplaceEach(const QString &text, const QString &finds, const QString &replacement)
{
    QString result = text;
    QString rest = finds;
    // Each SplitFirst takes one find off the front of `rest`: "a||b" applies "a", then an empty
    // find that changes nothing, then "b"; a trailing "|" adds no step.
    while (!rest.isEmpty())
        result = ReplaceAll(result, SplitFirst(rest, QStringLiteral("|")), replacement);
    return result;
}

QString SplitFirst(QString &text, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        // Swapping hands the whole text to the result and leaves `text` empty in one step.
        QString whole;
        whole.swap(text);
        return whole;
    }
    const QString first = text.left(at);
    text.remove(0, at + separator.size());
    return first;
}

QString NextToken(const QString &delimiters, QString &text)
{
    const auto isDelimiter = [&delimiters](QChar c) { return delimiters.contains(c); };
    // With delimiters " ," and text "  ab, c", start is 2 and end is 4, so "ab" is returned and ",
    // c" is left.
    const qsizetype start
        = std::find_if_not(text.cbegin(), text.cend(), isDelimiter) - text.cbegin();
    const qsizetype end
        = std::find_if(text.cbegin() + start, text.cend(), isDelimiter) - text.cbegin();
    const QString token = text.mid(start, end - start);
    text.remove(0, end);
    return token;
}

QString CapitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The first character may be a surrogate pair.
    const qsizetype firstLength
        = text.front().isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate() ? 2 : 1;
    const char32_t first = firstLength == 2 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                            : char32_t(text.front().unicode());
    const char32_t upper = QChar::toUpper(first);
    // fromUcs4 gives one unit or a surrogate pair; "hELLO wORLD" becomes "Hello world".
    return QString::fromUcs4(&upper, 1) + text.mid(firstLength).toLower();
}

QString MakeClassName(const QString &text)
{
    QString name = text;
    for (QChar &c : name) {
        if (!isClassNameCharacter(c))
            c = u'_';
    }
    // Replacing keeps the length, so only an empty input gets here.
    if (name.isEmpty())
        return QStringLiteral("-empty-");
    if (isAsciiDigit(name.front()))
        name.prepend(u'_');
    // The cap applies after the "_" is prepended, so it counts that character.
    name.truncate(255);
    return name;
}

} // namespace tessaly
