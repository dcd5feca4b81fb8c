// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shippedfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace tessaly;

namespace {

// A build folder holds the guide beside the program; an installed program does not, but its prefix
// has share/tessaly/. The program folder alone decides which shipped-files folder is used.
TEST(ShippedFiles, GuideBesideTheBuiltProgramOrInTheInstalledPrefix)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    // A build folder: the guide beside the program.
    dir.mkpath(QStringLiteral("build/gui/Help"));
    writeBytes(root.filePath(QStringLiteral("build/gui/Help/tessaly.html")), "<html>");
    // An installed prefix: bin/ and share/tessaly/.
    dir.mkpath(QStringLiteral("usr/bin"));
    dir.mkpath(QStringLiteral("usr/share/tessaly/Help"));
    // A lone program: neither.
    dir.mkpath(QStringLiteral("lone"));

    const QString build = root.filePath(QStringLiteral("build/gui/"));
    const QString installed = root.filePath(QStringLiteral("usr/bin/"));
    const QString lone = root.filePath(QStringLiteral("lone"));
    // The guide lies beside the program, so the program's own folder is the shipped-files folder
    // and is returned unchanged, trailing slash included.
    EXPECT_EQ(shippedFilesFolder(build), build);
    EXPECT_EQ(guideFile(build), build + QStringLiteral("Help/tessaly.html"));
    // No guide lies beside bin/, so the sibling share/tessaly/ of the prefix is used; it holds
    // only an empty Help folder here.
    EXPECT_EQ(shippedFilesFolder(installed), root.filePath(QStringLiteral("usr/share/tessaly/")));
    EXPECT_EQ(
        guideFile(installed), root.filePath(QStringLiteral("usr/share/tessaly/Help/tessaly.html")));
    // The folder was given without a trailing slash; the result ends in one either way.
    EXPECT_EQ(shippedFilesFolder(lone), lone + u'/');
}

// Themes are looked up beside the program first and in the shipped-files folder otherwise, even
// where no guide decides it.
TEST(ShippedFiles, ThemesBesideTheProgramElseInTheShippedFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    // A portable copy or a build folder (the command-line program has no guide beside it).
    dir.mkpath(QStringLiteral("portable/themes"));
    dir.mkpath(QStringLiteral("usr/bin"));
    dir.mkpath(QStringLiteral("usr/share/tessaly/themes"));

    // A themes folder beside the program wins, though no guide lies there.
    EXPECT_EQ(themesFolder(root.filePath(QStringLiteral("portable"))),
        root.filePath(QStringLiteral("portable/themes/")));
    // With nothing beside bin/, the themes come from share/tessaly/ of the prefix.
    EXPECT_EQ(themesFolder(root.filePath(QStringLiteral("usr/bin/"))),
        root.filePath(QStringLiteral("usr/share/tessaly/themes/")));
}

} // namespace
