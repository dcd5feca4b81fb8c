// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation.h"

#include "support/numbers.h"
#include "support/text.h"
#include "support/textcodec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace tessaly {

namespace {

constexpr char16_t HexDigits[] = u"0123456789ABCDEF";

void appendPercentByte(QString &out, unsigned char byte)
{
    // The high four bits select the first digit and the low four the second: a space (32) becomes
    // "%20".
    const char16_t encoded[3] = { u'%', HexDigits[byte >> 4], HexDigits[byte & 0xF] };
    out.append(reinterpret_cast<const QChar *>(encoded), 3);
}

bool isLinkSpecial(char16_t c)
{
    switch (c) {
    case u' ':
    case u'"':
    case u'#':
    case u'%':
    case u'*':
    case u'+':
    case u'<':
    case u'>':
        return true;
    default:
        return c >= 128;
    }
}

bool isHexDigit(QChar c) { return hexDigitValue(c) >= 0; }

// A "%" followed by two hexadecimal digits: a link copied from a browser or a page holds these
// already, and encoding them again would ask for another file.
bool startsEscape(QStringView text, qsizetype at)
{
    // `at + 2 < size` makes sure both digits exist. "%2F" at 0 in a text of size 3 is kept, while
    // a "%" among the last two characters is encoded.
    return at + 2 < text.size() && isHexDigit(text[at + 1]) && isHexDigit(text[at + 2]);
}

void appendEncodedLink(QString &out, QStringView text)
{
    const qsizetype size = text.size();
    // The first "#" delimits the fragment and stays; any later one is a character of it.
    const qsizetype fragmentAt = text.indexOf(u'#');
    // `plainStart` marks where the current run of unchanged characters began; each run is appended
    // in one piece before an encoded character.
    qsizetype plainStart = 0;
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = text[i].unicode();
        // Traced example: "a b%20#x#y" becomes "a%20b%20#x%23y". The space is encoded, "%20" and
        // the first "#" are kept, and the second "#" is encoded.
        const bool kept = (c == u'#' && i == fragmentAt) || (c == u'%' && startsEscape(text, i));
        if (kept || !isLinkSpecial(c)) {
            ++i;
            continue;
        }
        out.append(text.sliced(plainStart, i - plainStart));
        if (c < 128) {
            appendPercentByte(out, static_cast<unsigned char>(c));
            ++i;
        } else {
            // A run of non-ASCII code units goes through the UTF-8 encoder as one piece, so a
            // surrogate pair becomes one character and a lone surrogate U+FFFD.
            qsizetype end = i;
            // The run ends at the first ASCII code unit, so ASCII characters between non-ASCII
            // ones are judged one by one again.
            while (end < size && text[end].unicode() >= 128)
                ++end;
            for (const char byte : encodeUtf8(text.sliced(i, end - i)))
                appendPercentByte(out, static_cast<unsigned char>(byte));
            i = end;
        }
        plainStart = i;
    }
    // The text after the last encoded character is appended here, or the whole text when nothing
    // needed encoding.
    out.append(text.sliced(plainStart));
}

// The entity of a character that would open or close markup in HTML text or an attribute value;
// empty for every other character.
QStringView markupEntity(char16_t c)
{
    switch (c) {
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'&':
        return u"&amp;";
    case u'"':
        return u"&quot;";
    default:
        return {};
    }
}

void appendEscapedCaption(QString &out, QStringView text)
{
    const qsizetype size = text.size();
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        // Only captions turn the apostrophe into a numeric reference; markupEntity, which targets
        // share, leaves it alone.
        const QStringView entity = c == u'\'' ? QStringView(u"&#39;") : markupEntity(c);
        // Printable ASCII without an entity stays in the plain run; everything else ends the run.
        if (entity.isEmpty() && c >= 32 && c < 128)
            continue;
        out.append(text.sliced(plainStart, i - plainStart));
        plainStart = i + 1;
        if (!entity.isEmpty()) {
            out.append(entity);
        } else if (c < 32) {
            // Each control character becomes a single space.
            out.append(u' ');
        } else {
            char32_t code = c;
            // A surrogate pair becomes one reference to the full code point: U+1F600 is written
            // "&#128512;".
            if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
                // The low surrogate was consumed too, so the plain run restarts after it.
                plainStart = i + 1;
            } else if (QChar::isSurrogate(c)) {
                // A surrogate without its partner is written as U+FFFD, "&#65533;".
                code = QChar::ReplacementCharacter;
            }
            out.append(u"&#");
            // Non-ASCII characters are written as decimal references: "é" (233) becomes "&#233;".
            out.append(QString::number(uint(code)));
            out.append(u';');
        }
    }
    out.append(text.sliced(plainStart));
}

