// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class QLockFile;

namespace tessaly {

class ProjectDocument;

// Keeps a copy of the document's unsaved work in the user folder's recovery folder, so a crash
// loses little: the copy is written once the user pauses, and while changes keep coming at
// least every LongestWait, never on each keystroke. It goes as soon as the work is saved or
// dropped (the project becomes unchanged) and at a normal exit.
class RecoveryWriter final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds QuietTime { 3000 };
    static constexpr std::chrono::milliseconds LongestWait { 30000 };

    RecoveryWriter(ProjectDocument *document, const QString &userFolder, QObject *parent = nullptr);
    ~RecoveryWriter() override;

    // The copy written so far; empty while there is none.
    const QString &copyFile() const { return m_file; }
    bool writePending() const { return m_timer.isActive(); }

    // The copy moves with the user folder.
    void setUserFolder(const QString &userFolder);
    // A copy recovered at start-up becomes this run's copy, with the lock that was taken on it.
    void adopt(const QString &file, std::unique_ptr<QLockFile> lock);

    // Writes the copy now when the project has unsaved changes; false when that failed.
    bool writeCopy();
    // Removes the copy and forgets what was pending: the work was saved or dropped.
    void removeCopy();

Q_SIGNALS:
    // The copy could not be written; the work is only in the window.
    void writeFailed(const QString &message);

private:
    void scheduleWrite();
    bool claimFile(QString &error);

    ProjectDocument *m_document;
    QString m_folder;
    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    QElapsedTimer m_pendingSince;
};

} // namespace tessaly
