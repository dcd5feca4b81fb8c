// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>

class QProcess;

namespace tessaly {

// Starts a browser and watches it for a moment without blocking: a browser that cannot be
// started, or that exits with an error at once (Chromium refuses to run as root), is reported
// through failed(). One that keeps running is left alone and outlives the program. The launch
// deletes itself when the watch is over.
class BrowserLaunch final : public QObject
{
    Q_OBJECT

public:
    static constexpr int WatchMs = 2000;

    // `command` is the program and its arguments, given to it as they are, never through a shell.
    explicit BrowserLaunch(const QStringList &command, QObject *parent = nullptr);
    ~BrowserLaunch() override;

    // Starts the program and the watch; connect to the signals before.
    void start();

Q_SIGNALS:
    // Why the browser did not open: the program that could not be started and why, or the
    // program, its exit code and the last line it wrote to its error output.
    void failed(const QString &reason);
    // The watch is over, whatever the outcome; the launch is deleted next.
    void watched();

private:
    void exited(int exitCode, bool crashed);
    // Ends the watch, reporting `failure` unless it is empty.
    void finish(const QString &failure);
    void releaseProcess();
    QString lastErrorLine();

    QString m_program;
    QProcess *m_process;
    QTemporaryFile m_errors;
    QTimer m_watch;
    bool m_finished = false;
};

} // namespace tessaly
