// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/pagegenerator.h"
#include "faultinjection.h"
#include "projectfiles/projectfile.h"
#include "support/textcodec.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tessaly {
namespace {

// The Windows project fixture that most tests read. Other tests show that its captions are stored
// as UTF-16 and that its button width is written with a comma (12,50).
const QString WindowsProject = QStringLiteral(TESSALY_PROJECT_DATA "/windows-comma.tsy");

// run fills all three fields. Standard output and standard error are kept as raw bytes, so tests
// can check exact line endings and byte-order marks.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class CliTest : public ::testing::Test
{
protected:
    // In test mode, QStandardPaths sends this process's standard locations to test folders. The
    // temporary folder must exist, because every run and every path() call builds on it.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
    }

    // Starts the built CLI with a copy of the system environment that is changed only as below,
    // waits for it to end, and returns the exit code with both streams. The locale defaults to
    // "C", so a test gets the point separator unless it passes another locale.
    Result run(const QStringList &arguments, const QString &locale = QStringLiteral("C"))
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Keep the program away from the real user folder and fix the locale.
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        // Points the data location into a "data" subfolder of the temporary folder. That subfolder
        // is not created here.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        // LC_ALL overrides every other locale variable, so the second argument of run alone
        // decides the machine's decimal separator.
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TESSALY_CLI), arguments);
        // Waits at most 30000 ms. A hang is recorded as a failure, but the test goes on with
        // whatever output could be read.
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return { process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError() };
    }

    // Only builds a name inside the temporary folder; no file is created.
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // The views point at the u"" literals given by the callers, which have static storage, so they
    // outlive writeProject.
    struct Entry
    {
        QStringView section, key, value;
    };
    // A project file written by hand, as a user or another program might write one.
    QString writeProject(const char *name, std::initializer_list<Entry> entries) const
    {
        const QString project = path(name);
        IniFile file;
        for (const Entry &entry : entries)
            file.setValue(entry.section, entry.key, entry.value);
        // If the save fails, the failure is recorded but the path is still returned, so the later
        // steps of the test fail on their own.
        EXPECT_TRUE(file.save(project));
        return project;
    }

    // A project whose link state uses the image "knop.gif", stored with a Windows folder.
    QString writeImageProject() const
    {
        // The image path has a Windows folder part, so the export and convert tests can show that
        // only the file name "knop.gif" is looked up in --image-folder. "Data" holds one button
        // written as caption, link and target.
        return writeProject("image.tsy",
            { { u"Button", u"ImageLink", u"C:\\pictures\\knop.gif" },
                { u"Button", u"cbUseImageLink", u"1" }, { u"Data", u"Count", u"1" },
                { u"Data", u"F0", u"Home,index.html,none" } });
    }

    // An ASSERT in a void helper returns only from the helper, so the calling test keeps running
    // after a failed open.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives an empty array for a missing or unreadable file, so an output that was never written
    // compares unequal to any expected non-empty bytes.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The page the library generates for the Windows project, for comparison.
    static GeneratedPage windowsPage(
        QChar separator, const QString &className = QStringLiteral("menu"))
    {
        // Settings start from the defaults for the separator, and the project file then overrides
        // them. "/nowhere/" is an image folder that these tests never create.
        ProjectSettings settings = ProjectSettings::defaults(separator);
        ButtonList buttons;
        ReadProjectFile(WindowsProject, settings, buttons, QStringLiteral("/nowhere/"), separator);
        // The user mode comes from the project's own settings, as in the CLI's output that this
        // page is compared with.
        return GeneratePage(
            settings, buttons, className, settings.integer(SettingId::UserMode), separator);
    }

    // One temporary folder per test. QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// name only labels the case through SCOPED_TRACE.
struct UsageCase
{
    const char *name;
    QStringList arguments;
};

