// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommon.h"

#include "site/linediff.h"
#include "site/pagefile.h"
#include "site/sitemenu.h"
#include "site/sitepages.h"
#include "support/text.h"
#include "support/textcodec.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace tessaly::cli {

namespace {

// Above this many pages a terminal gets a progress line.
constexpr qsizetype ProgressThreshold = 200;

struct ApplyOptions
{
    bool check = false; // change nothing; out-of-date pages fail
    bool diff = false; // change nothing; print what would change
    bool requireMarkers = false;

    bool dryRun() const { return check || diff; }
};

struct Tally
{
    int updated = 0;
    int upToDate = 0;
    int skipped = 0;
    int failed = 0;
};

// One line on standard error, rewritten in place, while a terminal watches many pages.
class ProgressLine final
{
public:
    ProgressLine(qsizetype total)
        : m_total(total)
        , m_shown(total > ProgressThreshold && isatty(fileno(stderr)))
    {
    }
    ~ProgressLine() { clear(); }

    void show(qsizetype done)
    {
        if (!m_shown || done * 100 / m_total == m_percent)
            return;
        m_percent = done * 100 / m_total;
        std::fprintf(stderr, "\r%s apply: %lld/%lld pages", ProgramName, qlonglong(done),
            qlonglong(m_total));
        std::fflush(stderr);
    }
    // Makes room for a message.
    void clear()
    {
        if (!m_shown || m_percent < 0)
            return;
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        m_percent = -1;
    }

private:
    qsizetype m_total;
    bool m_shown;
    qsizetype m_percent = -1;
};

// A file under its first name, and its other names after it.
QString namesText(const QStringList &names)
{
    if (names.size() == 1)
        return names.constFirst();
    return names.constFirst() + QStringLiteral(" (also ")
        + names.sliced(1).join(QStringLiteral(", ")) + u')';
}

// Applies the menu to the files of one run and counts the outcomes.
class ApplyRun final
{
public:
    ApplyRun(SiteMenu &site, const ApplyOptions &options)
        : m_site(site)
        , m_options(options)
    {
    }

    const Tally &tally() const { return m_tally; }

    // Reads the pages and stages the changed ones; commit() puts them in place.
    void pages(const QList<SitePage> &pages)
    {
        ProgressLine progress(pages.size());
        m_progress = &progress;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            progress.show(i);
            page(pages.at(i));
        }
        m_progress = nullptr;
    }

    void commit()
    {
        const QList<PageFileBatch::Outcome> outcomes = m_pages.commit();
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            if (outcomes.at(i).error.isEmpty())
                updated(m_stagedNames.at(i));
            else
                failToWrite(outcomes.at(i).path, outcomes.at(i).error);
        }
    }

    // The stylesheet file is written before any page that links to it, and only when its
    // contents change. False when it could not be read or written: then no page may change.
    bool styleSheet(const QString &path)
    {
        const QByteArray bytes = m_site.styleSheetBytes();
        QString error;
        const std::optional<QByteArray> before
            = QFileInfo::exists(path) ? readFileBytes(path, error) : QByteArray();
        if (!before)
            return failStyleSheet(QStringLiteral("cannot read '"), path, error);
        if (*before == bytes) {
            ++m_tally.upToDate;
            return true;
        }
        if (!reportChange({ path }, *before, bytes))
            return true;
        PageFileBatch batch;
        if (!batch.stage(path, bytes, &error))
            return failStyleSheet(QStringLiteral("cannot write '"), path, error);
        error = batch.commit().constFirst().error;
        if (!error.isEmpty())
            return failStyleSheet(QStringLiteral("cannot write '"), path, error);
        updated({ path });
        return true;
    }

    void fail(const QString &message)
    {
        ++m_tally.failed;
        makeRoom();
        failure(message);
    }

