// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/pagefile.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace tessaly {
namespace {

// Gives the inode of `file` a second directory entry `name` via POSIX link(); true only when the
// call returns 0, and it fails if `name` already exists.
bool makeHardLink(const QString &file, const QString &name)
{
    return ::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) == 0;
}

// Creates `name` as a symbolic link pointing at `file`; like link(), symlink() fails if `name`
// already exists.
bool makeSymbolicLink(const QString &file, const QString &name)
{
    return ::symlink(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) == 0;
}

class PageFiles : public ::testing::Test
{
protected:
    // The ASSERT stops the test when the temporary folder could not be made; every test then
    // starts from a page holding "old text\n".
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeBytes(m_page, "old text\n");
    }

    QTemporaryDir m_dir;
    // Members are initialised in declaration order, so m_dir already exists when these paths are
    // built from it.
    const QString m_page = m_dir.filePath(QStringLiteral("page.html"));
    const QString m_otherName = m_dir.filePath(QStringLiteral("alias.html"));
};

// Two texts for one file would be written at once by two threads, into one another.
TEST_F(PageFiles, SecondNameOfAStagedFileIsRefused)
{
    // std::function gives the two free functions, makeHardLink and makeSymbolicLink, one field
    // type.
    const struct
    {
        const char *name;
        std::function<bool(const QString &file, const QString &name)> link;
    } cases[] = {
        { "hard link: rewritten in place", makeHardLink },
        { "symbolic link: replaced", makeSymbolicLink },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The alias of the previous case must go, or link() and symlink() would fail on the
        // existing name.
        QFile::remove(m_otherName);
        ASSERT_TRUE(c.link(m_page, m_otherName));
        PageFileBatch batch;
        QString error;
        ASSERT_TRUE(batch.stage(m_page, QByteArray(1000, 'a'), &error)) << error.toStdString();
        // The second name reaches the same file, so staging through it is refused and the error
        // names the path staged first.
        EXPECT_FALSE(batch.stage(m_otherName, "other", &error));
        EXPECT_EQ(error, QStringLiteral("it is staged already as '%1'").arg(m_page));

        // Only the first stage counts, so exactly one outcome comes back, and it succeeds.
        const QList<PageFileBatch::Outcome> outcomes = batch.commit();
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_TRUE(outcomes.front().error.isEmpty()) << outcomes.front().error.toStdString();
        EXPECT_EQ(fileBytes(m_page), QByteArray(1000, 'a'));
        // Two entries, page.html and alias.html: the commit left no temporary file beside them.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
    }
}

// Another program that saves the page between apply's read and its commit keeps its text, and a
// symbolic link put in the page's place does not lead the write elsewhere.
TEST_F(PageFiles, FileReplacedBeforeTheCommitIsLeftAlone)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.html"));
    const QString saved = m_dir.filePath(QStringLiteral("saved.html"));
    const struct
    {
        const char *name;
        // With a hard link the page has a second name that must keep pointing at the same data.
        bool hardLinked; // rewritten in place rather than replaced
        bool symbolicLink; // put in its place, else another file
    } cases[] = {
        { "rewritten in place, another file in its place", true, false },
        { "rewritten in place, a symbolic link in its place", true, true },
        { "replaced, another file in its place", false, false },
        { "replaced, a symbolic link in its place", false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same three files, whatever the previous case did to
        // them.
        for (const QString &file : { m_page, m_otherName, elsewhere })
            QFile::remove(file);
        writeBytes(m_page, "old text\n");
        writeBytes(elsewhere, "elsewhere\n");
        if (c.hardLinked) {
            ASSERT_TRUE(makeHardLink(m_page, m_otherName));
        }
        PageFileBatch batch;
        QString error;
        // Staging reads the page as it is now; the swap below happens between this read and the
        // commit.
        ASSERT_TRUE(batch.stage(m_page, "new text\n", &error)) << error.toStdString();

        // The page is replaced either by a symbolic link to `elsewhere` or by a file renamed over
        // it, as a program replaces a file when it saves.
        if (c.symbolicLink) {
            ASSERT_TRUE(QFile::remove(m_page));
            ASSERT_TRUE(makeSymbolicLink(elsewhere, m_page));
        } else {
            writeBytes(saved, "saved by another program\n");
            ASSERT_EQ(::rename(QFile::encodeName(saved).constData(),
                          QFile::encodeName(m_page).constData()),
                0);
        }
        const QList<PageFileBatch::Outcome> outcomes = batch.commit();
        ASSERT_EQ(outcomes.size(), 1);
        // The commit notices that the path no longer leads to the file it read and refuses to
        // write it.
        EXPECT_EQ(outcomes.front().error,
            QStringLiteral("another file took its place after it was read"));
        // The page path still gives whatever replaced it, and `elsewhere` is unchanged, so the
        // write did not follow the link.
        EXPECT_EQ(fileBytes(m_page), c.symbolicLink ? "elsewhere\n" : "saved by another program\n");
        EXPECT_EQ(fileBytes(elsewhere), "elsewhere\n");
        // page.html and elsewhere.html make 2, plus alias.html when hard-linked makes 3;
        // saved.html is gone because it was renamed onto the page.
        EXPECT_EQ(
            QDir(m_dir.path()).entryList(QDir::Files | QDir::System).size(), c.hardLinked ? 3 : 2)
            << "no temporary file left";
    }
}

} // namespace
} // namespace tessaly
