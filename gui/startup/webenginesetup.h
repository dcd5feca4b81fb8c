// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessaly {

// Chromium refuses to start its sandbox as root (as in CI containers). Running as root, this
// adds --no-sandbox to the engine's flags and says so on stderr; otherwise the sandbox stays on.
// Call before the application object is created.
void prepareWebEngine();

} // namespace tessaly
