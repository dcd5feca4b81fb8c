// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace tessaly {

// With CrLfAfterEveryLine, CR LF, LF and CR each end a line, and every line, the last one
// included, is ended by CR LF.
enum class LineBreaks {
    AsRead,
    CrLfAfterEveryLine,
};

// Reads the bytes of a text file: a UTF-8 byte-order mark means UTF-8, FF FE and FE FF mean
// UTF-16 little and big endian (the mark is dropped). Any other text is UTF-8 when it is valid
// UTF-8 by Unicode's definition, and Windows-1252 otherwise (its five undefined bytes reading as
// the control character of the same code). Invalid sequences after a UTF-8 mark and an odd last
// byte of UTF-16 read as U+FFFD; lone surrogates in UTF-16 stay as they are.
QString decodeText(QByteArrayView bytes, LineBreaks lineBreaks = LineBreaks::AsRead);

// UTF-8 without byte-order mark; a lone surrogate is written as U+FFFD.
QByteArray encodeUtf8(QStringView text);

// The Windows-1252 byte of a character, -1 when the code page has none (its five undefined
// bytes stand for no character here).
int windows1252Byte(char32_t code);

// UTF-16 little endian with byte-order mark; code units are written as they are.
QByteArray encodeUtf16LeWithBom(QStringView text);

// Whether the last of several lines gets a line break too.
enum class LastLine {
    WithoutBreak,
    WithBreak,
};

// The lines in UTF-8 (as encodeUtf8) with `lineBreak` between them, and after the last one with
// LastLine::WithBreak, written straight into one buffer.
QByteArray encodeUtf8Lines(const QStringList &lines, QLatin1StringView lineBreak, LastLine last);

// The generated-text file form: lines joined by CR LF, no line break after the last line,
// UTF-8 without byte-order mark.
QByteArray textFileBytes(const QStringList &lines);

} // namespace tessaly
