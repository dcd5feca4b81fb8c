// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property every input must keep; a broken one is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace tessaly::fuzz {

// Text from fuzz bytes: UTF-8 when the first byte is even, otherwise raw UTF-16 code units
// (so that lone surrogates and every code unit are reachable). The first byte's bits 1 to 7
// are left to the target as `flags`.
inline QString textFromBytes(const uint8_t *data, std::size_t size, unsigned *flags = nullptr)
{
    if (size == 0)
        return {};
    const unsigned first = data[0];
    if (flags)
        *flags = first >> 1;
    ++data;
    --size;
    if ((first & 1) == 0)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

} // namespace tessaly::fuzz
