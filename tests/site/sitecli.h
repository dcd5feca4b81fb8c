// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "testfiles.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tessaly {

inline const QString Examples = QStringLiteral(TESSALY_EXAMPLES);
inline const QString DemoProject = Examples + QStringLiteral("/demo.tsy");

struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How the program is started besides its arguments.
struct CliSetting
{
    QString folder; // the working folder
    QStringList environment; // "NAME=value" entries added to the test's own
    std::function<void()> inChild; // runs in the child before the program starts
};

inline CliResult runCli(const QStringList &arguments, const CliSetting &setting = {})
{
    QProcess process;
    process.setWorkingDirectory(setting.folder);
    if (!setting.environment.isEmpty())
        process.setEnvironment(QProcess::systemEnvironment() + setting.environment);
    if (setting.inChild)
        process.setChildProcessModifier(setting.inChild);
    process.start(QStringLiteral(TESSALY_CLI), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError() };
}

// Each file's bytes and modification time, by path relative to the folder.
inline QMap<QString, std::pair<QByteArray, QDateTime>> snapshot(const QString &folder)
{
    QMap<QString, std::pair<QByteArray, QDateTime>> files;
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path),
            { fileBytes(path), QFileInfo(path).lastModified() });
    }
    return files;
}

// Copies the example site to `folder`.
inline void copyExampleSite(const QString &folder)
{
    const QDir source(Examples + QStringLiteral("/site"));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + u'/' + source.relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_TRUE(QFile::copy(from, to));
    }
}

} // namespace tessaly
