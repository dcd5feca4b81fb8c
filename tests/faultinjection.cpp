// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultinjection.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    // The old action is kept so the destructor can put it back.
    sigaction(SIGXFSZ, &ignore, &m_previousAction);
    getrlimit(RLIMIT_FSIZE, &m_previousLimit);
    // Only the soft limit, which may be raised again afterwards.
    const rlimit limit { bytes, m_previousLimit.rlim_max };
    // Lowering only the soft limit keeps the hard limit unchanged, so the destructor can raise the
    // soft limit back to its old value.
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit is restored before the signal action. A write between the two steps cannot then
    // raise SIGXFSZ while the old action, which may end the process, is already back in place.
    setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

ChildRun runInChild(rlim_t limit, const std::function<int()> &work)
{
    int pipeEnds[2];
    // When the pipe fails, a default ChildRun is returned: exit code -1 and an empty report.
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The child's standard error goes into the pipe, which the parent reads as the report.
        dup2(pipeEnds[1], STDERR_FILENO);
        const rlimit noCore { 0, 0 };
        // A zero core limit means a child that crashes leaves no core file behind.
        setrlimit(RLIMIT_CORE, &noCore);
        // The limit is set only in the child, so the test process keeps its own limit.
        const FileSizeLimit fileSize(limit);
        // The child ends with _exit, so no atexit handlers or static destructors copied from the
        // parent run in it.
        _exit(work());
    }
    // The parent closes its write end. Otherwise readAll would never see end of file, because the
    // pipe would still have a writer.
    close(pipeEnds[1]);
    QFile report;
    report.open(pipeEnds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    ChildRun run;
    // The pipe is read to end of file before waitpid. A child that fills the pipe buffer would
    // otherwise block while the parent waits for it to end.
    run.report = QString::fromLocal8Bit(report.readAll());
    report.close();
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

SmallTmpfs::SmallTmpfs(qint64 bytes)
{
    // With the default of 64 * 1024 bytes the options read "size=65536".
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // When not running as root, or when the temporary folder is invalid, no mount is tried and
    // isMounted() stays false.
    m_mounted = geteuid() == 0 && m_dir.isValid()
        && mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
               options.constData())
            == 0;
}

SmallTmpfs::~SmallTmpfs()
{
    // A detached unmount also succeeds while a file in the tmpfs is still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallTmpfs::fill() const
{
    const int fd = open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
        O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray block(4096, 'x');
    // Whole blocks are written until a write returns 0 or fails, as it does when the tmpfs is
    // full.
    while (write(fd, block.constData(), block.size()) > 0) { }
    // Single bytes take the rest of a block that was written in part.
    while (write(fd, "x", 1) > 0) { }
    close(fd);
}

ReadOnlyBindMount::ReadOnlyBindMount(const QString &folder)
    : m_folder(QFile::encodeName(folder))
{
    const char *path = m_folder.constData();
    // When not root, or when the bind mount fails, the object stays unmounted and the destructor
    // does nothing.
    if (geteuid() != 0 || mount(path, path, nullptr, MS_BIND, nullptr) != 0)
        return;
    // A bind mount takes its own flags only when mounted again.
    m_mounted = mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (!m_mounted)
        umount2(path, MNT_DETACH);
}

ReadOnlyBindMount::~ReadOnlyBindMount()
{
    if (m_mounted)
        umount2(m_folder.constData(), MNT_DETACH);
}

namespace {

// These are the ids that giveToOrdinaryUser hands files to and that becomeOrdinaryUser switches to
// when running as root.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

} // namespace

bool giveToOrdinaryUser(const QString &path)
{
    // When not root, the file already belongs to the test's own user, so nothing is changed and
    // the result is true.
    return geteuid() != 0 || chown(QFile::encodeName(path).constData(), Nobody, NoGroup) == 0;
}

bool becomeOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    // The group first: once the user is another, the group can no longer be changed.
    return setgroups(0, nullptr) == 0 && setgid(NoGroup) == 0 && setuid(Nobody) == 0;
}

} // namespace tessaly
