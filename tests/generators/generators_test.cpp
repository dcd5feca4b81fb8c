// SPDX-License-Identifier: GPL-3.0-or-later
// tessaly-cli partial, then each generator's own build of a small site: the pages it builds hold
// the menu, its links resolve and each page marks its own link.
#include "projectfiles/inifile.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Checks each generator the Generators table lists against the same flow: its test site is copied
// into a temporary folder, the CLI's partial command writes that generator's two include files,
// and the generator then builds the site. A second partial run must report both includes up to
// date and leave their bytes and modification times alone. Each of the four built pages must then
// carry the style in its head, the named nav landmark and six menu links. Each link must reach a
// built file or leave the site, and only the page's own caption may be marked current. A generator
// whose program is not executable is skipped with its own reason.
const QString Sites = QStringLiteral(TESSALY_GENERATOR_SITES);
// Holds the locally installed eleventy under node_modules, and possibly unavailable.txt explaining
// why it is absent.
const QString TestTools = QStringLiteral(TESSALY_TEST_TOOLS);

// The sites are built under this base path, which every root-relative link must carry.
const QString SiteAddress = QStringLiteral("https://example.org/docs/");
// Template syntax of all three languages, in a caption and in the landmark's name.
const QString TemplateCaption = QStringLiteral("{{ .Title }} {% raw %} {# note #}");
// Must come back, once entities are decoded, as the nav element's aria-label on every page.
const QString NavLabel = QStringLiteral("Site {{ menu }} {% raw %}");

// One page every generator must produce; ownCaption is the one caption that page may mark with
// aria-current.
struct BuiltPage
{
    QString file; // in the output folder
    QString ownCaption;
};

// Each generator builds the same four pages, at the same addresses, from its own sources.
const BuiltPage BuiltPages[] = {
    { QStringLiteral("index.html"), QStringLiteral("Home") },
    { QStringLiteral("products/index.html"), QStringLiteral("Products") },
    { QStringLiteral("news/index.html"), QStringLiteral("News") },
    { QStringLiteral("news/archive/index.html"), TemplateCaption },
};

// A test parameter: key names both the site folder under Sites and the --for value; program
// returns a path that decides whether to skip; build turns site and output folders into arguments.
struct Generator
{
    const char *key;
    QStringList (*build)(const QString &site, const QString &output);
    QString (*program)();
    QString (*missingReason)();
    // The two files partial writes, relative to the site folder, whose state the second run must
    // keep.
    const char *includes[2];
};

// exitCode stays -1 unless the process exits normally, so a crash fails every check for 0.
struct RunResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to two minutes; a timeout is recorded as a failure, but whatever output exists is still
// returned.
RunResult run(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError() };
}

// Searches PATH; an empty result makes the isExecutable check fail, so the test skips.
QString debianProgram(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString eleventyProgram() { return TestTools + QStringLiteral("/node_modules/.bin/eleventy"); }

QString eleventyMissing()
{
    // A note left by the install script, trimmed; an empty note falls back to the install hint.
    const QByteArray reason = fileBytes(TestTools + QStringLiteral("/unavailable.txt")).trimmed();
    return QStringLiteral("@11ty/eleventy is not installed in ") + TestTools + QStringLiteral(": ")
        + (reason.isEmpty() ? QStringLiteral("run scripts/install-test-tools.sh")
                            : QString::fromUtf8(reason));
}

// Eleventy's build ignores the site argument because run starts it with the site folder as working
// directory.
const Generator Generators[] = {
    { "hugo",
        [](const QString &site, const QString &output) {
            return QStringList { QStringLiteral("--source"), site, QStringLiteral("--destination"),
                output, QStringLiteral("--quiet") };
        },
        [] { return debianProgram("hugo"); },
        [] {
            return QStringLiteral("hugo is not installed (scripts/install-deps.sh installs it)");
        },
        { "layouts/partials/tessaly-menu.html", "layouts/partials/tessaly-style.html" } },
    { "jekyll",
        [](const QString &site, const QString &output) {
            return QStringList { QStringLiteral("build"), QStringLiteral("--source"), site,
                QStringLiteral("--destination"), output, QStringLiteral("--quiet") };
        },
        [] { return debianProgram("jekyll"); },
        [] {
            return QStringLiteral("jekyll is not installed (scripts/install-deps.sh installs it)");
        },
        { "_includes/tessaly-menu.html", "_includes/tessaly-style.html" } },
    // Eleventy reads its configuration from the folder it runs in.
    { "eleventy",
        [](const QString &, const QString &output) {
            return QStringList { QStringLiteral("--output"), output, QStringLiteral("--quiet") };
        },
        eleventyProgram, eleventyMissing,
        { "_includes/tessaly-menu.njk", "_includes/tessaly-style.njk" } },
};

// Hidden files are included so dot-named configuration reaches the copy; each file's parent
// folders are made first because QFile::copy does not create them or overwrite a target.
void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
}

