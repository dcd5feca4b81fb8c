// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagefile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// Linux gives up after this many links in one path; so do we.
constexpr int MaxSymbolicLinks = 40;

constexpr qsizetype PlacingThreads = 4;

QString errnoText(int code = errno) { return qt_error_string(code); }

bool failWith(QString &error, const QString &reason)
{
    error = reason;
    return false;
}

bool failWithErrno(QString &error) { return failWith(error, errnoText()); }

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".")
        : slash == 0 ? QByteArrayLiteral("/")
                     : path.first(slash);
}

// The file a path names once symbolic links are followed, or, for a link to a file that does not
// exist yet, the path that file will have. Nothing (errno set) for a loop or an unreadable link.
std::optional<QByteArray> followLinks(QByteArray path)
{
    for (int hops = 0; hops < MaxSymbolicLinks; ++hops) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        if (length < 0 && (errno == EINVAL || errno == ENOENT))
            return path; // not a link, or nothing there yet
        if (length < 0)
            return std::nullopt;
        if (std::size_t(length) == sizeof buffer) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        const QByteArray link(buffer, length);
        path = link.startsWith('/') || !path.contains('/')
            ? link
            : path.first(path.lastIndexOf('/') + 1) + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Root may write any file, so the mode's write bits decide for it as they do for its owner: a
// page someone made read-only is left alone.
bool mayWrite(const QByteArray &target, const struct stat &old, QString &error)
{
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return failWithErrno(error);
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return failWith(error, errnoText(EACCES));
    return true;
}

// Writes all of `bytes` from the start of the file. A write that makes no progress fails too.
bool writeAll(int descriptor, QByteArrayView bytes, QString &error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written
            = ::pwrite(descriptor, bytes.data() + done, std::size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failWithErrno(error);
        if (written == 0)
            return failWith(error, QStringLiteral("short write"));
        done += written;
    }
    return true;
}

// The size the system reports, so that no write that went missing goes unnoticed.
bool holdsAll(int descriptor, QByteArrayView bytes, QString &error)
{
    struct stat written;
    if (::fstat(descriptor, &written) != 0)
        return failWithErrno(error);
    if (written.st_size != bytes.size())
        return failWith(error,
            QStringLiteral("short write: %1 of %2 bytes").arg(written.st_size).arg(bytes.size()));
    return true;
}

bool closeChecked(int descriptor, bool ok, QString &error)
{
    if (::close(descriptor) != 0 && ok)
        return failWithErrno(error);
    return ok;
}

// A new file beside `target`, named after it, created with `mode` as the umask leaves it.
int createBeside(const QByteArray &target, mode_t mode, QByteArray &temporary)
{
    static constexpr char Letters[]
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        const int descriptor
            = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The replaced file's owner and group where the system allows it (only root may give a file to
// another user), then its mode, which a change of owner may have cut.
bool keepOwnerAndMode(int descriptor, const struct stat &old, QString &error)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), old.st_gid);
    if (::fchmod(descriptor, old.st_mode & 07777) != 0)
        return failWithErrno(error);
    return true;
}

bool succeeded(int result, QString &error) { return result == 0 || failWithErrno(error); }

// Reserves the space the new text needs beyond the old one, so that a full disk refuses it
// before any byte of the old text changes.
bool reserveSpace(int descriptor, qsizetype size, QString &error)
{
    struct stat old;
    if (::fstat(descriptor, &old) != 0)
        return failWithErrno(error);
    return size <= old.st_size
        || succeeded(::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, size), error);
}

const QString ReplacedFile = QStringLiteral("another file took its place after it was read");

// Whether a file looked at now (`statResult` and `now` of a stat call) is the one that was read.
// A symbolic link made in its place may have been given its freed number.
bool isFileRead(int statResult, const struct stat &now, const FileId &file, QString &error)
{
    if (statResult != 0)
        return failWithErrno(error);
    return (S_ISREG(now.st_mode) && fileIdOf(now) == file) || failWith(error, ReplacedFile);
}

// The file is opened by its path again: a symbolic link or another file in its place is left.
bool rewriteInPlace(
    const QByteArray &target, const FileId &file, QByteArrayView bytes, QString &error)
{
    const int descriptor = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0 && errno == ELOOP)
        return failWith(error, ReplacedFile);
    if (descriptor < 0)
        return failWithErrno(error);
    struct stat now;
    const bool ok = isFileRead(::fstat(descriptor, &now), now, file, error)
        && reserveSpace(descriptor, bytes.size(), error) && writeAll(descriptor, bytes, error)
        && succeeded(::ftruncate(descriptor, bytes.size()), error)
        && succeeded(::fdatasync(descriptor), error) && holdsAll(descriptor, bytes, error);
    return closeChecked(descriptor, ok, error);
}

// A write beyond the file size limit fails part way; checked first, a file rewritten in place is
// refused whole instead.
bool withinFileSizeLimit(QByteArrayView bytes, QString &error)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && rlim_t(bytes.size()) > limit.rlim_cur)
        return failWith(error, errnoText(EFBIG));
    return true;
}

bool flushFile(const QByteArray &file, QString &error)
{
    const int descriptor = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return failWithErrno(error);
    return closeChecked(descriptor, succeeded(::fdatasync(descriptor), error), error);
}

// Flushes the files written to one file system, one by one where it cannot be flushed whole.
bool flushFileSystem(int folder, const QList<QByteArray> &files, QString &error)
{
    if (::syncfs(folder) == 0)
        return true;
    if (errno != ENOSYS)
        return failWithErrno(error);
    return std::all_of(
        files.begin(), files.end(), [&](const QByteArray &file) { return flushFile(file, error); });
}

} // namespace