TEST_F(CliTest, UsageErrorsExitTwo)
{
    // Every case is a command line that must be rejected as misuse. "-" names standard output, so
    // the page and the stylesheet cannot both go there. The decimal separator must be exactly one
    // character, so two characters or none are rejected.
    const UsageCase cases[] = {
        { "no command", {} },
        { "unknown command", { "bogus" } },
        { "export without project", { "export" } },
        { "export with two projects", { "export", WindowsProject, WindowsProject } },
        { "unknown option", { "export", "--nope", WindowsProject } },
        { "option without its value", { "export", WindowsProject, "--html" } },
        { "page and stylesheet both on standard output",
            { "export", "--html", "-", "--css", "-", WindowsProject } },
        { "two-character decimal separator",
            { "export", "--decimal-separator", ",.", WindowsProject } },
        { "empty decimal separator", { "export", "--decimal-separator", "", WindowsProject } },
        { "convert with one path", { "convert", WindowsProject } },
        { "version is no option of a command", { "convert", "--version", "a", "b" } },
    };
    for (const UsageCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = run(c.arguments);
        // Exit code 2 marks misuse. Failures at run time exit with 1, as
        // FailuresExitOneWithOneMessage checks.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith("tessaly-cli")) << result.err.constData();
    }
}

TEST_F(CliTest, HelpAndVersion)
{
    const Result version = run({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    // The version line must match exactly, including its final newline.
    EXPECT_EQ(version.out, "tessaly-cli 1.2\n");

    // Help for the program and for single commands, in the long and the short form. Help goes to
    // standard output with exit code 0 and nothing on standard error.
    for (const QStringList &arguments : { QStringList { "--help" },
             QStringList { "export", "--help" }, QStringList { "convert", "-h" } }) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Result help = run(arguments);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith("Usage: tessaly-cli ")) << help.out.constData();
        EXPECT_TRUE(help.err.isEmpty());
    }
    // The help of links must name the address schemes it accepts.
    EXPECT_TRUE(run({ "links", "--help" }).out.contains("http:// or https:// address"));
}

// The manual's synopsis of each command names every option its --help lists.
TEST_F(CliTest, ManualSynopsisOfEachCommandNamesItsOptions)
{
    const QString manual = QString::fromUtf8(read(QStringLiteral(TESSALY_CLI_MANUAL)));
    // The synopsis runs from the SYNOPSIS heading up to DESCRIPTION. It is split at each ".br" so
    // that every piece holds one command's synopsis.
    const qsizetype synopsisStart = manual.indexOf(QStringLiteral(".SH SYNOPSIS"));
    const QStringList synopses
        = manual
              .sliced(
                  synopsisStart, manual.indexOf(QStringLiteral(".SH DESCRIPTION")) - synopsisStart)
              .split(QStringLiteral(".br"));
    // Matches the indented option lines of a help text and captures the long name without its
    // dashes. For example, "  -h, --help" gives "help", and "      --html FILE" gives "html".
    static const QRegularExpression optionInHelp(
        QStringLiteral("^ +(?:-\\w, )?--([\\w-]+)"), QRegularExpression::MultilineOption);
    for (const char *command : { "export", "convert", "links", "apply", "check", "partial" }) {
        SCOPED_TRACE(command);
        const QString heading = QStringLiteral(".B tessaly-cli ") + QLatin1StringView(command);
        // The newline after the heading requires the command name to end the heading line.
        const auto synopsis = std::find_if(synopses.cbegin(), synopses.cend(),
            [&](const QString &text) { return text.contains(heading + u'\n'); });
        ASSERT_NE(synopsis, synopses.cend());
        const Result help = run({ QString::fromLatin1(command), QStringLiteral("--help") });
        QStringList options;
        for (const QRegularExpressionMatch &match :
            optionInHelp.globalMatch(QString::fromUtf8(help.out))) {
            // --help is left out, since a synopsis need not list it.
            if (match.captured(1) != u"help")
                options.append(match.captured(1));
        }
        EXPECT_FALSE(options.isEmpty());
        for (const QString &option : options) {
            QString inManual = QStringLiteral("--") + option;
            // troff writes a hyphen as "\-", so "--image-folder" is searched as
            // "\-\-image\-folder".
            inManual.replace(u'-', QStringLiteral("\\-"));
            EXPECT_TRUE(synopsis->contains(inManual)) << option.toStdString();
        }
    }
}

