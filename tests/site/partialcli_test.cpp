// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultinjection.h"
#include "sitecli.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Runs tessaly-cli's partial command on a site folder inside a fresh temporary folder.
class PartialCommand : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A site folder holding the named files, each with `text`.
    QString makeSite(const QStringList &files, const QByteArray &text = "title: x\n")
    {
        // mkpath creates the site folder even when `files` is empty.
        const QString site = path(QStringLiteral("site"));
        QDir().mkpath(site);
        for (const QString &file : files)
            writeBytes(site + u'/' + file, text);
        return site;
    }

    CliResult partial(const QString &generator, const QStringList &options = {})
    {
        // The command line is "partial --for <generator>", then the extra options, then the
        // demonstration project and the site folder, which need not exist.
        return runCli(QStringList { QStringLiteral("partial"), QStringLiteral("--for"), generator }
            + options + QStringList { DemoProject, path(QStringLiteral("site")) });
    }

    QTemporaryDir m_dir;
};

TEST_F(PartialCommand, WritesBothIncludesOnceAndPrintsTheLayoutLines)
{
    const QString site = makeSite({ QStringLiteral("_config.yml") });
    // The snapshot is taken before --check, so the comparison below shows that --check changes
    // nothing in the folder.
    const auto original = snapshot(site);
    const CliResult check = partial(QStringLiteral("jekyll"), { QStringLiteral("--check") });
    // Exit code 1 from --check means at least one include is out of date; both includes are listed
    // on standard output.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out,
        "out of date: " + site.toUtf8() + "/_includes/tessaly-menu.html\nout of date: "
            + site.toUtf8() + "/_includes/tessaly-style.html\n");
    EXPECT_EQ(snapshot(site), original) << "--check changes nothing";
    // --check does not even create the _includes folder.
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/_includes")));

    const CliResult first = partial(QStringLiteral("jekyll"));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The first real run writes both includes and then prints the two lines to add to the Jekyll
    // layout.
    EXPECT_EQ(first.out,
        "updated: " + site.toUtf8() + "/_includes/tessaly-menu.html\nupdated: " + site.toUtf8()
            + "/_includes/tessaly-style.html\n"
              "Add to the head of the site's layout:\n"
              "    {% include tessaly-style.html %}\n"
              "and where the menu goes:\n"
              "    {% include tessaly-menu.html %}\n");
    // The style include is the menu's CSS wrapped in a <style> element with CRLF line ends.
    EXPECT_TRUE(fileBytes(site + QStringLiteral("/_includes/tessaly-style.html"))
                    .startsWith("<style>\r\n/* begin menu */\r\ndiv.menu {\r\n"));

    const auto written = snapshot(site);
    const CliResult second = partial(QStringLiteral("jekyll"));
    EXPECT_EQ(second.exitCode, 0);
    // Only the start of the output is compared, so the status lines are checked but not what may
    // follow them.
    EXPECT_TRUE(second.out.startsWith(
        QByteArray("up to date: " + site.toUtf8() + "/_includes/tessaly-menu.html\nup to date: "
            + site.toUtf8() + "/_includes/tessaly-style.html\n")));
    // The snapshot covers file times as well as bytes, so an include rewritten with the same text
    // would fail here.
    EXPECT_EQ(snapshot(site), written) << "bytes and file times untouched";
    // Once both includes are current, --check exits with 0.
    EXPECT_EQ(partial(QStringLiteral("jekyll"), { QStringLiteral("--check") }).exitCode, 0);
}

TEST_F(PartialCommand, EachGeneratorHasItsFilesAndLines)
{
    struct Case
    {
        const char *generator;
        const char *configuration;
        const char *menu;
        const char *style;
        const char *headLine;
        const char *menuLine;
    };
    // Hugo's includes go under layouts/partials as .html, Eleventy's under _includes as .njk, each
    // with its own include syntax.
    const Case cases[] = {
        { "hugo", "hugo.toml", "layouts/partials/tessaly-menu.html",
            "layouts/partials/tessaly-style.html", "{{ partial \"tessaly-style.html\" . }}",
            "{{ partial \"tessaly-menu.html\" . }}" },
        { "eleventy", "eleventy.config.js", "_includes/tessaly-menu.njk",
            "_includes/tessaly-style.njk", "{% include \"tessaly-style.njk\" %}",
            "{% include \"tessaly-menu.njk\" %}" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.generator);
        // Each case starts from an empty site holding only that generator's configuration file.
        QDir(path(QStringLiteral("site"))).removeRecursively();
        const QString site = makeSite({ QString::fromLatin1(c.configuration) });
        const CliResult result = partial(QString::fromLatin1(c.generator));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(QFileInfo(site + u'/' + QLatin1StringView(c.menu)).isFile());
        EXPECT_TRUE(QFileInfo(site + u'/' + QLatin1StringView(c.style)).isFile());
        // The head line is printed indented by four spaces on its own line.
        EXPECT_TRUE(result.out.contains(QByteArray(QByteArray("\n    ") + c.headLine + '\n')));
        // The menu line is the last line of the output.
        EXPECT_TRUE(result.out.endsWith(QByteArray(QByteArray("\n    ") + c.menuLine + '\n')));
    }
}

