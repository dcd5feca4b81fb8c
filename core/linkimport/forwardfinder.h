#pragma once

#include <QStringView>

namespace tessaly {

// QStringView::indexOf for a short needle whose first character is rare in the haystack: it
// finds the first character with the vectorised character search and compares the rest there,
// where Qt's search for texts of up to five characters walks the haystack one unit at a time.
inline qsizetype findText(QStringView haystack, QStringView needle, qsizetype from)
{
    const QStringView rest = needle.sliced(1);
    for (qsizetype at = haystack.indexOf(needle.front(), from); at >= 0;
         at = haystack.indexOf(needle.front(), at + 1)) {
        if (rest.isEmpty() || haystack.sliced(at + 1).startsWith(rest))
            return at;
    }
    return -1;
}

// Finds the first occurrence of a fixed text at or after a position in one document and
// remembers its last answer: it stays the answer for every position up to the occurrence. Tags
// that share one ">" (a "<" inside a tag starts another tag) would otherwise search the same
// stretch once per "<".
class ForwardFinder final
{
public:
    // `needle` must outlive the finder (a literal) and not be empty.
    explicit ForwardFinder(QStringView needle)
        : m_needle(needle)
    {
    }

    // The position of the first occurrence at or after `position`, -1 when there is none. Every
    // call must pass the same document.
    qsizetype From(QStringView document, qsizetype position)
    {
        const bool remembered = m_searchedFrom >= 0 && position >= m_searchedFrom
            && (m_found < 0 || position <= m_found);
        if (!remembered) {
            m_searchedFrom = position;
            m_found = findText(document, m_needle, position);
        }
        return m_found;
    }

private:
    QStringView m_needle;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;
};

} // namespace tessaly