std::optional<QByteArray> readFileBytes(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

PageFileBatch::~PageFileBatch() { discard(); }

bool PageFileBatch::stage(const QString &path, QByteArrayView bytes, QString *error)
{
    QString reason;
    const bool staged = [&] {
        const std::optional<QByteArray> target = followLinks(QFile::encodeName(path));
        if (!target)
            return failWithErrno(reason);
        Entry entry { path, *target, {}, {}, 0, std::nullopt };
        struct stat old;
        if (::stat(target->constData(), &old) != 0) {
            if (errno != ENOENT)
                return failWithErrno(reason);
            return !isStaged(*target, std::nullopt, reason)
                && stageTemporary(entry, nullptr, bytes, reason);
        }
        entry.file = fileIdOf(old);
        if (isStaged(*target, entry.file, reason))
            return false;
        if (!S_ISREG(old.st_mode))
            return failWith(reason, QStringLiteral("not a regular file"));
        if (!mayWrite(*target, old, reason))
            return false;
        if (old.st_nlink == 1)
            return stageTemporary(entry, &old, bytes, reason);
        if (!withinFileSizeLimit(bytes, reason))
            return false;
        entry.inPlaceBytes = bytes.toByteArray();
        m_entries.append(entry);
        return true;
    }();
    if (!staged && error)
        *error = reason;
    return staged;
}

// Two texts for one file would be written by two threads at once.
bool PageFileBatch::isStaged(
    const QByteArray &target, const std::optional<FileId> &file, QString &error) const
{
    const auto staged = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const Entry &entry) { return entry.target == target || (file && entry.file == file); });
    if (staged == m_entries.end())
        return false;
    error = QStringLiteral("it is staged already as '%1'").arg(staged->path);
    return true;
}

bool PageFileBatch::stageTemporary(
    Entry &entry, const struct stat *old, QByteArrayView bytes, QString &error)
{
    if (!openFileSystem(folderOf(entry.target), entry.device, error))
        return false;
    const int descriptor
        = createBeside(entry.target, old ? S_IRUSR | S_IWUSR : 0666, entry.temporary);
    if (descriptor < 0)
        return failWithErrno(error);
    bool ok = writeAll(descriptor, bytes, error) && holdsAll(descriptor, bytes, error);
    ok = ok && (!old || keepOwnerAndMode(descriptor, *old, error));
    if (!closeChecked(descriptor, ok, error)) {
        ::unlink(entry.temporary.constData());
        return false;
    }
    m_entries.append(entry);
    return true;
}

// The folder is opened before the first file is written there: the flush reports the write
// errors of its file system from the moment the folder was opened on.
bool PageFileBatch::openFileSystem(const QByteArray &folder, dev_t &device, QString &error)
{
    struct stat info;
    if (::stat(folder.constData(), &info) != 0)
        return failWithErrno(error);
    device = info.st_dev;
    if (m_fileSystems.contains(device))
        return true;
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return failWithErrno(error);
    m_fileSystems.insert(device, descriptor);
    return true;
}

QString PageFileBatch::makeDurable()
{
    QString error;
    for (auto it = m_fileSystems.cbegin(); it != m_fileSystems.cend(); ++it) {
        QList<QByteArray> files;
        for (const Entry &entry : std::as_const(m_entries)) {
            if (!entry.temporary.isEmpty() && entry.device == it.key())
                files.append(entry.temporary);
        }
        if (!flushFileSystem(it.value(), files, error))
            return error;
    }
    return error;
}

QList<PageFileBatch::Outcome> PageFileBatch::commit()
{
    const QString durableError = makeDurable();
    QList<QString> errors(m_entries.size(), durableError);
    if (durableError.isEmpty())
        putAllInPlace(errors);
    QList<Outcome> outcomes;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        outcomes.append({ m_entries.at(i).path, errors.at(i) });
    discard();
    return outcomes;
}

// A rename frees the blocks of the file it replaces, which on a disk file system waits for the
// disk (about 3 ms a page on an ext4 disk); renames in a few threads wait together, five times
// faster on a site of thousands of pages.
void PageFileBatch::putAllInPlace(QList<QString> &errors)
{
    Entry *entries = m_entries.data();
    QString *entryErrors = errors.data();
    std::atomic<qsizetype> next = 0;
    const auto work = [&] {
        for (qsizetype i = next++; i < m_entries.size(); i = next++)
            putInPlace(entries[i], entryErrors[i]);
    };
    const qsizetype threadCount = std::min<qsizetype>(PlacingThreads, m_entries.size());
    std::vector<std::jthread> threads;
    for (qsizetype i = 1; i < threadCount; ++i)
        threads.emplace_back(work);
    work();
}

bool PageFileBatch::putInPlace(Entry &entry, QString &error)
{
    if (entry.temporary.isEmpty())
        return rewriteInPlace(entry.target, *entry.file, entry.inPlaceBytes, error);
    // A file saved meanwhile by another program is left, not replaced by a text made of the old.
    struct stat now;
    if (entry.file && !isFileRead(::lstat(entry.target.constData(), &now), now, *entry.file, error))
        return false;
    if (::rename(entry.temporary.constData(), entry.target.constData()) != 0)
        return failWithErrno(error);
    entry.temporary.clear();
    return true;
}

void PageFileBatch::discard()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        if (!entry.temporary.isEmpty())
            ::unlink(entry.temporary.constData());
    }
    m_entries.clear();
    for (const int descriptor : std::as_const(m_fileSystems))
        ::close(descriptor);
    m_fileSystems.clear();
}

} // namespace tessaly