TEST_F(PartialCommand, AFolderThatIsNotTheGeneratorsSiteIsLeftAlone)
{
    struct Case
    {
        const char *name;
        const char *generator;
        QStringList files;
        QByteArray text;
        const char *reason;
    };
    // Each case is a folder the chosen generator does not recognise, with the reason expected in
    // the error; the Eleventy case has a package.json that does not name @11ty/eleventy.
    const Case cases[] = {
        { "a Jekyll site for Hugo", "hugo", { QStringLiteral("_config.yml") }, "x",
            "does not look like a site for Hugo (no hugo.toml, hugo.yaml, hugo.json, config.toml, "
            "config.yaml, "
            "config.json or config/_default)" },
        { "a Hugo site for Jekyll", "jekyll", { QStringLiteral("hugo.toml") }, "x",
            "does not look like a site for Jekyll (no _config.yml, _config.yaml or _config.toml)" },
        { "another program's package for Eleventy", "eleventy", { QStringLiteral("package.json") },
            R"({"devDependencies": {"vite": "5.0.0"}})",
            "does not look like a site for Eleventy (no .eleventy.js, eleventy.config.js, "
            "eleventy.config.mjs, "
            "eleventy.config.cjs or package.json naming @11ty/eleventy)" },
        { "no folder", "hugo", {}, {}, "is not a folder" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(QStringLiteral("site"))).removeRecursively();
        // In the "no folder" case the site path is never created, so the command meets a missing
        // folder.
        const QString site
            = c.files.isEmpty() ? path(QStringLiteral("site")) : makeSite(c.files, c.text);
        const auto before = snapshot(site);
        const CliResult result = partial(QString::fromLatin1(c.generator));
        EXPECT_EQ(result.exitCode, 1);
        // Site errors go to standard error as "tessaly-cli: '<site>' <reason>; nothing was
        // changed" and exit with 1.
        EXPECT_EQ(result.err,
            "tessaly-cli: '" + site.toUtf8() + "' " + c.reason + "; nothing was changed\n");
        // The folder, or its absence, is the same after the run as before it.
        EXPECT_EQ(snapshot(site), before);
    }

    // The loop's last case removed the site, so this builds one anew whose package.json names
    // @11ty/eleventy, which the command accepts.
    makeSite({ QStringLiteral("package.json") }, R"({"devDependencies": {"@11ty/eleventy": "3"}})");
    EXPECT_EQ(partial(QStringLiteral("eleventy")).exitCode, 0)
        << "a package naming Eleventy is its site";
}

TEST_F(PartialCommand, GeneratorIsNamedExactly)
{
    makeSite({ QStringLiteral("hugo.toml") });
    // Usage errors exit with 2, unlike the site errors above, which exit with 1.
    const CliResult missing
        = runCli({ QStringLiteral("partial"), DemoProject, path(QStringLiteral("site")) });
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(
        missing.err.startsWith("tessaly-cli partial: --for is missing (hugo, jekyll, eleventy)\n"));
    // Generator names are matched exactly: "Hugo" with a capital is refused.
    const CliResult unknown = partial(QStringLiteral("Hugo"));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith(
        "tessaly-cli partial: --for takes hugo, jekyll, eleventy, not 'Hugo'\n"));
}

// The style include is a link into a read-only folder: the menu include, which could be
// written, must not be either, or the site would show a menu without its style.
TEST_F(PartialCommand, WhenOneIncludeCannotBeWrittenNeitherChanges)
{
    const QString site = makeSite({ QStringLiteral("_config.yml") });
    const QString readOnly = path(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    // The link target is written before the mount, while the folder can still be written.
    writeBytes(readOnly + QStringLiteral("/style.html"), "old style");
    QDir().mkpath(site + QStringLiteral("/_includes"));
    // On Unix QFile::link makes a symbolic link, so writing the style include means writing
    // through it into the read-only folder.
    ASSERT_TRUE(QFile::link(readOnly + QStringLiteral("/style.html"),
        site + QStringLiteral("/_includes/tessaly-style.html")));
    const ReadOnlyBindMount mount(readOnly);
    // The mount needs root; without it the test is skipped rather than failed.
    if (!mount.isMounted())
        GTEST_SKIP() << "a read-only bind mount needs root";

    const CliResult result = partial(QStringLiteral("jekyll"));
    EXPECT_EQ(result.exitCode, 1);
    // The style include's error comes with its path and, after the colon, a reason that the test
    // does not pin down.
    EXPECT_TRUE(result.err.contains(
        QByteArray("cannot write '" + site.toUtf8() + "/_includes/tessaly-style.html': ")))
        << result.err.toStdString();
    // The menu include, though writable, is reported as left alone because of the other include.
    EXPECT_TRUE(result.err.contains(QByteArray("cannot write '" + site.toUtf8()
        + "/_includes/tessaly-menu.html': left as it was, as the other include cannot be "
          "written\n")));
    // On failure the lines to add to the layout are not printed.
    EXPECT_FALSE(result.out.contains("Add to the head"));
    // The menu include was never created, so the site cannot end up with a menu and no style.
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/_includes/tessaly-menu.html")));
    EXPECT_EQ(fileBytes(readOnly + QStringLiteral("/style.html")), "old style");
    // QDir::Hidden is included so that a temporary file whose name begins with a dot would still
    // be counted; only the symbolic link remains.
    EXPECT_EQ(QDir(site + QStringLiteral("/_includes")).entryList(QDir::Files | QDir::Hidden),
        QStringList(QStringLiteral("tessaly-style.html")))
        << "no temporary file is left behind";
}

} // namespace
} // namespace tessaly
