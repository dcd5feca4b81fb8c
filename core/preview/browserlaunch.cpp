// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserlaunch.h"

#include <QProcess>

namespace tessaly {

BrowserLaunch::BrowserLaunch(const QStringList &command, QObject *parent)
    : QObject(parent)
    , m_program(command.value(0))
    // No parent: a QProcess kills its program when it is deleted, and the browser must outlive
    // the window. One still running when Tessaly quits is never deleted.
    , m_process(new QProcess)
{
    m_process->setProgram(m_program);
    m_process->setArguments(command.mid(1));
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // A file rather than a pipe: the browser keeps writing there after the watch, when nobody
    // reads any more, and a full pipe would stop it.
    if (m_errors.open())
        m_process->setStandardErrorFile(m_errors.fileName());
    else
        m_process->setStandardErrorFile(QProcess::nullDevice());

    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QStringLiteral("%1 cannot be started: %2")
                       .arg(m_program, m_process->errorString()));
    });
    connect(
        m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
            exited(exitCode, status == QProcess::CrashExit);
        });
    m_watch.setSingleShot(true);
    connect(&m_watch, &QTimer::timeout, this, [this] { finish(QString()); });
}

void BrowserLaunch::start()
{
    m_watch.start(WatchMs);
    m_process->start();
}

BrowserLaunch::~BrowserLaunch() { releaseProcess(); }

void BrowserLaunch::exited(int exitCode, bool crashed)
{
    if (!crashed && exitCode == 0) {
        finish(QString());
        return;
    }
    QString reason = crashed
        ? QStringLiteral("%1 crashed").arg(m_program)
        : QStringLiteral("%1 exited with code %2").arg(m_program).arg(exitCode);
    const QString line = lastErrorLine();
    if (!line.isEmpty())
        reason += QStringLiteral(":\n") + line;
    finish(reason);
}

void BrowserLaunch::finish(const QString &failure)
{
    if (m_finished)
        return;
    // Done before the signals: a message box shown for them runs the event loop.
    m_finished = true;
    m_watch.stop();
    releaseProcess();
    if (!failure.isEmpty())
        Q_EMIT failed(failure);
    Q_EMIT watched();
    deleteLater();
}

void BrowserLaunch::releaseProcess()
{
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() == QProcess::NotRunning)
        m_process->deleteLater();
    else
        // From now on its end only frees the process object.
        connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
    m_process = nullptr;
}

QString BrowserLaunch::lastErrorLine()
{
    m_errors.seek(0);
    const QList<QByteArray> lines = m_errors.readAll().split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QByteArray trimmed = line->trimmed();
        if (!trimmed.isEmpty())
            return QString::fromLocal8Bit(trimmed);
    }
    return QString();
}

} // namespace tessaly
