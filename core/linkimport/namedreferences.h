// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>

namespace tessaly {

// A named character reference: its name without "&" and ";", and the one or two code points it
// stands for (the second 0 when there is one).
struct NamedReference
{
    const char *name;
    std::array<char32_t, 2> codes;
};

// Every named reference of today's HTML that is written with its ";", sorted by name in byte
// order so that a lookup is a binary search.
extern const std::array<NamedReference, 2125> NamedReferences;

// The reference called `name` (without "&" and ";"), or nullptr when there is none.
const NamedReference *FindNamedReference(QStringView name);

} // namespace tessaly