void appendEscapedTarget(QString &out, QStringView text)
{
    const qsizetype size = text.size();
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Only the four markup characters are replaced; apostrophes and non-ASCII characters are
        // copied as they are.
        const QStringView entity = markupEntity(text[i].unicode());
        if (entity.isEmpty())
            continue;
        out.append(text.sliced(plainStart, i - plainStart));
        out.append(entity);
        plainStart = i + 1;
    }
    out.append(text.sliced(plainStart));
}

// The encoding leaves no "<", ">" or '"' in a link; its "&" are escaped as in any attribute, or
// browsers would read "&not" or "&copy" in it as characters.
void appendLinkAttribute(QString &out, QStringView link)
{
    QString encoded;
    // After encoding, "&" is the one markup character a link can still hold: "a?b&c" ends as
    // "a?b&amp;c".
    appendEncodedLink(encoded, link);
    appendEscapedTarget(out, encoded);
}

bool linkIsPresent(QStringView link)
{
    // A link made only of blanks and control characters counts as absent, and the item gets no
    // anchor.
    for (const QChar c : link) {
        if (c.unicode() > 32)
            return true;
    }
    return false;
}

// The item lists are fixed; building them once keeps a page from allocating them per choice.
QStringList cachedItemTexts(ItemList list)
{
    // The lambda runs once, on the first call, and fills the static array.
    static const auto Lists = [] {
        // The array is indexed by the enum's value, from 0 through ImagePosition.
        std::array<QStringList, std::size_t(ItemList::ImagePosition) + 1> lists;
        for (std::size_t i = 0; i < lists.size(); ++i)
            lists[i] = itemTexts(ItemList(i));
        return lists;
    }();
    const auto index = std::size_t(list);
    // A value past ImagePosition is built anew on each call rather than read from the cache.
    return index < Lists.size() ? Lists[index] : itemTexts(list);
}

bool isUnsafeInFontName(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\\':
    case u';':
    case u'{':
    case u'}':
    case u'<':
    case u'>':
        return true;
    default:
        // Control characters are removed along with the characters that could end the declaration
        // or the rule.
        return c.unicode() < 32;
    }
}

} // namespace

// With ',' this gives "0,00".
QString ZeroText(QChar decimalSeparator) { return u'0' + QString(decimalSeparator) + u"00"; }

QString EmText(const EmNumber &number, QChar decimalSeparator)
{
    if (decimalSeparator == u'.')
        return number.text;
    return ReplaceAll(number.text, QString(decimalSeparator), QStringLiteral("."));
}

QString EmText(const ProjectSettings &settings, SettingId id, QChar decimalSeparator)
{
    return EmText(settings.em(id), decimalSeparator);
}

QString PxText(int value) { return QString::number(value); }

QString PxText(const ProjectSettings &settings, SettingId id)
{
    return PxText(settings.integer(id));
}

QString ChoiceText(const ProjectSettings &settings, SettingId id)
{
    // When the stored integer is outside the list, value() gives an empty string.
    return cachedItemTexts(settingDef(id).items).value(settings.integer(id));
}

QString ColourText(const ColourBox &box) { return box.HTMLcolor(); }

QString ColourText(const ProjectSettings &settings, SettingId id)
{
    return ColourText(settings.colour(id));
}

