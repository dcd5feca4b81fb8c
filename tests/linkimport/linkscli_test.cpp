// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimport/htmlparser.h"
#include "linkimport/linkextractor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Result of one run of the command-line tool: the exit code, or -1 when the process crashed or was
// killed, and the raw bytes it wrote to standard output and standard error.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the executable named by TESSALY_CLI with "links" put before the given arguments and waits
// up to 60 seconds; a timeout is recorded as a failure, but the output captured so far is still
// returned.
CliRun runLinks(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TESSALY_CLI), QStringList { u"links"_s } + arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError() };
}

class LinksCommand : public ::testing::Test
{
protected:
    // Writes the bytes under the temporary directory and returns the full path; the QFile is
    // closed when it leaves scope, so the data is flushed before the child process reads it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Removed with everything in it when the fixture is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir m_dir;
};

// Each line is "address";"text" with the quotes written out, and an image with no following text
// gets "[no text]".
TEST_F(LinksCommand, printsTheLinesOfAPageEachEndedByALineFeed)
{
    struct Case
    {
        const char *name;
        QByteArray page;
        QByteArray out;
    };
    // In the second case the byte 0xE9 is not valid UTF-8, so the page is read as Windows-1252;
    // both that byte and "&eacute;" come out as the UTF-8 pair C3 A9. In the third case a bare
    // address in text is not a link, and "x.html" is left out because it is relative.
    const Case cases[] = {
        { "two links in document order",
            "<a href=\"http://one.org/\">One</a>\r\n<img src='https://two.org/i.png'>",
            "\"http://one.org/\";\"One\"\n\"https://two.org/i.png\";\"[no text]\"\n" },
        { "Windows-1252 page printed as UTF-8",
            "<a href=http://x.org/caf&eacute;\xE9>caf\xE9 &amp; bar</a>",
            "\"http://x.org/caf\xC3\xA9\xC3\xA9\";\"caf\xC3\xA9 & bar\"\n" },
        { "a page without links prints nothing", "<p>https://x.org/</p><a href=x.html>x</a>", "" },
        { "an empty page is readable", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes page.html again, and WriteOnly truncates it, so no case sees an
        // earlier page.
        const CliRun run = runLinks({ write(u"page.html"_s, c.page) });
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(run.err.isEmpty());
    }
}

// The lines the "Parse HTML File" tab shows for a real page, as UTF-8, each ended by a line feed.
TEST_F(LinksCommand, printsTheLinesTheTabShowsForARealPage)
{
    QFile stored(QStringLiteral(TESSALY_TEST_DATA "/rust-reference-print.html.qz"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The stored page is in the qCompress format, so qUncompress restores the HTML bytes.
    const QByteArray page = qUncompress(stored.readAll());
    // The expected output is computed in-process by the same library calls; the tool has to print
    // exactly these lines, joined by line feeds and with a final one.
    const QStringList lines = tessaly::ExtractLinks(tessaly::HtmlDocumentText(page));
    // Guards against a trivially passing comparison if the data file turned out empty or
    // unreadable.
    ASSERT_GT(lines.size(), 1000);
    const CliRun run = runLinks({ write(u"real.html"_s, page) });
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, (lines.join(u'\n') + u'\n').toUtf8());
}

TEST_F(LinksCommand, takesRelativeAddressesWhenAsked)
{
    const QString page = write(u"page.html"_s,
        "<a href=\"docs/a.html\">A</a> <a href=\"#top\">Top</a> <a href=http://x.org/>X</a>");
    // With --relative, "docs/a.html" is taken but the fragment "#top" is still skipped; without
    // the flag only the absolute address is printed.
    const CliRun relative = runLinks({ u"--relative"_s, page });
    EXPECT_EQ(relative.exitCode, 0) << relative.err.constData();
    EXPECT_EQ(relative.out, "\"docs/a.html\";\"A\"\n\"http://x.org/\";\"X\"\n");
    EXPECT_EQ(runLinks({ page }).out, "\"http://x.org/\";\"X\"\n");
}

TEST_F(LinksCommand, failsWithNothingOnStandardOutputForAFileItCannotRead)
{
    const QString locked = write(u"locked.html"_s, "<a href=http://x.org/>x</a>");
    // Only the write permission is left for the owner, so a normal user cannot open the file for
    // reading.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // A process that can read the file anyway, for example one running with administrator rights,
    // makes the no-permission case meaningless; it is skipped below.
    const bool canReadAnyFile = QFile(locked).open(QIODevice::ReadOnly);
    struct Case
    {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        { "missing", m_dir.filePath(u"missing.html"_s) },
        { "a folder", m_dir.path() },
        { "no permission", locked },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == locked && canReadAnyFile)
            continue; // running with permission to read any file
        const CliRun run = runLinks({ c.path });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        // The message has to name the path in the local 8-bit encoding that QFile::encodeName
        // gives.
        EXPECT_TRUE(run.err.contains(QFile::encodeName(c.path))) << run.err.constData();
    }
}

TEST_F(LinksCommand, reportsUsageErrorsWithExitCode2)
{
    const QString page = write(u"page.html"_s, "<a href=http://x.org/>x</a>");
    // No file, two files, and an unknown option are all usage errors.
    const QStringList cases[] = { {}, { page, page }, { u"--unknown"_s, page } };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CliRun run = runLinks(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    // Help is not an error: it exits with 0 and writes its text to standard output, not standard
    // error.
    const CliRun help = runLinks({ u"--help"_s });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("links")) << help.out.constData();
}

} // namespace
