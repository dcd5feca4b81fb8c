// SPDX-License-Identifier: GPL-3.0-or-later
// The window program as main runs it, with scripted dialogs in place of the real boxes, so a
// test of the whole program can make an edit and answer questions:
// - TESSALY_ADD_BUTTON: a caption typed into the edit group and added as a button once the
//   window is up;
// - TESSALY_BUTTON_ANSWER: the button to press at a question with buttons of its own;
// - TESSALY_COMMANDS: when set, commands are read from standard input, one a line, and each is
//   answered with the line "done" once carried out (see runCommand).
// Every question asked is printed on standard output when the program ends normally.

#include "browserengine/browserengine.h"
#include "mainwindow/appactions.h"
#include "mainwindow/mainwindow.h"
#include "scripteddialogs.h"
#include "startup/runprogram.h"
#include "startup/webenginesetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace tessaly;

namespace {

void addButton(MainWindow &window, const QString &caption)
{
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("EditCaption"));
    QTest::keyClicks(edit, caption);
    QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("EditLink")),
        QStringLiteral("recovered.html"));
    window.findChild<QPushButton *>(QStringLiteral("BtnAdd"))->click();
}

// Opens "Settings ...", lets `fill` set its fields and presses OK, as a user does.
void changeSettings(MainWindow &window, const std::function<void(QDialog &)> &fill)
{
    QTimer::singleShot(0, &window, [fill] {
        auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!form)
            return;
        fill(*form);
        form->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    window.actions()->settings->trigger();
}

// "open PATH": the Open dialog answered with PATH; "last-used on" or "last-used off": the
// settings dialog's "Start with last used Project"; "class-name NAME": its class name.
void runCommand(MainWindow &window, ScriptedDialogs &dialogs, const QString &line)
{
    const QString command = line.section(u' ', 0, 0);
    const QString argument = line.section(u' ', 1);
    if (command == QLatin1String("open")) {
        dialogs.fileAnswers.enqueue({ argument, 1 });
        window.actions()->openProject->trigger();
    } else if (command == QLatin1String("last-used")) {
        changeSettings(window, [on = argument == QLatin1String("on")](QDialog &form) {
            form.findChild<QCheckBox *>(QStringLiteral("cbLastUsedProj"))->setChecked(on);
        });
    } else if (command == QLatin1String("class-name")) {
        changeSettings(window, [argument](QDialog &form) {
            form.findChild<QLineEdit *>(QStringLiteral("edClassName"))->setText(argument);
        });
    }
    std::printf("done\n");
    std::fflush(stdout);
}

void readCommands(MainWindow &window, ScriptedDialogs &dialogs)
{
    auto *input = new QFile(&window);
    // Unbuffered: a line read ahead would wait for the next notice.
    input->open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto *ready = new QSocketNotifier(0, QSocketNotifier::Read, &window);
    QObject::connect(
        ready, &QSocketNotifier::activated, &window, [&window, &dialogs, input, ready] {
            const QByteArray line = input->readLine();
            if (line.isEmpty()) {
                ready->setEnabled(false); // the test closed its end
                return;
            }
            runCommand(window, dialogs, QString::fromUtf8(line).trimmed());
        });
}

} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    addBrowserEngineFolder(QStringLiteral(TESSALY_ENGINE_DIR));
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    const QString answer = qEnvironmentVariable("TESSALY_BUTTON_ANSWER");
    if (!answer.isEmpty())
        dialogs.buttonAnswers.enqueue(answer);
    const QString caption = qEnvironmentVariable("TESSALY_ADD_BUTTON");
    const bool commands = qEnvironmentVariableIsSet("TESSALY_COMMANDS");
    const int result = runProgram(&dialogs, [&](MainWindow &window) {
        if (!caption.isEmpty())
            QTimer::singleShot(0, &window, [&window, caption] { addButton(window, caption); });
        if (commands)
            readCommands(window, dialogs);
    });
    for (const ScriptedDialogs::Message &message : dialogs.messages)
        std::printf("%s\n", qPrintable(message.text));
    return result;
}
