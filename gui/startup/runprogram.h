// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tessaly {

class DialogService;
class MainWindow;

// What main runs once the application object is there: the application's names, icon and font,
// the start-up, the message loop and the exit; the result is the message loop's. `windowUp` runs
// once the window is shown, before the message loop starts.
int runProgram(DialogService *dialogs, const std::function<void(MainWindow &)> &windowUp);

} // namespace tessaly
