// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaly {

// QStringView::indexOf for one character, inlined. The scan looks for the next "<", ">", blank
// or ":" every few characters, where the library call and its general set-up cost more than
// the search itself.
inline qsizetype findChar(QStringView text, char16_t c, qsizetype from)
{
    const char16_t *begin = text.utf16();
    const char16_t *end = begin + text.size();
    const char16_t *p = begin + std::clamp<qsizetype>(from, 0, text.size());
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi16(short(c));
    for (; end - p >= 8; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const unsigned matches = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(units, needle)));
        if (matches)
            return p - begin + std::countr_zero(matches) / 2;
    }
#endif
    for (; p < end; ++p) {
        if (*p == c)
            return p - begin;
    }
    return -1;
}

inline qsizetype findTagEnd(QStringView text, qsizetype from) { return findChar(text, u'>', from); }

#if defined(__SSE2__)
// The lanes of eight code units that are below code 33, as a byte mask.
inline __m128i blankOrControlLanes(__m128i units)
{
    return _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(32)), _mm_setzero_si128());
}
#endif

// The first character below code 33 (a blank, line break or other control character) at or
// after `from`, -1 when there is none; vectorised like findChar.
inline qsizetype findBlankOrControl(QStringView text, qsizetype from)
{
    const char16_t *begin = text.utf16();
    const char16_t *end = begin + text.size();
    const char16_t *p = begin + std::clamp<qsizetype>(from, 0, text.size());
#if defined(__SSE2__)
    for (; end - p >= 8; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const unsigned matches = unsigned(_mm_movemask_epi8(blankOrControlLanes(units)));
        if (matches)
            return p - begin + std::countr_zero(matches) / 2;
    }
#endif
    for (; p < end; ++p) {
        if (*p < 33)
            return p - begin;
    }
    return -1;
}

// The first quote (double or single) or character below code 33 at or after `from` and before
// `end`, or `end` when none is there; vectorised like findChar.
inline qsizetype findQuoteOrBlank(QStringView text, qsizetype from, qsizetype end)
{
    const char16_t *begin = text.utf16();
    const char16_t *p = begin + from;
    const char16_t *stop = begin + end;
#if defined(__SSE2__)
    const __m128i doubles = _mm_set1_epi16(short(u'"'));
    const __m128i singles = _mm_set1_epi16(short(u'\''));
    for (; stop - p >= 8; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i quotes
            = _mm_or_si128(_mm_cmpeq_epi16(units, doubles), _mm_cmpeq_epi16(units, singles));
        const unsigned matches
            = unsigned(_mm_movemask_epi8(_mm_or_si128(quotes, blankOrControlLanes(units))));
        if (matches)
            return p - begin + std::countr_zero(matches) / 2;
    }
#endif
    for (; p < stop; ++p) {
        if (*p == u'"' || *p == u'\'' || *p < 33)
            return p - begin;
    }
    return end;
}

// QStringView::indexOf for a short needle whose first character is rare in the haystack: it
// finds the first character with the vectorised character search and compares the rest there,
// where Qt's search for texts of up to five characters walks the haystack one unit at a time.
inline qsizetype findText(QStringView haystack, QStringView needle, qsizetype from)
{
    const QStringView rest = needle.sliced(1);
    const char16_t first = needle.front().unicode();
    for (qsizetype at = findChar(haystack, first, from); at >= 0;
         at = findChar(haystack, first, at + 1)) {
        if (rest.isEmpty() || haystack.sliced(at + 1).startsWith(rest))
            return at;
    }
    return -1;
}

// Finds the first match of a fixed search at or after a position in one document and remembers
// its last answer: it stays the answer for every position up to the match. Tags that share one
// ">" (a "<" inside a tag starts another tag) would otherwise search the same stretch once per
// "<".
class ForwardFinder final
{
public:
    // The position of the first match at or after `from`, -1 when there is none.
    using Search = qsizetype (*)(QStringView document, qsizetype from);

    explicit ForwardFinder(Search search)
        : m_search(search)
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
            m_found = m_search(document, position);
        }
        return m_found;
    }

private:
    Search m_search;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;
};

} // namespace tessaly