TEST_F(CliTest, FailuresExitOneWithOneMessage)
{
    const QString empty = path("empty.tsy");
    write(empty, QByteArray());
    // An empty err only asks for one general line that starts with the program name. Otherwise the
    // message must match exactly, as with the three-line message for a project without buttons.
    const struct
    {
        const char *name;
        QStringList arguments;
        QByteArray err;
    } cases[] = {
        { "missing project", { "export", path("missing.tsy") }, {} },
        { "project is a folder", { "export", m_dir.path() }, {} },
        { "empty project has no buttons", { "export", empty },
            "Nothing to Show\nPlease Open a Project or\nCreate some Button Captions\n" },
        { "page file in a missing folder",
            { "export", "--html", path("no/page.html"), WindowsProject }, {} },
        { "convert from a missing project", { "convert", path("missing.tsy"), path("out.tsy") },
            {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty());
        if (c.err.isEmpty()) {
            EXPECT_TRUE(result.err.startsWith("tessaly-cli: ")) << result.err.constData();
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
        } else {
            EXPECT_EQ(result.err, c.err);
        }
    }
    // A convert whose source is missing must not create its target.
    EXPECT_FALSE(QFile::exists(path("out.tsy")));
}

TEST_F(CliTest, ExportWritesThePageToStandardOutput)
{
    // The point is given explicitly, so the output can be compared with the library's page built
    // with '.'.
    const Result result = run({ "export", "--decimal-separator", ".", WindowsProject });
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(result.err.isEmpty());
    // The expected bytes come from the library itself, so the CLI must add nothing to the page or
    // change it.
    EXPECT_EQ(result.out, textFileBytes(windowsPage(u'.').lines));
    // There is no UTF-8 byte-order mark, lines end in CRLF, and the last line has no line ending.
    EXPECT_FALSE(result.out.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(result.out.endsWith("\n"));
    EXPECT_TRUE(result.out.contains("\r\n"));
    // A non-ASCII letter in a caption is written as a numeric character reference, which shows
    // that the UTF-16 caption was decoded.
    EXPECT_TRUE(result.out.contains("&#220;ber uns, Team")) << "the caption read from UTF-16";
}

TEST_F(CliTest, ExportSameOnCommaAndPointMachines)
{
    // en_US uses a point and de_DE a comma. Equal output shows that the machine's locale does not
    // change how the comma width is read, and that the page writes it with a point.
    const Result point = run({ "export", WindowsProject }, QStringLiteral("en_US.UTF-8"));
    const Result comma = run({ "export", WindowsProject }, QStringLiteral("de_DE.UTF-8"));
    const Result given = run({ "export", "--decimal-separator", ",", WindowsProject });
    ASSERT_EQ(point.exitCode, 0);
    EXPECT_EQ(comma.out, point.out);
    EXPECT_EQ(given.out, point.out);
    EXPECT_TRUE(point.out.contains("12.50em")) << "the Windows width 12,50 is read";
}

TEST_F(CliTest, ExportToFilesAndClassName)
{
    const QString html = path("page.html");
    const QString css = path("menu.css");
    const Result both = run({ "export", "--html", html, "--css", css, "--class", "9 lives",
        "--decimal-separator", ".", WindowsProject });
    ASSERT_EQ(both.exitCode, 0) << both.err.constData();
    EXPECT_TRUE(both.out.isEmpty());
    // The CLI's files must equal the library's page built with "_9_lives", the name the CLI is
    // expected to make from "9 lives".
    const GeneratedPage page = windowsPage(u'.', QStringLiteral("_9_lives"));
    EXPECT_EQ(read(html), textFileBytes(page.lines));
    EXPECT_EQ(read(css), textFileBytes(page.cssLines()));

    // An empty --class is accepted, unlike an empty decimal separator, and is expected to equal
    // the page built with "-empty-". The locale is "C" and no separator is given, which matches
    // '.'.
    const Result cssOnly = run({ "export", "--css", "-", "--class", "", WindowsProject });
    ASSERT_EQ(cssOnly.exitCode, 0);
    EXPECT_EQ(cssOnly.out, textFileBytes(windowsPage(u'.', QStringLiteral("-empty-")).cssLines()));
}

// `themes` lists the files beside the program; each is checked as a project is.
TEST_F(CliTest, EveryListedThemePassesCheckWithNothingToNote)
{
    // themes prints one line per theme: a name, a tab and the path of an existing file. Exactly 12
    // are expected.
    const Result listed = run({ "themes" });
    ASSERT_EQ(listed.exitCode, 0) << listed.err.constData();
    const QStringList lines = QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 2);
        EXPECT_FALSE(fields.at(0).isEmpty());
        ASSERT_TRUE(QFileInfo(fields.at(1)).isFile());
        // Each theme must pass check with exit code 0 and exactly three lines, each reporting an
        // acceptable contrast.
        const Result checked = run({ "check", fields.at(1) });
        EXPECT_EQ(checked.exitCode, 0);
        const QStringList findings
            = QString::fromUtf8(checked.out).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(findings.size(), 3) << "one contrast line per state";
        for (const QString &finding : findings)
            EXPECT_TRUE(finding.contains(QStringLiteral(": ok: contrast ")))
                << finding.toStdString();
    }
}

