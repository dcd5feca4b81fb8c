// SPDX-License-Identifier: GPL-3.0-or-later
#include "browserengine/browserengine.h"
#include "startup/webenginesetup.h"
#include "testenvironment.h"
#include "widgets/accessibility.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The window tests need an application object that lives for the whole run.
int main(int argc, char *argv[])
{
    const tessaly::TestHome home;
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen unless a runner chose a platform (the browser tests need a display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tessaly::prepareWebEngine();
    tessaly::addBrowserEngineFolder(QStringLiteral(TESSALY_ENGINE_DIR));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // As the program does: before any control exists.
    tessaly::installAccessibleComboBoxes();
    return RUN_ALL_TESTS();
}
