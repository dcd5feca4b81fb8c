/*
 * Gathers string, path, file, colour and font-text helpers. TextToFont parses, with NextToken and
 * readInteger, the "|"-separated text that FontToText writes, in the same field order, and
 * replaces the stored height with the one heightForSize derives from size and resolution. The
 * helpers keep no state; among the string ones only SplitFirst and NextToken change their string
 * argument, taking text off its front.
 */
#include "textutils.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace tessaly {

QStringView trimBlanksAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

namespace {

bool isPathDelimiter(QChar c) { return c == u'/' || c == u'\\'; }

bool isClassNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
        || u == u'-' || u == u'_';
}

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// An optional "-" and ASCII digits within the signed 32-bit range.
std::optional<qint32> readInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    // Ten digits stay far below the qint64 limit, so the sum cannot overflow; "-2147483648" passes
    // because the sign is applied before the range check.
    if (digits.isEmpty() || digits.size() > 10
        || !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

constexpr int PointsPerInch = 72;

// The pixel height of a font of `size` points, negative as the font text stores it: the size
// times the resolution over 72, rounded half away from zero.
int heightForSize(int size, int pixelsPerInch)
{
    const qint64 product = qint64(size) * pixelsPerInch;
    // Adding 36 before dividing rounds half up on the magnitude: 12 points at 96 pixels per inch
    // gives 1152 / 72 = 16, stored as -16, and 3 points at 12 gives (36 + 36) / 72 = 1.
    const qint64 pixels = (std::abs(product) + PointsPerInch / 2) / PointsPerInch;
    // A negative size or resolution yields a positive height, keeping the sign opposite to the
    // product's.
    const qint64 height = product < 0 ? pixels : -pixels;
    return int(std::clamp<qint64>(
        height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
    while (!rest.isEmpty())
        result = ReplaceAll(result, SplitFirst(rest, QStringLiteral("|")), replacement);
    return result;
}

QString SplitFirst(QString &text, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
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
    return QString::fromUcs4(&upper, 1) + text.mid(firstLength).toLower();
}

QString MakeClassName(const QString &text)
{
    QString name = text;
    for (QChar &c : name) {
        if (!isClassNameCharacter(c))
            c = u'_';
    }
    if (name.isEmpty())
        return QStringLiteral("-empty-");
    if (isAsciiDigit(name.front()))
        name.prepend(u'_');
    name.truncate(255);
    return name;
}

QString FileNameWithoutExt(const QString &path)
{
    // With no delimiter the search gives -1 and the whole path is the name; the last dot then ends
    // the stem, so "a.tar.gz" gives "a.tar".
    const qsizetype delimiter = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(delimiter + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString StripTrailingBackslashes(const QString &path)
{
    qsizetype length = path.size();
    // Both "/" and "\" are removed from the end, in any mix.
    while (length > 0 && isPathDelimiter(path.at(length - 1)))
        --length;
    return path.left(length);
}

QString WithTrailingBackslash(const QString &path)
{
    if (path.isEmpty())
        return path;
    // A non-empty result ends in exactly one "/", even when the input ended in "\": "dir\" gives
    // "dir/".
    return StripTrailingBackslashes(path) + u'/';
}

bool CopyFileOverwrite(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit; each early
    // return below discards that file and leaves the target unchanged.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 ChunkSize = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        // A read may return fewer bytes than asked for; only an empty read with an error stops the
        // copy.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

ColourValue DarkenColor(ColourValue colour, int amount)
{
    ColourValue result = 0;
    for (int shift : { 0, 8, 16 }) {
        // Each of the three low bytes is lowered by `amount` and clamped to 0..255, and higher
        // bits are dropped: 0xFF8010 with 32 gives 0xDF6000, and a negative amount lightens.
        const qint64 part = qint64((colour >> shift) & 0xFF) - amount;
        result |= ColourValue(std::clamp<qint64>(part, 0, 255)) << shift;
    }
    return result;
}

QString FontToText(const FontDescription &font)
{
    const auto flag = [](bool on) { return on ? u'y' : u'n'; };
    // Fields are joined by "|" in the order TextToFont reads them, ending with four letters, y or
    // n, for bold, italic, underline and strike-out, as in "...|0|ynnn".
    return QString::number(font.colour) + u'|' + QString::number(font.height) + u'|' + font.name
        + u'|' + QString::number(font.pitch) + u'|' + QString::number(font.pixelsPerInch) + u'|'
        + QString::number(font.size) + u'|' + QString::number(font.charset) + u'|' + flag(font.bold)
        + flag(font.italic) + flag(font.underline) + flag(font.strikeOut);
}

bool TextToFont(const QString &text, FontDescription &font)
{
    if (text.isEmpty())
        return false;
    const QString delimiter = QStringLiteral("|");
    QString rest = text;
    // Each number is the next run free of "|"; a field is written only when it parses, but fields
    // read before a failure keep their new values, so `font` may be partly changed when false is
    // returned.
    const auto readNumber = [&](int &field) {
        const std::optional<qint32> value = readInteger(NextToken(delimiter, rest));
        if (value)
            field = *value;
        return value.has_value();
    };

    if (!readNumber(font.colour) || !readNumber(font.height))
        return false;
    // The name is taken as it stands, without parsing.
    font.name = NextToken(delimiter, rest);
    if (!readNumber(font.pitch) || !readNumber(font.pixelsPerInch) || !readNumber(font.size))
        return false;
    // The stored height is read only to check its form, then replaced by the one derived from size
    // and resolution.
    font.height = heightForSize(font.size, font.pixelsPerInch);
    if (!readNumber(font.charset))
        return false;

    // What is left starts with the "|" after the character set.
    const auto styleLetter
        = [&rest](int position) { return position < rest.size() && rest.at(position) == u'y'; };
    font.bold = styleLetter(1);
    font.italic = styleLetter(2);
    font.underline = styleLetter(3);
    font.strikeOut = styleLetter(4);
    return true;
}

} // namespace tessaly