TEST_F(CliTest, ExportInAThemeKeepsTheProjectsButtons)
{
    // The plain run writes the stylesheet to standard output, to show that the theme's colour does
    // not come from the project.
    const Result plain = run({ "export", "--css", "-", WindowsProject });
    const Result themed = run({ "export", "--theme", "midnight", WindowsProject });
    ASSERT_EQ(themed.exitCode, 0) << themed.err.constData();
    const GeneratedPage page = windowsPage(u'.');
    // The anchor lines of the themed page, split at CRLF, must equal the library's lines for the
    // project, so the theme changes only the styling.
    const QStringList links = page.lines.filter(QStringLiteral("<a href="));
    ASSERT_FALSE(links.isEmpty());
    EXPECT_EQ(QString::fromUtf8(themed.out)
                  .split(QStringLiteral("\r\n"))
                  .filter(QStringLiteral("<a href=")),
        links)
        << "the project's own buttons";
    EXPECT_TRUE(themed.out.contains("background-color: #0F172A;")) << "the theme's page";
    EXPECT_FALSE(plain.out.contains("#0F172A"));

    // An unknown theme is misuse (exit code 2), and the message names it.
    const Result unknown = run({ "export", "--theme", "No such theme", WindowsProject });
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("No such theme")) << unknown.err.constData();
}

TEST_F(CliTest, ExportLooksForImagesInTheImageFolder)
{
    const QString project = writeImageProject();
    const QString images = path("images");
    ASSERT_TRUE(QDir().mkpath(images));

    // With an empty image folder the page must not refer to the image.
    const Result without = run({ "export", "--image-folder", images, project });
    ASSERT_EQ(without.exitCode, 0);
    EXPECT_FALSE(without.out.contains("knop.gif"));

    // A file with only the GIF signature is enough for the image to be found.
    write(images + QStringLiteral("/knop.gif"), "GIF89a");
    const Result with = run({ "export", "--image-folder", images, project });
    ASSERT_EQ(with.exitCode, 0);
    EXPECT_TRUE(with.out.contains("knop.gif"));
}

