// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminationsignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaly {

namespace {

// The handler may touch nothing but these descriptors: [0] is written there, [1] read by Qt.
int signalSockets[2] = { -1, -1 };

void onTermination(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, sizeof byte);
    errno = savedErrno;
}

void setTerminationHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

TerminationSignal::TerminationSignal(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        // Without the pair SIGTERM keeps its default: the program ends without its exit steps.
        std::perror("tessaly: no handler for SIGTERM");
        return;
    }
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::readPending);
    setTerminationHandler(onTermination);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    setTerminationHandler(SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void TerminationSignal::readPending()
{
    char byte = 0;
    if (::read(signalSockets[1], &byte, sizeof byte) == sizeof byte)
        Q_EMIT received();
}

} // namespace tessaly
