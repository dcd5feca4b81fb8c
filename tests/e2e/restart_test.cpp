// The real program, run twice in a home of its own: what the first run shows is there again
// when the next run starts.

#include "app/appoptions.h"
#include "app/settingsfile.h"
#include "projectfiles/projectfile.h"
#include "qtprinters.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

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

    // Starts the program, ends it as a desktop session does (SIGTERM) and expects a clean exit.
    void runAndTerminate(const QStringList &arguments)
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(TESSALY_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted(5000)) << qPrintable(program.errorString());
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

    // Without the project file the next run can only show what the settings file kept.
    ASSERT_TRUE(QFile::remove(project));
    ASSERT_NO_FATAL_FAILURE(runAndTerminate({}));
    const MenuState second = stateOfLastExit();
    EXPECT_EQ(projectLines(second), projectLines(expected));
}

} // namespace
} // namespace tessaly
