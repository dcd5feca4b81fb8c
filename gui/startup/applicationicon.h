// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace tessaly {

// The program's icon in every size it ships, for the window and the desktop.
QIcon applicationIcon();

} // namespace tessaly
