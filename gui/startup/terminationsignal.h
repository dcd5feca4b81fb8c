// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaly {

// SIGTERM, which a desktop session sends its programs when it ends, as a Qt signal. The Unix
// handler only writes a byte to a socket pair; the event loop reads it and emits `received`, so
// the window closes through its normal path and the exit steps store the state. A signal that
// arrives before the event loop runs waits in the socket until it does.
class TerminationSignal final : public QObject
{
    Q_OBJECT

public:
    // One object for the program: it owns the process's SIGTERM handler while it lives.
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

Q_SIGNALS:
    void received();

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tessaly
