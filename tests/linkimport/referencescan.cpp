#include "referencescan.h"

#include <algorithm>

namespace tessaly {

namespace {

struct Tag
{
    QString name;
    QStringList params;
};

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

Tag splitTag(const QString &inner)
{
    Tag tag;
    const qsizetype space = inner.indexOf(u' ');
    tag.name = (space < 0 ? inner : inner.left(space)).toUpper();
    if (space < 0)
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
        } else if (c == u' ' && !inDouble && !inSingle) {
            raw << current;
            current.clear();
        }
    }
    raw << current;
    for (const QString &parameter : raw) {
        const QString trimmed = trimBelow33(parameter);
        if (!trimmed.isEmpty())
            tag.params << trimmed;
    }
    return tag;
}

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
        if (m_tagPosition > 0)
            ++m_position;
        m_position = std::clamp<qsizetype>(m_position, 1, m_text.size());
        const qsizetype open = find(u'<', m_position);
        const qsizetype close = open > 0 ? find(u'>', open) : 0;
        const qsizetype earlierClose = find(u'>', m_position);
        const qsizetype textStart = earlierClose > 0 && (open == 0 || earlierClose < open)
            ? earlierClose + 1
            : m_position;
        if (open > 0 && close > 0) {
            m_between = m_text.mid(textStart - 1, open - textStart);
            m_position = open;
            m_tagPosition = open;
            m_tagText = m_text.mid(open, close - open - 1);
            return true;
        }
        m_between = m_text.mid(textStart - 1);
        m_position = m_text.size();
        m_tagPosition = 0;
        m_tagText.clear();
        return false;
    }

    Tag currentTag() const { return splitTag(m_tagText); }
    QString textBetween() const { return m_between; }

private:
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
    QString m_tagText;
    QString m_between;
};

QString addressOf(const QString &parameter)
{
    QString address = parameter;
    for (const char *token : { "=", "value", "VALUE", "action", "ACTION", "src", "SRC", "\\", "\"",
             "href", "HREF", "Href", ",", "(", ")", ";", "'" })
        address.replace(QString::fromLatin1(token), QString());
    address.replace(QStringLiteral("HTTP"), QStringLiteral("http"));
    for (QChar c : { u'\t', u'\r', u'\n' })
        address.replace(c, QString());
    return address;
}

QString cleanText(QString text)
{
    if (text.isEmpty())
        return QStringLiteral("[no text]");
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(u';', QString());
    text.replace(u'"', QString());
    return text;
}

} // namespace

QStringList ReferenceExtractLinks(const QString &document)
{
    QStringList lines;
    Scanner scanner(document);
    while (scanner.nextTag()) {
        const Tag tag = scanner.currentTag();
        if (QString::compare(tag.name.toLower(), QStringLiteral("a")) < 0)
            continue;
        for (const QString &parameter : tag.params) {
            if (!parameter.toLower().contains(QStringLiteral("http:/")))
                continue;
            const Scanner examined = scanner;
            scanner.nextTag();
            const QString text = cleanText(scanner.textBetween());
            lines << u'"' + addressOf(parameter) + u"\";\"" + text + u'"';
            scanner = examined;
        }
    }
    return lines;
}

} // namespace tessaly
