// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcodec.h"

#include "largebuffers.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace tessaly {

namespace {

// Windows-1252 codes 0x80 to 0x9F; the undefined ones map to the control character of the same
// code.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

QString decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    const qsizetype unitCount = bytes.size() / 2;
    QString text(unitCount, Qt::Uninitialized);
    // The copies below come down to memcpy, which must not see the null data of empty text.
    if (unitCount > 0 && littleEndian)
        qFromLittleEndian<char16_t>(bytes.data(), unitCount, text.data());
    else if (unitCount > 0)
        qFromBigEndian<char16_t>(bytes.data(), unitCount, text.data());
    if (bytes.size() % 2 != 0)
        text.append(QChar::ReplacementCharacter);
    return text;
}

constexpr quint64 everyByte(uchar byte) { return 0x0101010101010101ULL * byte; }

// The high bit of the first zero byte is set, and of none before it.
constexpr quint64 zeroBytes(quint64 bytes)
{
    return (bytes - everyByte(0x01)) & ~bytes & everyByte(0x80);
}

// How many of eight bytes (the first in the lowest bits) stand for the unit of the same code:
// those before the first that is not ASCII or, where line breaks are rewritten, a CR or LF.
template <LineBreaks Breaks> int plainByteCount(quint64 eight)
{
    quint64 stops = eight & everyByte(0x80);
    if constexpr (Breaks == LineBreaks::CrLfAfterEveryLine)
        stops |= zeroBytes(eight ^ everyByte('\r')) | zeroBytes(eight ^ everyByte('\n'));
    return stops == 0 ? 8 : std::countr_zero(stops) / 8;
}

// Decodes the UTF-8 sequence at `p`, whose first byte is 0x80 or more, if it is valid by
// Unicode's definition (no overlong forms, no encoded surrogates, nothing above U+10FFFF).
// Returns where the next sequence starts, or nullptr.
const uchar *decodeUtf8Sequence(const uchar *p, const uchar *end, char16_t *&out)
{
    const uchar lead = *p;
    int length = 0;
    char32_t code = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return nullptr;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return nullptr;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return nullptr;
        code = (code << 6) | (p[k] & 0x3F);
    }
    if (QChar::requiresSurrogates(code)) {
        *out++ = QChar::highSurrogate(code);
        *out++ = QChar::lowSurrogate(code);
    } else {
        *out++ = char16_t(code);
    }
    return p + length;
}

const uchar *decodeWindows1252Byte(const uchar *p, const uchar *, char16_t *&out)
{
    const uchar byte = *p;
    *out++ = byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char16_t(byte);
    return p + 1;
}

// The most units 8-bit text of `size` bytes decodes to: one per byte, two for a line break.
qsizetype maxUnits(qsizetype size, LineBreaks breaks)
{
    return breaks == LineBreaks::AsRead ? size : 2 * size + 2;
}

#if defined(__SSE2__)
// Widens bytes that stand for themselves (as plainByteCount), sixteen at a time, until fewer
// than sixteen are left or one is not plain. Each step stores all sixteen units: `out` has room
// for them, as it never runs ahead of the input by more than the line breaks written so far.
template <LineBreaks Breaks>
const uchar *widenPlainBytes(const uchar *p, const uchar *end, char16_t *&out)
{
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned stops = unsigned(_mm_movemask_epi8(bytes));
        if constexpr (Breaks == LineBreaks::CrLfAfterEveryLine) {
            const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
            stops |= unsigned(_mm_movemask_epi8(breaks));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        const int plain = stops == 0 ? 16 : std::countr_zero(stops);
        p += plain;
        out += plain;
        if (plain < 16)
            break;
    }
    return p;
}
#endif

// Decodes 8-bit text into `out`, checking it in the same pass: `DecodeNonAscii` decodes what
// starts at a byte of 0x80 or more, or refuses it (nullptr). Returns the end of the output, or
// nullptr when a sequence was refused.
template <LineBreaks Breaks, auto DecodeNonAscii>
char16_t *decode8Bit(QByteArrayView bytes, char16_t *out)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    // Markup is mostly ASCII: runs of bytes that stand for themselves are found eight bytes at a
    // time and widened in one go; only the bytes between the runs get a closer look.
    QStringDecoder latin1(QStringConverter::Latin1);
    while (p < end) {
#if defined(__SSE2__)
        p = widenPlainBytes<Breaks>(p, end, out);
#endif
        const uchar *const run = p;
        while (end - p >= 8) {
            const int plain = plainByteCount<Breaks>(qFromLittleEndian<quint64>(p));
            p += plain;
            if (plain < 8)
                break;
        }
        if (p != run) {
            const QByteArrayView plainBytes(run, p - run);
            out = reinterpret_cast<char16_t *>(
                latin1.appendToBuffer(reinterpret_cast<QChar *>(out), plainBytes));
        }
        if (p == end)
            break;
        const uchar byte = *p;
        if (byte >= 0x80) {
            p = DecodeNonAscii(p, end, out);
            if (!p)
                return nullptr;
        } else if (Breaks == LineBreaks::CrLfAfterEveryLine && (byte == '\r' || byte == '\n')) {
            *out++ = u'\r';
            *out++ = u'\n';
            p += byte == '\r' && end - p > 1 && p[1] == '\n' ? 2 : 1;
        } else {
            *out++ = byte;
            ++p;
        }
    }
    if (Breaks == LineBreaks::CrLfAfterEveryLine && !bytes.isEmpty() && end[-1] != '\r'
        && end[-1] != '\n') {
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return out;
}