// Browsers read "&not", "&copy" and "&reg;" in an attribute as characters, not as "&" and text.
TEST_F(CliTest, ExportWritesEveryAmpersandOfALinkAsAReference)
{
    const QString project = writeProject("links.tsy",
        { { u"Data", u"Count", u"3" },
            { u"Data", u"F0", u"A,https://example.org/x?a=1&not_b=2,none" },
            { u"Data", u"F1", u"B,q?a=1&copy.x=3,_blank" },
            { u"Data", u"F2", u"C,r.html?s=1&reg;=2#t&u,none" } });

    const Result result = run({ "export", project });
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    // "&not", "&copy" and "&reg;" would be read as named references, so each "&" must become
    // "&amp;". So must the "&u" after the fragment.
    for (const char *href : { R"(href="https://example.org/x?a=1&amp;not_b=2">)",
             R"(href="q?a=1&amp;copy.x=3" target="_blank">)",
             R"(href="r.html?s=1&amp;reg;=2#t&amp;u">)" })
        EXPECT_TRUE(result.out.contains(href)) << href;
}

TEST_F(CliTest, ConvertSavesAsThisVersionDoes)
{
    const QString out = path("converted.tsy");
    // The target already exists with other content, encoded as UTF-16LE with a byte-order mark.
    write(out, encodeUtf16LeWithBom(u"[Options]\r\ncMenu=nav\r\n[Data]\r\nCount=7\r\n"));
    const Result result = run({ "convert", "--decimal-separator", ".", WindowsProject, out });
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();

    const QByteArray bytes = read(out);
    // FF FE is the UTF-16LE byte-order mark, so convert saves UTF-16LE.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    const IniFile converted = IniFile::fromBytes(bytes);
    EXPECT_EQ(converted.value(u"Options", u"cMenu"), QStringLiteral("nav"));
    // The comma width 12,50 is saved as "12.50" because "." was given.
    EXPECT_EQ(converted.value(u"Button", u"iButtonWidth"), QStringLiteral("12.50"));
    // Only the file name of the image link is kept.
    EXPECT_EQ(converted.value(u"Button", u"ImageLink"), QStringLiteral("knop.gif"));
    ButtonList buttons;
    ReadButtonList(converted, DataSection, buttons);
    ButtonList original;
    ReadButtonList(IniFile::fromBytes(read(WindowsProject)), DataSection, original);
    // The buttons are compared with those read straight from the source, so none is lost or
    // changed.
    EXPECT_EQ(buttons, original);

    // The system locale decides the separator when none is given; an empty list is saved.
    const QString empty = path("empty.tsy");
    write(empty, QByteArray());
    // Without --decimal-separator, de_DE gives a comma, so the default width is saved as "10,00".
    // Unlike export, converting a project without buttons succeeds and saves Count 0.
    ASSERT_EQ(run({ "convert", empty, out }, QStringLiteral("de_DE.UTF-8")).exitCode, 0);
    const IniFile emptyConverted = IniFile::fromBytes(read(out));
    EXPECT_EQ(emptyConverted.value(u"Button", u"iButtonWidth"), QStringLiteral("10,00"));
    EXPECT_EQ(emptyConverted.value(u"Data", u"Count"), QStringLiteral("0"));
}

// convert saves over a read-only target and keeps its mode; a target that cannot be written at
// all is reported and left as it was.
TEST_F(CliTest, ConvertOntoAReadOnlyTargetKeepsItsMode)
{
    // The second pass needs a read-only bind mount. Where that cannot be made, the pass is skipped
    // and a note is printed.
    for (const bool readOnlyFileSystem : { false, true }) {
        SCOPED_TRACE(readOnlyFileSystem ? "read-only file system" : "writable folder");
        const QString folder = path(readOnlyFileSystem ? "mounted" : "folder");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString out = folder + QStringLiteral("/out.tsy");
        write(out, "old");
        // The target is made read-only before the run, and the check after the run expects the
        // same mode in both passes.
        ASSERT_TRUE(QFile::setPermissions(out, ReadOnlyMode));
        std::optional<ReadOnlyBindMount> mount;
        // mount lives until the end of this pass, because the optional is declared inside the
        // loop.
        if (readOnlyFileSystem && !mount.emplace(folder).isMounted()) {
            std::puts("skipped: a read-only mount needs root");
            continue;
        }

        const Result result = run({ "convert", "--decimal-separator", ".", WindowsProject, out });
        if (readOnlyFileSystem) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.startsWith(
                QByteArray("tessaly-cli: cannot write '").append(out.toUtf8())))
                << result.err.constData();
            // On a read-only file system the error names the target, and its old content stays.
            EXPECT_EQ(read(out), "old");
        } else {
            EXPECT_EQ(result.exitCode, 0) << result.err.constData();
            EXPECT_TRUE(read(out).startsWith("\xFF\xFE"));
        }
        EXPECT_EQ(modeOf(out), ReadOnlyMode);
    }
}

