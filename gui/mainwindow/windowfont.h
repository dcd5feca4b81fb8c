// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace tessaly {

// Tahoma 8 where it is installed; otherwise the desktop's sans-serif face at the pixel size of
// Tahoma 8, which the design size of the window is made for.
QFont windowFont();

} // namespace tessaly
