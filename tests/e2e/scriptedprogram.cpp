// SPDX-License-Identifier: GPL-3.0-or-later
// The window program as main runs it, with scripted dialogs in place of the real boxes, so a
// test of the whole program can make an edit and answer questions:
// - TESSALY_ADD_BUTTON: a caption typed into the edit group and added as a button once the
//   window is up;
// - TESSALY_BUTTON_ANSWER: the button to press at a question with buttons of its own.
// Every question asked is printed on standard output when the program ends normally.

#include "browserengine/browserengine.h"
#include "mainwindow/mainwindow.h"
#include "scripteddialogs.h"
#include "startup/runprogram.h"
#include "startup/webenginesetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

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
    const int result = runProgram(&dialogs, [&caption](MainWindow &window) {
        if (!caption.isEmpty())
            QTimer::singleShot(0, &window, [&window, caption] { addButton(window, caption); });
    });
    for (const ScriptedDialogs::Message &message : dialogs.messages)
        std::printf("%s\n", qPrintable(message.text));
    return result;
}
