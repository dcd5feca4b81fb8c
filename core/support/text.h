// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace tessaly
