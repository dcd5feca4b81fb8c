#pragma once

#include "colours/colourbox.h"

#include <QString>

namespace tessaly {

// Texts are counted in UTF-16 code units throughout.

// The blanks of our file formats and tag parameters: every character below code 33, which is
// not the set QString::trimmed() removes.
inline bool isBlankOrControl(QChar c) { return c.unicode() < 33; }

QStringView trimBlanksAndControls(QStringView text);

// The first (last) n characters; the whole text when n is not smaller than its length, the
// empty text when n is not positive.
QString LeftText(const QString &text, qsizetype n);
QString RightText(const QString &text, qsizetype n);

// Replaces every occurrence of `find`, case-sensitive, left to right; the replacement is never
// searched again. An empty `find` leaves the text unchanged.
QString ReplaceAll(const QString &text, const QString &find, const QString &replacement);

// Applies ReplaceAll for each find of a "|"-separated list, in list order, each on the result of
// the previous one.
QString ReplaceEach(const QString &text, const QString &finds, const QString &replacement);

// Returns the part of `text` before the first separator and leaves the part after it in `text`.
// Without a separator (or with an empty one) returns the whole text and leaves `text` empty.
QString SplitFirst(QString &text, const QString &separator);

// Skips leading delimiter characters, then returns the run of other characters up to the next
// delimiter, removing both from `text`; the delimiter that ends the run stays in `text`.
QString NextToken(const QString &delimiters, QString &text);

// First character upper-cased, all others lower-cased.
QString CapitalizeFirst(const QString &text);

// A valid CSS class name: every character but A-Z, a-z, 0-9, "-" and "_" becomes "_", an empty
// result becomes "-empty-", a leading digit gets "_" in front; at most 255 characters.
QString MakeClassName(const QString &text);

// The file-name part of a path ("/" and "\" both delimit) without its final extension.
QString FileNameWithoutExt(const QString &path);

// Removes every trailing path delimiter, "/" or "\".
QString StripTrailingBackslashes(const QString &path);

// The path with exactly one trailing delimiter, always "/"; an empty path stays empty.
QString WithTrailingBackslash(const QString &path);

// Copies the file, replacing an existing target atomically: on failure the target is left as it
// was. True on success.
bool CopyFileOverwrite(const QString &source, const QString &target);

// Each of red, green and blue lowered by `amount` (raised, for a negative amount), kept within
// 0 to 255.
ColourValue DarkenColor(ColourValue colour, int amount);

// A font as the settings file stores it. Plain data: the window converts it to and from QFont.
struct FontDescription
{
    // A colour value; the settings file of another system may hold a negative system-colour code,
    // which the window treats as the palette's text colour.
    qint32 colour = 0;
    int height = -11; // negative: pixels
    QString name;
    int pitch = 0; // 0 default, 1 variable, 2 fixed
    int pixelsPerInch = 96;
    int size = 8; // points
    int charset = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontDescription &) const = default;
};

// "colour|height|name|pitch|pixelsPerInch|size|charset|" and four "y"/"n" letters for bold,
// italic, underline and strike-out.
QString FontToText(const FontDescription &font);

// Reads a font text into `font`, field by field; setting the size sets the height from it. An
// empty text changes nothing; a number field that does not read stops the reading, leaving the
// fields before it set. Returns true when every field was read.
bool TextToFont(const QString &text, FontDescription &font);

} // namespace tessaly
