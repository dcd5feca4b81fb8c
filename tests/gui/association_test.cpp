// The window's file association: written into the user's data folder, or an error box naming
// the folder that could not be made.

#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

using AssociationTest = WindowTest;

TEST_F(AssociationTest, RegistersForTheUserOrNamesTheFolderItCannotMake)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(QDir().mkpath(data));
    const QString mime = data + QStringLiteral("/mime");
    QFile(mime).remove();
    QDir(mime).removeRecursively();
    {
        QFile inTheWay(mime);
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    window->registerFileType();
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
        QStringList { QStringLiteral("Cannot create key ") + mime
            + QStringLiteral("/packages, the user account may not have the required rights to "
                             "create registry keys under HKEY_CLASSES_ROOT.") });

    QFile::remove(mime);
    dialogs.clear();
    window->registerFileType();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/applications/tessaly.desktop")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/mime/packages/tessaly.xml")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