// The demonstration project with the current-page style, a named landmark and a menu of the
// test sites' pages: sub-buttons, an outside link, a fragment, a query and template syntax.
QString writeProject(const QString &path)
{
    // Starts from the shipped demo project and overrides only the menu settings and rows below.
    IniFile project;
    EXPECT_TRUE(project.load(QStringLiteral(TESSALY_EXAMPLES "/demo.tsy")));
    project.setValue(u"Button", u"lWebCurrent", u"1");
    project.setValue(u"Button", u"lWebNav", u"1");
    project.setValue(u"Button", u"edWebNavLabel", NavLabel);
    // One comma-separated row per menu button, six in all, matching the six links each page must
    // show.
    const QString rows[] = {
        QStringLiteral("Home,index.html,none"),
        QStringLiteral("Products,products/,none"),
        QStringLiteral("Contact,https://example.org/contact,_blank,1"),
        QStringLiteral("News,news/index.html,none"),
        TemplateCaption + QStringLiteral(",news/archive/?a=1&b={x}#top,none,1"),
        QStringLiteral("Top,#top,none"),
    };
    // Count is 6, and the rows go under keys F0 to F5.
    project.setValue(u"Data", u"Count", QString::number(std::size(rows)));
    for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i)
        project.setValue(u"Data", QString(u'F' + QString::number(i)), rows[i]);
    EXPECT_TRUE(project.save(path));
    return path;
}

