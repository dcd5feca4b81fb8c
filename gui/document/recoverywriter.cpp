// SPDX-License-Identifier: GPL-3.0-or-later
#include "recoverywriter.h"

#include "app/recoverycopies.h"
#include "document/projectdocument.h"
#include "support/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <algorithm>

namespace tessaly {

RecoveryWriter::RecoveryWriter(
    ProjectDocument *document, const QString &userFolder, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_folder(recoveryFolder(userFolder))
{
    // One single-shot timer is restarted by each change, so pending writes never queue up.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryWriter::writeCopy);
    // Changes from code mark the project changed only through the refresh that follows them;
    // the write checks the flag when it runs.
    for (auto signal : { &ProjectDocument::edited, &ProjectDocument::settingsReplaced,
             &ProjectDocument::buttonsReplaced })
        connect(document, signal, this, &RecoveryWriter::scheduleWrite);
    connect(document, &ProjectDocument::userModeChanged, this, &RecoveryWriter::scheduleWrite);
    // The lambda uses only the flag. Saving, opening or closing makes the project unchanged, and
    // the copy is deleted.
    connect(document, &ProjectDocument::projectStateChanged, this, [this](bool changed) {
        if (changed)
            scheduleWrite();
        else
            removeCopy();
    });
}

RecoveryWriter::~RecoveryWriter() = default;

// m_pendingSince marks the first change of a burst. Every later change restarts the timer with the
// smaller of QuietTime and what is left of LongestWait. For example, a change 28000 ms into a
// burst leaves 2000 ms, so the write comes 2000 ms later instead of 3000. Past 30000 ms the value
// is negative and clamps to 0.
void RecoveryWriter::scheduleWrite()
{
    if (!m_pendingSince.isValid())
        m_pendingSince.start();
    const qint64 left = LongestWait.count() - m_pendingSince.elapsed();
    m_timer.start(std::clamp<qint64>(left, 0, QuietTime.count()));
}

// The timer and the burst start are cleared first, so a direct call cancels any write still
// pending. An unchanged project counts as success without writing.
bool RecoveryWriter::writeCopy()
{
    m_timer.stop();
    m_pendingSince.invalidate();
    if (!m_document->projectChanged())
        return true;
    QString error;
    const bool written = claimFile(error)
        && writeFileAtomically(m_file,
            recoveryCopyBytes(
                m_document->settings(), m_document->buttons(), m_document->projectPath()),
            &error);
    if (!written)
        Q_EMIT writeFailed(QStringLiteral("Cannot keep a recovery copy of the unsaved changes "
                                          "in \"%1\": %2")
                               .arg(QDir::toNativeSeparators(m_folder), error));
    return written;
}

bool RecoveryWriter::claimFile(QString &error)
{
    // Once claimed, the same file and lock serve every later write.
    if (!m_file.isEmpty())
        return true;
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("The folder cannot be made");
        return false;
    }
    const QString file = unusedRecoveryFile(m_folder, m_document->projectPath());
    m_lock = lockRecoveryCopy(file);
    // On failure m_file stays empty, so the next write tries to claim a file again.
    if (!m_lock) {
        error = QStringLiteral("\"%1\" cannot be locked").arg(file);
        return false;
    }
    m_file = file;
    return true;
}

void RecoveryWriter::removeCopy()
{
    m_timer.stop();
    m_pendingSince.invalidate();
    if (m_file.isEmpty())
        return;
    // The file is deleted before its lock is released.
    QFile::remove(m_file);
    m_file.clear();
    m_lock.reset();
}

void RecoveryWriter::setUserFolder(const QString &userFolder)
{
    const QString folder = recoveryFolder(userFolder);
    // In a new folder, the old copy is removed and a new one is written there when changes exist.
    // claimFile picks a fresh name, because removeCopy cleared m_file.
    if (folder == m_folder)
        return;
    removeCopy();
    m_folder = folder;
    if (m_document->projectChanged())
        scheduleWrite();
}

void RecoveryWriter::adopt(const QString &file, std::unique_ptr<QLockFile> lock)
{
    // Any copy of this run goes first. Later writes replace the adopted file rather than claiming
    // a new one.
    removeCopy();
    m_file = file;
    m_lock = std::move(lock);
}

} // namespace tessaly
