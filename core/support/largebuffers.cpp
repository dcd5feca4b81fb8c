// SPDX-License-Identifier: GPL-3.0-or-later
#include "largebuffers.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace tessaly {

void adviseHugePages(void *data, qsizetype size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr HugePage = 2 * 1024 * 1024;
    if (size < qsizetype(2 * HugePage))
        return;
    // Only whole huge pages inside the buffer can be advised.
    const quintptr begin = (quintptr(data) + HugePage - 1) & ~(HugePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(HugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

QByteArray readWholeFile(QFile &file)
{
    const qint64 size = file.size() - file.pos();
    if (size <= 0 || file.isSequential())
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    const qint64 read = file.read(bytes.data(), size);
    if (read < 0)
        return {};
    bytes.truncate(read);
    if (read == size) // the file may have grown since its size was taken
        bytes.append(file.readAll());
    return bytes;
}

} // namespace tessaly