// Text without a byte-order mark: UTF-8 when it is valid, Windows-1252 otherwise. Either is
// decoded in one pass straight into the result.
template <LineBreaks Breaks> QString decodeUnmarked(QByteArrayView bytes)
{
    QString text(maxUnits(bytes.size(), Breaks), Qt::Uninitialized);
    char16_t *begin = reinterpret_cast<char16_t *>(text.data());
    adviseHugePages(begin, text.size() * qsizetype(sizeof(char16_t)));
    char16_t *end = decode8Bit<Breaks, decodeUtf8Sequence>(bytes, begin);
    if (!end)
        end = decode8Bit<Breaks, decodeWindows1252Byte>(bytes, begin);
    text.truncate(end - begin);
    text.squeeze();
    return text;
}

// The text after a byte-order mark; nothing when there is none. Invalid UTF-8 reads as U+FFFD.
std::optional<QString> decodeMarked(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes.sliced(2), true);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes.sliced(2), false);
    return std::nullopt;
}

// Every line ended by CR LF, for text decoded from a marked file.
QString withCrLfAfterEveryLine(QStringView text)
{
    QString result;
    result.reserve(maxUnits(text.size(), LineBreaks::CrLfAfterEveryLine));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit != u'\r' && unit != u'\n') {
            result.append(unit);
            continue;
        }
        result.append(u"\r\n");
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    if (!text.isEmpty() && text.back() != u'\r' && text.back() != u'\n')
        result.append(u"\r\n");
    return result;
}

// Stateless: a lone surrogate, the last unit included, is written as U+FFFD.
QStringEncoder utf8Encoder()
{
    return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
}

} // namespace

QString decodeText(QByteArrayView bytes, LineBreaks lineBreaks)
{
    if (std::optional<QString> marked = decodeMarked(bytes))
        return lineBreaks == LineBreaks::AsRead ? *std::move(marked)
                                                : withCrLfAfterEveryLine(*marked);
    if (lineBreaks == LineBreaks::AsRead)
        return decodeUnmarked<LineBreaks::AsRead>(bytes);
    return decodeUnmarked<LineBreaks::CrLfAfterEveryLine>(bytes);
}

int windows1252Byte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return int(code);
    for (std::size_t i = 0; i < Windows1252High.size(); ++i) {
        // The undefined bytes read as the control character of their own code.
        if (Windows1252High[i] == code && code != 0x80 + i)
            return int(0x80 + i);
    }
    return -1;
}

QByteArray encodeUtf8(QStringView text) { return utf8Encoder().encode(text); }

QByteArray encodeUtf8Lines(const QStringList &lines, QLatin1StringView lineBreak, LastLine last)
{
    qsizetype units = 0;
    for (const QString &line : lines)
        units += line.size();
    QStringEncoder encoder = utf8Encoder();
    // Room for the worst case; pages that are not written to are never touched.
    QByteArray bytes(
        encoder.requiredSpace(units) + lines.size() * lineBreak.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && last == LastLine::WithoutBreak) {
            std::memcpy(out, lineBreak.data(), std::size_t(lineBreak.size()));
            out += lineBreak.size();
        }
        out = encoder.appendToBuffer(out, lines[i]);
        if (last == LastLine::WithBreak) {
            std::memcpy(out, lineBreak.data(), std::size_t(lineBreak.size()));
            out += lineBreak.size();
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QByteArray encodeUtf16LeWithBom(QStringView text)
{
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    if (!text.isEmpty())
        qToLittleEndian<char16_t>(text.data(), text.size(), bytes.data() + 2);
    return bytes;
}

QByteArray textFileBytes(const QStringList &lines)
{
    return encodeUtf8Lines(lines, QLatin1StringView("\r\n"), LastLine::WithoutBreak);
}

} // namespace tessaly
