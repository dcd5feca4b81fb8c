// SPDX-License-Identifier: GPL-3.0-or-later
#include "testenvironment.h"

#include <QByteArray>

namespace tessaly {

TestHome::TestHome()
    : m_home(QDir::tempPath() + QStringLiteral("/tessaly-test-home-XXXXXX"))
{
    if (!m_home.isValid())
        qFatal("cannot create a home folder for the test: %s", qPrintable(m_home.errorString()));
    const QByteArray home = QFile::encodeName(m_home.path());
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
}

} // namespace tessaly
