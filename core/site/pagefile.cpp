#include "pagefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// A new page gets the mode an editor would give it, not the temporary file's private one.
constexpr mode_t NewPageMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

bool failWith(QString *error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool writeAll(int descriptor, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

// Plain system calls: on a site of thousands of pages the extra checks and the unnamed temporary
// file of QTemporaryFile cost about a tenth of the time the update takes.
bool replacePageFile(const QString &path, QByteArrayView bytes, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + QByteArrayLiteral(".XXXXXX");
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return failWith(error);
    struct stat old;
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? old.st_mode & 07777 : NewPageMode;
    const bool written = writeAll(descriptor, bytes) && ::fchmod(descriptor, mode) == 0;
    const int savedErrno = errno;
    if (::close(descriptor) != 0 || !written
        || std::rename(temporary.constData(), target.constData()) != 0) {
        const int reason = written ? errno : savedErrno;
        ::unlink(temporary.constData());
        errno = reason;
        return failWith(error);
    }
    return true;
}

} // namespace tessaly
