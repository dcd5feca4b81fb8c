// SPDX-License-Identifier: GPL-3.0-or-later
#include "webenginesetup.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace tessaly {

void prepareWebEngine()
{
    // Only a process whose effective user is root changes the environment; for anyone else the
    // engine keeps its sandbox.
    if (geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // A flag already present is not added twice, and no notice is printed.
    if (flags.contains("--no-sandbox"))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += "--no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    std::fputs("tessaly: running as root, the preview's browser engine runs without its sandbox\n",
        stderr);
}

} // namespace tessaly