private:
    // A file with several names is read and written once, under its first name.
    void page(const SitePage &page)
    {
        const QString &path = page.names.constFirst();
        QString error;
        const std::optional<QByteArray> bytes = readFileBytes(path, error);
        if (!bytes) {
            fail(QStringLiteral("cannot read '") + path + QStringLiteral("': ") + error);
            return;
        }
        const PageUpdate update = m_site.update(page, *bytes);
        switch (update.status) {
        case PageUpdate::Status::UpToDate:
            warnOfOtherFolders(page.names);
            ++m_tally.upToDate;
            return;
        case PageUpdate::Status::Changed:
            warnOfOtherFolders(page.names);
            if (!reportChange(page.names, *bytes, update.bytes))
                return;
            if (m_pages.stage(path, update.bytes, &error))
                m_stagedNames.append(page.names);
            else
                failToWrite(path, error);
            return;
        case PageUpdate::Status::NoMarkers:
            if (m_options.requireMarkers) {
                fail(path + QStringLiteral(": no menu or style markers"));
                return;
            }
            ++m_tally.skipped;
            if (!m_options.diff)
                print(QStringLiteral("skipped (no markers): ") + namesText(page.names));
            return;
        case PageUpdate::Status::Failed:
            fail(path + (update.line > 0 ? u':' + QString::number(update.line) : QString())
                + QStringLiteral(": ") + update.error);
            return;
        }
    }

    // Relative menu links can be right for one folder only: the first name's.
    void warnOfOtherFolders(const QStringList &names)
    {
        const QString folder = QFileInfo(names.constFirst()).absolutePath();
        for (const QString &name : names.sliced(1)) {
            if (QFileInfo(name).absolutePath() == folder)
                continue;
            makeRoom();
            printError(QString::fromLatin1(ProgramName) + QStringLiteral(": warning: '") + name
                + QStringLiteral("' is '") + names.constFirst()
                + QStringLiteral(
                    "' in another folder; its menu links are written for the folder of '")
                + names.constFirst() + u'\'');
        }
    }

    // Reports a changed file as the options ask; true when it is to be written.
    bool reportChange(const QStringList &names, QByteArrayView before, QByteArrayView after)
    {
        if (m_options.diff) {
            makeRoomOnOutput();
            writeStandardOutput(unifiedDiff(names.constFirst(), before, after));
        }
        if (!m_options.dryRun())
            return true;
        ++m_tally.updated;
        if (!m_options.diff)
            print(QStringLiteral("out of date: ") + namesText(names));
        return false;
    }

    void updated(const QStringList &names)
    {
        ++m_tally.updated;
        print(QStringLiteral("updated: ") + namesText(names));
    }

    void failToWrite(const QString &path, const QString &error)
    {
        fail(QStringLiteral("cannot write '") + path + QStringLiteral("': ") + error);
    }

    bool failStyleSheet(const QString &what, const QString &path, const QString &error)
    {
        fail(what + path + QStringLiteral("': ") + error + QStringLiteral("; no page was changed"));
        return false;
    }

    void print(const QString &line)
    {
        makeRoomOnOutput();
        printLine(line);
    }

    // Standard output needs the progress line out of the way only when it is a terminal too.
    void makeRoomOnOutput()
    {
        if (isatty(fileno(stdout)))
            makeRoom();
    }

    void makeRoom()
    {
        if (m_progress)
            m_progress->clear();
    }

    SiteMenu &m_site;
    const ApplyOptions &m_options;
    PageFileBatch m_pages;
    QList<QStringList> m_stagedNames; // of each staged page, in the order of the batch
    Tally m_tally;
    ProgressLine *m_progress = nullptr;
};

QString summary(const Tally &tally, const ApplyOptions &options)
{
    return QStringLiteral("%1 %2, %3 up to date, %4 skipped, %5 failed")
        .arg(tally.updated)
        .arg(options.dryRun() ? QStringLiteral("out of date") : QStringLiteral("updated"))
        .arg(tally.upToDate)
        .arg(tally.skipped)
        .arg(tally.failed);
}

} // namespace

