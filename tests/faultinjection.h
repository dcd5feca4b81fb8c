// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace tessaly {

// Lowers this process's limit on the size of the files it writes and ignores SIGXFSZ, so that
// a write past the limit fails with EFBIG ("File too large") instead of ending the process.
// Both are restored on destruction.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previousLimit {};
    struct sigaction m_previousAction
    {
    };
};

struct ChildRun
{
    int exitCode = -1; // -1 when a signal ended the child
    QString report; // what the child wrote to its standard error
};

// Runs `work` in a forked child under FileSizeLimit(limit) (RLIM_INFINITY for none); the
// result of `work` is the child's exit code. `work` may also replace the child with a program.
ChildRun runInChild(rlim_t limit, const std::function<int()> &work);

// A tmpfs of `bytes` mounted on a temporary folder, unmounted on destruction. Mounting needs
// root; isMounted() says whether it worked.
class SmallTmpfs final
{
public:
    explicit SmallTmpfs(qint64 bytes = 64 * 1024);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Takes the space that is left with one file, so that the next write finds the disk full.
    void fill() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// A read-only bind mount of a folder over itself, taken down on destruction. Mounting needs
// root; isMounted() says whether it worked.
class ReadOnlyBindMount final
{
public:
    explicit ReadOnlyBindMount(const QString &folder);
    ~ReadOnlyBindMount();
    ReadOnlyBindMount(const ReadOnlyBindMount &) = delete;
    ReadOnlyBindMount &operator=(const ReadOnlyBindMount &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Root writes whatever the modes say, so a test that needs a refused write runs that part as
// an ordinary user: "nobody" when the test runs as root, the test's own user otherwise.
// Gives the file or folder to that user (a change only when running as root).
bool giveToOrdinaryUser(const QString &path);
// In a child process: becomes that user; false when that failed.
bool becomeOrdinaryUser();

} // namespace tessaly