QString FontFamilyDeclaration(const QString &fontName)
{
    static const std::array<QString, 6> FallbackFonts = {
        QStringLiteral("Verdana"),
        QStringLiteral("Tahoma"),
        QStringLiteral("Sans-Serif"),
        QStringLiteral("Serif"),
        QStringLiteral("\"Courier New\""),
        QStringLiteral("Arial"),
    };

    QString name = fontName;
    // Example: a name typed as Times "New" Roman; loses the quotes and the semicolon and then,
    // holding spaces, is quoted as a whole.
    name.removeIf(isUnsafeInFontName);
    if (name.contains(u' '))
        name = u'"' + name + u'"';

    QString declaration = QStringLiteral("font-family: ") + name;
    // With an empty name, `first` stays true until the first fallback, so no comma follows
    // "font-family: ".
    bool first = name.isEmpty();
    for (const QString &fallback : FallbackFonts) {
        // A name equal to a fallback is not listed twice. "Courier New" matches because it was
        // quoted just above, exactly as the fallback is written.
        if (fallback == name)
            continue;
        if (!first)
            declaration += u", ";
        declaration += fallback;
        first = false;
    }
    declaration += u';';
    return declaration;
}

QString NumberText(double x)
{
    // Negative zero compares equal to zero, so it also prints "0".
    if (x == 0)
        return QStringLiteral("0");
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // Rounds the binary value to nearest as printf would, but ignores the C locale, which
    // QCoreApplication sets from the environment. The form is "-d.dddddddddddddde+XX".
    char buffer[32];
    const std::to_chars_result written
        = std::to_chars(std::begin(buffer), std::end(buffer), x, std::chars_format::scientific, 14);
    std::string_view form(buffer, std::size_t(written.ptr - buffer));
    const bool negative = form.front() == '-';
    if (negative)
        form.remove_prefix(1);
    const QString sign = negative ? QStringLiteral("-") : QString();
    const std::size_t exponentAt = form.find('e');
    QString digits
        = QLatin1StringView(form.substr(0, 1)) + QLatin1StringView(form.substr(2, exponentAt - 2));
    std::string_view exponentText = form.substr(exponentAt + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1); // from_chars takes no plus sign
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Trailing zeros go, but at least one digit stays: 1.0 leaves "1".
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    // Exponents from -5 to 14 print positionally; the others print as, for example, 1e15 gives
    // "1E15" and 0.0000015 gives "1.5E-6".
    if (exponent < -5 || exponent >= 15) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += u'.' + digits.mid(1);
        return sign + mantissa + u'E' + QString::number(exponent);
    }
    if (exponent < 0)
        return sign + u"0." + QString(-exponent - 1, u'0') + digits;
    const qsizetype integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + QString(integerDigits - digits.size(), u'0');
    // For 12.5 the digits are "125" and the exponent is 1: "12" + "." + "5".
    return sign + digits.left(integerDigits) + u'.' + digits.mid(integerDigits);
}

QString EscapeCaption(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendEscapedCaption(out, text);
    return out;
}

QString EncodeLink(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendEncodedLink(out, text);
    return out;
}

QString LinkAttribute(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendLinkAttribute(out, text);
    return out;
}

QString EscapeTarget(const QString &text)
{
    QString out;
    out.reserve(text.size());
    appendEscapedTarget(out, text);
    return out;
}

void appendMenuItemOpening(QString &out, const ButtonRow &row, bool current)
{
    // Without a link, the caption stands in the item with no anchor.
    if (!linkIsPresent(row.link)) {
        out.append(u"<li>");
        appendEscapedCaption(out, row.caption);
        return;
    }
    out.append(u"<li><a href=\"");
    appendLinkAttribute(out, row.link);
    out.append(u'"');
    if (current)
        out.append(CurrentPageAttribute);
    // Any target other than "none" is written, an empty one as target="".
    if (row.target != u"none") {
        out.append(u" target=\"");
        appendEscapedTarget(out, row.target);
        out.append(u'"');
    }
    out.append(u'>');
    appendEscapedCaption(out, row.caption);
    out.append(u"</a>");
}

void appendMenuItemMarkup(QString &out, const ButtonRow &row, bool current)
{
    // The opening leaves the item open; closing it here gives one complete item.
    appendMenuItemOpening(out, row, current);
    out.append(u"</li>");
}

QString MenuItemMarkup(const ButtonRow &row, bool current)
{
    QString out;
    out.reserve(32 + row.caption.size() + row.link.size() + row.target.size());
    appendMenuItemMarkup(out, row, current);
    return out;
}

} // namespace tessaly