int runApply(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("apply"),
        QStringLiteral("Puts the menu of a project into the pages of a site: between\n"
                       "<!-- tessaly:menu --> and <!-- /tessaly:menu --> the menu, between\n"
                       "<!-- tessaly:style --> and <!-- /tessaly:style --> its style."));
    QCommandLineParser &parser = command.parser();
    const QCommandLineOption rootOption(QStringLiteral("root"),
        QStringLiteral("The site's root folder, where relative menu links start (default: the "
                       "first folder named, or the current folder)."),
        QStringLiteral("DIR"));
    const QCommandLineOption cssOption(QStringLiteral("css"),
        QStringLiteral("Writes the menu's style to FILE, before any page, and links the pages "
                       "to it."),
        QStringLiteral("FILE"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
        QStringLiteral("Changes nothing; lists the pages that are out of date and fails when "
                       "there are any."));
    const QCommandLineOption diffOption(QStringLiteral("diff"),
        QStringLiteral("Changes nothing; prints a unified diff of what would change."));
    const QCommandLineOption requireOption(QStringLiteral("require-markers"),
        QStringLiteral("A page without markers is an error rather than skipped."));
    const QCommandLineOption classOption(QStringLiteral("class"),
        QStringLiteral("The class name of the menu (default: menu)."), QStringLiteral("NAME"),
        QStringLiteral("menu"));
    for (const QCommandLineOption &option :
        { rootOption, cssOption, checkOption, diffOption, requireOption, classOption })
        parser.addOption(option);
    ProjectReadOptions readOptions(parser);
    command.addPositional(QStringLiteral("project"), QStringLiteral("The project file."));
    command.addPositional(QStringLiteral("page..."),
        QStringLiteral("Pages, or folders searched for *.htm, *.html, *.shtml and *.php."));

    if (const std::optional<int> done = command.parseAtLeast(arguments, 2))
        return *done;
    if (const std::optional<int> done = readOptions.resolve(command))
        return *done;
    const QStringList names = command.positionals().sliced(1);
    const QString root
        = parser.isSet(rootOption) ? parser.value(rootOption) : defaultSiteRoot(names);
    if (!QFileInfo(root).isDir())
        return usageError(command.command(),
            QStringLiteral("--root '") + root + QStringLiteral("' is not a folder"));
    const ApplyOptions options { parser.isSet(checkOption), parser.isSet(diffOption),
        parser.isSet(requireOption) };

    const QString className = MakeClassName(parser.value(classOption));
    const std::variant<MenuFragments, int> generated
        = generateProjectMenu(command.positionals().front(), readOptions, className);
    if (const int *failed = std::get_if<int>(&generated))
        return *failed;
    const MenuFragments &fragments = std::get<MenuFragments>(generated);

    SiteMenu site(fragments.html, fragments.css, root, parser.value(cssOption));
    ApplyRun run(site, options);
    QStringList missing;
    const QStringList pages = sitePages(names, &missing);
    for (const QString &name : std::as_const(missing))
        run.fail(
            QStringLiteral("cannot read '") + name + QStringLiteral("': no such file or folder"));
    if (!parser.isSet(cssOption) || run.styleSheet(parser.value(cssOption))) {
        run.pages(sitePageFiles(pages));
        run.commit();
        for (const QString &link : site.unreachedLinks())
            printError(QString::fromLatin1(ProgramName) + QStringLiteral(": warning: menu link '")
                + link + QStringLiteral("' reaches no file under the site root '")
                + site.rootFolder() + u'\'');
    }
    const Tally &tally = run.tally();
    if (!options.diff)
        printLine(summary(tally, options));
    if (tally.failed > 0 || (options.check && tally.updated > 0))
        return ExitFailure;
    return ExitSuccess;
}

} // namespace tessaly::cli