QString decodedText(QString text)
{
    // Reverses the entity escaping generators apply; &amp; goes last so "&amp;#123;" ends as the
    // text "&#123;" rather than "{".
    return text.replace(QStringLiteral("&#123;"), QStringLiteral("{"))
        .replace(QStringLiteral("&#125;"), QStringLiteral("}"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

struct MenuLink
{
    QString href;
    bool current = false;
    QString caption;
};

QList<MenuLink> menuLinks(const QString &menu)
{
    // Captures the href, the remaining attributes and the link text; an anchor whose text holds a
    // tag or whose href is not first does not match.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\"([^>]*)>([^<]*)</a>"));
    QList<MenuLink> links;
    for (auto it = link.globalMatch(menu); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        links.append({ decodedText(match.captured(1)),
            match.captured(2).contains(QStringLiteral("aria-current=\"page\"")),
            decodedText(match.captured(3)) });
    }
    return links;
}

// The built file an href reaches from the page at `pageAddress`; nothing for another site.
std::optional<QString> linkedFile(
    const QString &output, const QString &pageAddress, const QString &href)
{
    const QUrl target = QUrl(pageAddress).resolved(QUrl(href));
    if (target.host() != u"example.org" || !target.path().startsWith(u"/docs/"))
        return std::nullopt;
    // Drops the six characters of "/docs/"; query and fragment are never looked at, so "#top" maps
    // to the page itself.
    QString path = target.path().sliced(6);
    // A folder address maps to its index.html, just as the generators lay pages out.
    if (path.isEmpty() || path.endsWith(u'/'))
        path += QStringLiteral("index.html");
    return output + u'/' + path;
}

// Equal bytes and an equal modification time together show that a file was not rewritten.
std::pair<QByteArray, QDateTime> fileState(const QString &path)
{
    return { fileBytes(path), QFileInfo(path).lastModified() };
}

// Lets gtest print a parameter by its key instead of dumping its bytes.
void PrintTo(const Generator &generator, std::ostream *out) { *out << generator.key; }

// Each test gets its own temporary folder, removed when the fixture is destroyed.
class GeneratorBuild : public ::testing::TestWithParam<Generator>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes the current generator's includes into the copied site folder.
    RunResult partial(const QString &project)
    {
        return run(QStringLiteral(TESSALY_CLI),
            { QStringLiteral("partial"), QStringLiteral("--for"),
                QString::fromLatin1(GetParam().key), project, path(QStringLiteral("site")) });
    }

    QTemporaryDir m_dir;
};

TEST_P(GeneratorBuild, BuiltPagesHoldTheMenuWithWorkingLinksAndTheirOwnLinkMarked)
{
    const Generator &generator = GetParam();
    const QString program = generator.program();
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << generator.missingReason().toStdString();
    const QString site = path(QStringLiteral("site"));
    const QString output = path(QStringLiteral("public"));
    // The site is copied before partial runs, because partial writes its includes into it.
    copyFolder(Sites + u'/' + QLatin1StringView(generator.key), site);
    const QString project = writeProject(path(QStringLiteral("menu.tsy")));

    const RunResult first = partial(project);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString includes[] = { site + u'/' + QLatin1StringView(generator.includes[0]),
        site + u'/' + QLatin1StringView(generator.includes[1]) };
    // Snapshot after the first run, compared after the second.
    const auto written = std::pair { fileState(includes[0]), fileState(includes[1]) };
    const RunResult second = partial(project);
    EXPECT_EQ(second.exitCode, 0);
    // One "up to date: " line per include file.
    EXPECT_EQ(second.out.count("up to date: "), 2) << second.out.toStdString();
    EXPECT_EQ(std::pair(fileState(includes[0]), fileState(includes[1])), written)
        << "a second run leaves the bytes and the times as they are";

    const RunResult build = run(program, generator.build(site, output), site);
    ASSERT_EQ(build.exitCode, 0) << build.out.toStdString() << build.err.toStdString();
    for (const BuiltPage &page : BuiltPages) {
        SCOPED_TRACE(page.file.toStdString());
        const QString html = QString::fromUtf8(fileBytes(output + u'/' + page.file));
        // Text before </head>; if there is none, the max with 0 gives an empty head, so the check
        // fails instead of slicing out of range.
        const QString head = html.first(std::max<qsizetype>(html.indexOf(u"</head>"), 0));
        EXPECT_TRUE(head.contains(u"<style>") && head.contains(u"div.menu li a {")
            && head.contains(u"div.menu li a[aria-current=\"page\"]"))
            << "the menu's style is in the head";
        const qsizetype menuAt = html.indexOf(u"<div class=\"menu\">");
        ASSERT_GE(menuAt, 0) << "the menu is on the page";
        // Only text before the menu is searched, so the nav opening tag must come ahead of it.
        EXPECT_TRUE(decodedText(html.first(menuAt))
                        .contains(QString(u"<nav aria-label=\"" + NavLabel + u"\">")));

        const QString pageAddress = SiteAddress + page.file;
        // The links are taken from the menu div up to the first </nav>.
        const QList<MenuLink> links
            = menuLinks(html.sliced(menuAt, html.indexOf(u"</nav>") - menuAt));
        ASSERT_EQ(links.size(), 6);
        QStringList captions;
        QStringList marked;
        for (const MenuLink &link : links) {
            captions.append(link.caption);
            if (link.current)
                marked.append(link.caption);
            const std::optional<QString> file = linkedFile(output, pageAddress, link.href);
            // Links that leave the site are not checked; every other link must reach an existing
            // file.
            EXPECT_TRUE(!file || QFileInfo(*file).isFile()) << link.href.toStdString();
        }
        EXPECT_EQ(captions,
            QStringList(
                { QStringLiteral("Home"), QStringLiteral("Products"), QStringLiteral("Contact"),
                    QStringLiteral("News"), TemplateCaption, QStringLiteral("Top") }))
            << "captions come out as text";
        // An exact list, so no mark, or a second one, fails.
        EXPECT_EQ(marked, QStringList(page.ownCaption)) << "only the page's own link is marked";
    }
}

// Names each instance by its key, so a failure reads as .../hugo or .../jekyll.
INSTANTIATE_TEST_SUITE_P(Generators, GeneratorBuild, ::testing::ValuesIn(Generators),
    [](const ::testing::TestParamInfo<Generator> &info) { return std::string(info.param.key); });

} // namespace
} // namespace tessaly
