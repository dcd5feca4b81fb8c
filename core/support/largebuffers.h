// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>

namespace tessaly {

// A large buffer that is filled once, start to end (a page read whole, its decoded text), takes
// one page fault for every 4 KiB it touches. Asking the kernel for transparent huge pages turns
// thousands of those into a few; where it declines, nothing changes but the speed.
void adviseHugePages(void *data, qsizetype size);

// The rest of an open file. A regular file is read in one piece of its size, into a buffer
// advised to use huge pages; anything else (a pipe, a file of /proc) as QIODevice::readAll
// reads it. After a failure, the file's error() says why.
QByteArray readWholeFile(QFile &file);

} // namespace tessaly