TEST_F(CliTest, ColourNamesWrittenByHandAreReadAsTheirColours)
{
    // "red" and "RebeccaPurple" are CSS colour names. "reddish" is no colour name.
    const QString in = writeProject("names.tsy",
        { { u"Button", u"ButtonFontColor", u"red" }, { u"Button", u"BGColor", u"RebeccaPurple" },
            { u"Button", u"ButtonFontColorho", u"reddish" }, { u"Data", u"Count", u"1" },
            { u"Data", u"F0", u"Home,index.html,none" } });
    const QString out = path("out.tsy");

    ASSERT_EQ(run({ "convert", in, out }).exitCode, 0);
    const IniFile converted = IniFile::fromBytes(read(out));
    // Known names are saved as their hex values: red as #FF0000 and RebeccaPurple as #663399.
    EXPECT_EQ(converted.value(u"Button", u"ButtonFontColor"), QStringLiteral("#FF0000"));
    EXPECT_EQ(converted.value(u"Button", u"BGColor"), QStringLiteral("#663399"));
    // The unknown name is kept, upper-cased, rather than dropped.
    EXPECT_EQ(converted.value(u"Button", u"ButtonFontColorho"), QStringLiteral("REDDISH"));

    // check exits with 1. It reports the hover font colour as no CSS colour, and red on white at
    // contrast 3.99, which is below the 4.5 it requires.
    const Result check = run({ "check", in });
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(
        "hover: error: font colour 'REDDISH' is no CSS colour; browsers ignore it\n"))
        << check.out.constData();
    EXPECT_TRUE(check.out.contains("link: error: contrast 3.99 (#FF0000 on #FFFFFF), below 4.5"))
        << check.out.constData();
}

TEST_F(CliTest, ConvertKeepsSubButtons)
{
    const QString in = path("in.tsy");
    const QString out = path("out.tsy");
    // F1 carries a fourth field, 1, and F2 an unknown one, 7. The expectations below show that 1
    // is kept and 7 is dropped.
    write(in,
        "[Data]\r\nCount=3\r\nF0=Shop,shop.html,none\r\nF1=Bags,bags.html,_top,1\r\n"
        "F2=About,,none,7\r\n");
    ASSERT_EQ(run({ "convert", "--decimal-separator", ".", in, out }).exitCode, 0);
    const IniFile converted = IniFile::fromBytes(read(out));
    EXPECT_EQ(converted.value(u"Data", u"F0"), QStringLiteral("Shop,shop.html,none"));
    EXPECT_EQ(converted.value(u"Data", u"F1"), QStringLiteral("Bags,bags.html,_top,1"));
    EXPECT_EQ(converted.value(u"Data", u"F2"), QStringLiteral("About,,none"))
        << "an unknown level is read as a menu button";
}

TEST_F(CliTest, ConvertKeepsImagesThatAreNotInTheImageFolder)
{
    const QString out = path("converted.tsy");
    const QString images = path("images");
    ASSERT_TRUE(QDir().mkpath(images));
    // The image folder exists but lacks knop.gif. convert still keeps the link and its flag,
    // whereas export leaves the image out of the page.
    const Result result = run({ "convert", "--image-folder", images, writeImageProject(), out });
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();

    const IniFile converted = IniFile::fromBytes(read(out));
    EXPECT_EQ(converted.value(u"Button", u"ImageLink"), QStringLiteral("knop.gif"));
    EXPECT_EQ(converted.value(u"Button", u"cbUseImageLink"), QStringLiteral("1"));
}

TEST_F(CliTest, ConvertLeavesTheTargetAloneWhenTheSourceCannotBeRead)
{
    const QString out = path("keep.tsy");
    write(out, "old");
    // A folder given as the source fails with exit code 1, and the existing target keeps its old
    // bytes.
    EXPECT_EQ(run({ "convert", m_dir.path(), out }).exitCode, 1);
    EXPECT_EQ(read(out), "old");
}

} // namespace
} // namespace tessaly
