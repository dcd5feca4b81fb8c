// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// folderPart keeps everything up to the last '/' or '\', either kind, and fileNamePart is what
// follows. FileNameWithoutExt drops only the last dot and what follows it in the file name, so
// "app.d" in a folder is ignored and ".profile" leaves nothing.
TEST(Paths, FileNameParts)
{
    const struct
    {
        const char *name;
        QString path, folder, fileName, withoutExt;
    } cases[] = {
        { "Windows path, only the last extension", "C:\\b\\a.exe.exe", "C:\\b\\", "a.exe.exe",
            "a.exe" },
        { "several dots", "C:\\b\\my.exe.old.exe", "C:\\b\\", "my.exe.old.exe", "my.exe.old" },
        { "no extension", "C:\\b\\readme", "C:\\b\\", "readme", "readme" },
        { "Linux path", "/usr/bin/firefox-esr", "/usr/bin/", "firefox-esr", "firefox-esr" },
        { "dot in a folder name only", "/opt/app.d/chromium", "/opt/app.d/", "chromium",
            "chromium" },
        { "mixed delimiters", "/home/u\\x.y/z.sh", "/home/u\\x.y/", "z.sh", "z" },
        { "hidden file", "/home/u/.profile", "/home/u/", ".profile", "" },
        { "no delimiter", "menu.tsy", "", "menu.tsy", "menu" },
        { "folder only", "/web/", "/web/", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folderPart(c.path), c.folder);
        EXPECT_EQ(fileNamePart(c.path), c.fileName);
        EXPECT_EQ(FileNameWithoutExt(c.path), c.withoutExt);
    }
}

// StripTrailingDelimiters removes every trailing '/' or '\', so "/" becomes empty.
// WithTrailingSlash ends the path in exactly one '/' whatever ran there before, keeping "/" and
// leaving empty input empty.
TEST(Paths, TrailingDelimiters)
{
    const struct
    {
        const char *name;
        QString path, stripped, withOne;
    } cases[] = {
        { "doubled backslash", "C:\\dir\\\\", "C:\\dir", "C:\\dir/" },
        { "no delimiter", "C:\\dir", "C:\\dir", "C:\\dir/" },
        { "Linux folder", "/home/u/", "/home/u", "/home/u/" },
        { "mixed delimiters", "/home/u/\\/", "/home/u", "/home/u/" },
        { "root stays root", "/", "", "/" },
        { "empty", "", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripTrailingDelimiters(c.path), c.stripped);
        EXPECT_EQ(WithTrailingSlash(c.path), c.withOne);
    }
}

TEST(Paths, CopyFileOverwrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ASSERT_TRUE inside this lambda returning void only ends the lambda, not the test.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto read = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened gives "<missing>", so it cannot pass for empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray content(3 << 20, 'c'); // more than one chunk
    write(QStringLiteral("source"), content);
    write(QStringLiteral("target"), "old");

    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("target")));
    EXPECT_EQ(read("target"), content);
    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("new")));
    EXPECT_EQ(read("new"), content);
    // Copying a file onto itself must succeed and keep the content whole.
    EXPECT_TRUE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("source")));
    EXPECT_EQ(read("source"), content);

    // The target is reset because the first copy replaced it, so the failed copies below can be
    // shown to leave "old".
    write(QStringLiteral("target"), "old");
    QString reason;
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("missing"), dir.filePath("target"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("folder"), dir.filePath("target")));
    EXPECT_EQ(read("target"), "old");
    reason.clear();
    // Missing folders on the target's path are not created: the copy fails and says why.
    EXPECT_FALSE(
        CopyFileOverwrite(dir.filePath("source"), dir.filePath("no/such/folder/t"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A folder as the target fails too.
    EXPECT_FALSE(CopyFileOverwrite(dir.filePath("source"), dir.filePath("folder")));
}

} // namespace
} // namespace tessaly
