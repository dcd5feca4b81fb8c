#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaly {

// Reads the bytes of a text file: a UTF-8 byte-order mark means UTF-8, FF FE and FE FF mean
// UTF-16 little and big endian (the mark is dropped). Any other text is UTF-8 when it is valid
// UTF-8, and Windows-1252 otherwise. Invalid sequences after a UTF-8 mark and an odd last byte
// of UTF-16 read as U+FFFD; lone surrogates in UTF-16 stay as they are.
QString decodeText(const QByteArray &bytes);

// True when the bytes are valid UTF-8 by Unicode's definition (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

// Windows-1252, its five undefined bytes reading as the control character of the same code.
QString decodeWindows1252(QByteArrayView bytes);

// UTF-8 without byte-order mark; a lone surrogate is written as U+FFFD.
QByteArray encodeUtf8(QStringView text);

// UTF-16 little endian with byte-order mark; code units are written as they are.
QByteArray encodeUtf16LeWithBom(QStringView text);

// The generated-text file form: lines joined by CR LF, no line break after the last line,
// UTF-8 without byte-order mark.
QByteArray textFileBytes(const QStringList &lines);

} // namespace tessaly
