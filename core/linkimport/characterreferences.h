// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace tessaly {

// Decodes the character references of a text: named ones ("&amp;", "&eacute;") and decimal or
// hexadecimal ones ("&#59;", "&#x3B;"), each only when written with its ";". A reference
// without its ";", with an unknown name, or to code 0, a surrogate or a code beyond U+10FFFF
// stays as written. What a reference stands for is not decoded again.
QString DecodeCharacterReferences(QStringView text);

} // namespace tessaly
