// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <memory>
#include <string>

namespace tessaly {

// Switches the C library's numeric locale, as QCoreApplication does from the environment, for
// the life of the object. A locale that is not installed is built with localedef into a
// temporary folder (scripts/install-deps.sh installs the ones the tests use, which is faster).
class ScopedNumericLocale final
{
public:
    // `name` as "de_DE.UTF-8": the part before the dot names the locale's source.
    explicit ScopedNumericLocale(const char *name)
        : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
        if (!m_active)
            m_active = buildAndSwitch(QString::fromLatin1(name));
    }

    ~ScopedNumericLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        if (m_built)
            qunsetenv("LOCPATH");
    }

    ScopedNumericLocale(const ScopedNumericLocale &) = delete;
    ScopedNumericLocale &operator=(const ScopedNumericLocale &) = delete;

    bool isActive() const { return m_active; }

private:
    bool buildAndSwitch(const QString &name)
    {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        m_folder = std::make_unique<QTemporaryDir>();
        if (localedef.isEmpty() || !m_folder->isValid())
            return false;
        const QString source = name.section(u'.', 0, 0);
        QProcess::execute(localedef,
            { QStringLiteral("-i"), source, QStringLiteral("-f"), QStringLiteral("UTF-8"),
                m_folder->filePath(name) });
        qputenv("LOCPATH", QFile::encodeName(m_folder->path()));
        m_built = true;
        return std::setlocale(LC_NUMERIC, name.toLatin1().constData()) != nullptr;
    }

    std::string m_previous;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_active = false;
    bool m_built = false;
};

} // namespace tessaly
