// SPDX-License-Identifier: GPL-3.0-or-later
// The list of installed browsers that "Detect" shows.
#include "dialogs/detectbrowsersdialog.h"

#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Mended: a browser's picture smaller than the list's icons was drawn smaller than the others.
TEST(DetectBrowsersDialogTest, everyIconIsDrawnAtTheListsIconSize)
{
    QTemporaryDir dir;
    QList<DetectedBrowser> browsers;
    for (const int side : { 16, 24, 48 }) {
        QPixmap picture(side, side);
        picture.fill(Qt::blue);
        const QString path = dir.filePath(QStringLiteral("icon%1.png").arg(side));
        ASSERT_TRUE(picture.save(path));
        browsers.append({ QStringLiteral("Browser %1").arg(side), path,
            QStringLiteral("/usr/share/applications/browser%1.desktop").arg(side),
            QStringLiteral("/usr/bin/browser%1 %u").arg(side) });
    }
    DetectBrowsersDialog dialog(browsers);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("LVDetected"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(list->item(row)->text().toStdString());
        const QPixmap drawn = list->item(row)->icon().pixmap(list->iconSize());
        EXPECT_EQ(drawn.deviceIndependentSize().toSize(), list->iconSize());
    }
}

} // namespace
} // namespace tessaly
