// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, run in a home and from a program folder of its own: what the first run shows
// is there again when the next run starts, after a normal end and after a kill; two copies
// running at once keep each other's choices.

#include "app/appoptions.h"
#include "app/settingsfile.h"
#include "projectfiles/inifile.h"
#include "projectfiles/projectfile.h"
#include "qtprinters.h"
#include "testfiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace tessaly {
namespace {

struct MenuState
{
    ProjectSettings settings;
    ButtonList buttons;
};

// The state as a project file writes it, so a failure names the entries that differ.
QStringList projectLines(const MenuState &state)
{
    IniFile file;
    WriteProjectSettings(file, state.settings);
    WriteButtonList(file, state.buttons, "Data");
    return file.lines();
}

// True once the process catches SIGTERM: from then on the signal closes the window instead of
// killing the program.
bool handlesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        const qulonglong caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
        return caught & (1ULL << (SIGTERM - 1));
    }
    return false;
}

// Polls until the condition holds; false when it did not within the time.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 30000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool placeLink(const QString &file, const QString &target)
{
    return QFile::exists(target)
        || ::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0
        || QFile::copy(file, target);
}

class RestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : { "home", "data", "config", "cache", "runtime" })
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A program folder of the test's own, with the program and the engine module linked in (or
    // copied, across file systems): what the program writes beside itself stays there.
    QString programFolder() const { return m_root.filePath(QStringLiteral("program/")); }
    QString installed(const char *built) const
    {
        const QString program = QString::fromLocal8Bit(built);
        EXPECT_TRUE(QDir().mkpath(programFolder()));
        for (const QString &file : { program, QStringLiteral(TESSALY_ENGINE_MODULE) })
            EXPECT_TRUE(placeLink(file, programFolder() + QFileInfo(file).fileName()));
        return programFolder() + QFileInfo(program).fileName();
    }

    QString userFolder() const { return m_root.filePath(QStringLiteral("data/Orvandel/Tessaly/")); }
    QString settingsPath() const { return userFolder() + QStringLiteral("tessaly.ini"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The decimal point the state is compared with below.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        return environment;
    }

    QString previewPath() const { return userFolder() + QStringLiteral("__testit__.html"); }
    QStringList recoveryCopies() const
    {
        return QDir(userFolder() + QStringLiteral("recovery")).entryList({ "*.tsy" }, QDir::Files);
    }

    // Starts the program, ends it as a desktop session does (SIGTERM) and expects a clean exit.
    void runAndTerminate(const QStringList &arguments)
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(installed(TESSALY_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(5000)) << qPrintable(program.errorString());
        terminate(program);
    }

    // The program with scripted dialogs and these extra variables; what it prints is kept.
    void startScripted(
        QProcess &program, const QStringList &arguments, const char *variable, const QString &value)
    {
        QProcessEnvironment variables = environment();
        variables.insert(QLatin1String(variable), value);
        program.setProcessEnvironment(variables);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(installed(TESSALY_SCRIPTED_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(5000)) << qPrintable(program.errorString());
    }

    // A command for a program started with TESSALY_COMMANDS; returns once it is carried out.
    void command(QProcess &program, const QString &line)
    {
        program.write(line.toUtf8() + '\n');
        while (!program.canReadLine()) {
            ASSERT_TRUE(program.waitForReadyRead(30000)) << "no answer to " << qPrintable(line);
        }
        ASSERT_EQ(program.readLine(), QByteArray("done\n"));
    }

    void terminate(QProcess &program)
    {
        const QDeadlineTimer deadline(15000);
        while (!handlesTermination(program.processId()) && !deadline.hasExpired()) {
            if (program.waitForFinished(10))
                FAIL() << "the program ended before it was asked to";
        }
        program.terminate();
        if (!program.waitForFinished(15000)) {
            program.kill();
            program.waitForFinished();
            FAIL() << "the program did not end on SIGTERM";
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    void kill(QProcess &program)
    {
        program.kill();
        ASSERT_TRUE(program.waitForFinished(15000));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
    }

    MenuState stateOfLastExit() const
    {
        MenuState state;
        ReadPreviousRun(
            SettingsFile(settingsPath()), userFolder(), u'.', state.settings, state.buttons);
        return state;
    }

    QTemporaryDir m_root;
};

TEST_F(RestartTest, NextRunShowsTheProjectOfTheRunBefore)
{
    const QString project = m_root.filePath(QStringLiteral("menu.tsy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_EXAMPLES "/demo.tsy"), project));
    MenuState expected;
    ASSERT_TRUE(ReadProjectFile(project, expected.settings, expected.buttons, userFolder(), u'.'));
    ASSERT_NE(expected.settings, ProjectSettings {}) << "the project must differ from a new one";
    ASSERT_FALSE(expected.buttons.isEmpty());

    ASSERT_NO_FATAL_FAILURE(runAndTerminate({ project }));
    const MenuState first = stateOfLastExit();
    EXPECT_EQ(projectLines(first), projectLines(expected));
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a run in normal mode leaves nothing beside the program";

    // Without the project file the next run can only show what the settings file kept.
    ASSERT_TRUE(QFile::remove(project));
    ASSERT_NO_FATAL_FAILURE(runAndTerminate({}));
    const MenuState second = stateOfLastExit();
    EXPECT_EQ(projectLines(second), projectLines(expected));
}

TEST_F(RestartTest, UnsavedEditKilledWithTheProgramIsRecoveredAtTheNextStart)
{
    const QString project = m_root.filePath(QStringLiteral("menu.tsy"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_EXAMPLES "/demo.tsy"), project));
    const QByteArray caption = "Kept through a crash";

    QProcess first;
    ASSERT_NO_FATAL_FAILURE(
        startScripted(first, { project }, "TESSALY_ADD_BUTTON", QString::fromLatin1(caption)));
    ASSERT_TRUE(waitUntil([&] {
        return !recoveryCopies().isEmpty() && fileBytes(previewPath()).contains(caption);
    })) << "no recovery copy after the edit";
    const QByteArray pageBeforeKill = fileBytes(previewPath());
    ASSERT_NO_FATAL_FAILURE(kill(first));
    EXPECT_EQ(ReadAppOptions(SettingsFile(settingsPath()).ini()).projectName, project)
        << "the project is stored when it is opened";
    // The killed run left its page behind; only the recovery writes it again.
    ASSERT_TRUE(QFile::remove(previewPath()));

    QProcess second;
    ASSERT_NO_FATAL_FAILURE(
        startScripted(second, {}, "TESSALY_BUTTON_ANSWER", QStringLiteral("Recover")));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(previewPath()); })) << "nothing recovered";
    EXPECT_EQ(fileBytes(previewPath()), pageBeforeKill);
    ASSERT_NO_FATAL_FAILURE(terminate(second));
    const QString asked = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_TRUE(asked.contains(QStringLiteral("Recover the unsaved changes of menu.tsy from ")))
        << qPrintable(asked);
    // Recovered work belongs to its project and is not saved yet.
    EXPECT_TRUE(asked.contains(QStringLiteral("Save Changes to Current Project")))
        << qPrintable(asked);
    EXPECT_EQ(ReadAppOptions(SettingsFile(settingsPath()).ini()).projectName, project);
    EXPECT_TRUE(recoveryCopies().isEmpty()) << "a normal exit removes the copy";
}

TEST_F(RestartTest, TwoCopiesRunningAtOnceKeepEachOthersChoices)
{
    QString demo;
    QString submenus;
    for (auto [name, path] : { std::pair { "demo.tsy", &demo }, { "submenus.tsy", &submenus } }) {
        *path = m_root.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_EXAMPLES "/") + QLatin1String(name), *path));
    }
    QProcess a;
    QProcess b;
    ASSERT_NO_FATAL_FAILURE(startScripted(a, {}, "TESSALY_COMMANDS", QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(startScripted(b, {}, "TESSALY_COMMANDS", QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(command(a, QStringLiteral("last-used on")));
    ASSERT_NO_FATAL_FAILURE(command(b, QStringLiteral("class-name navmenu")));
    ASSERT_NO_FATAL_FAILURE(command(b, QStringLiteral("open ") + submenus));
    ASSERT_NO_FATAL_FAILURE(command(a, QStringLiteral("open ") + demo));
    ASSERT_NO_FATAL_FAILURE(terminate(a));
    ASSERT_NO_FATAL_FAILURE(terminate(b));

    const AppOptions options = ReadAppOptions(SettingsFile(settingsPath()).ini());
    EXPECT_TRUE(options.lastUsed) << "A's choice";
    EXPECT_EQ(options.menuClassName, QStringLiteral("navmenu")) << "B's choice";
    EXPECT_EQ(options.projectName, demo) << "the project opened last";
    IniFile recent(IniFile::Encoding::Utf8);
    ASSERT_TRUE(recent.load(userFolder() + QStringLiteral("mru.ini")));
    EXPECT_EQ(recent.value(u"MRU", u"Count"), QStringLiteral("2"));
    EXPECT_EQ(recent.value(u"MRU", u"F0"), demo);
    EXPECT_EQ(recent.value(u"MRU", u"F1"), submenus);
}

} // namespace
} // namespace tessaly
