// SPDX-License-Identifier: GPL-3.0-or-later
// What apply does to the files of a site on a real file system: links, owners and modes, and the
// faults of a disk, injected for real (a file size limit, a full tmpfs, an immutable file, a
// read-only mount, a failing flush).

#include "faultinjection.h"
#include "sitecli.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

// A page whose menu region between the begin and end marker comments is empty, so apply has a menu
// to write into it.
const QByteArray MarkedPage = "<html><body>\n<!-- tessaly:menu -->\n<!-- /tessaly:menu -->\n"
                              "</body></html>\n";

// Root changes which cases can run: only root may give files to other users or set the immutable
// flag, and root is not stopped by permission bits.
bool isRoot() { return ::geteuid() == 0; }

struct stat statOf(const QString &path)
{
    struct stat info = {};
    // A failed stat is recorded as a failure, and the zeroed struct is still returned, so later
    // comparisons fail instead of reading garbage.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// What a symbolic link holds; empty for anything else.
QByteArray linkText(const QString &path)
{
    char text[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    // readlink does not end the text with a NUL, so the returned length bounds the copy.
    return length < 0 ? QByteArray() : QByteArray(text, length);
}

// Sets or clears the immutable flag (chattr +i); false where the file system has none.
bool setImmutable(const QString &path, bool immutable)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes; if the read fails, the
    // write is skipped.
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return done;
}

// In the child: writes beyond `bytes` fail with EFBIG instead of ending the program.
std::function<void()> fileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are set, so the child cannot raise them again.
        const rlimit limit { bytes, bytes };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
}

class ApplyFiles : public ::testing::Test
{
protected:
    // Without a valid temporary folder, every path below would be meaningless.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A fresh copy of the example site in its own folder.
    QString exampleSite(const QString &name)
    {
        const QString folder = m_dir.filePath(name);
        copyExampleSite(folder);
        return folder;
    }

    // Runs "apply [options] DemoProject site". In CliSetting, as used below, the second field
    // holds environment entries and the third a function run in the child before the program
    // starts.
    static CliResult apply(
        const QString &site, const QStringList &options = {}, const CliSetting &setting = {})
    {
        return runCli(
            QStringList { QStringLiteral("apply") } + options + QStringList { DemoProject, site },
            setting);
    }

    // The error text the command is expected to print, with the path encoded the same way.
    static QByteArray cannotWrite(const QString &path, const char *reason)
    {
        return "cannot write '" + QFile::encodeName(path) + "': " + reason;
    }

    QTemporaryDir m_dir;
};

TEST_F(ApplyFiles, SymbolicLinksStayLinksAndTheFilesTheyNameTakeTheMenu)
{
    const QString site = exampleSite(QStringLiteral("site"));
    // The shared pages lie outside the site and are reached only through the links.
    QDir().mkpath(m_dir.filePath(QStringLiteral("shared")));
    const QString sharedPage = m_dir.filePath(QStringLiteral("shared/page.html"));
    const QString otherPage = m_dir.filePath(QStringLiteral("shared/other.html"));
    writeBytes(sharedPage, MarkedPage);
    writeBytes(otherPage, MarkedPage);
    // A relative link in a subfolder, and a chain of an absolute link and a relative one.
    const struct
    {
        QString link;
        QByteArray target;
    } links[] = {
        { site + QStringLiteral("/news/shared.html"), "../../shared/page.html" },
        { site + QStringLiteral("/alias.html"), QFile::encodeName(m_dir.filePath("alias.html")) },
        { m_dir.filePath(QStringLiteral("alias.html")), "shared/other.html" },
    };
    for (const auto &link : links)
        ASSERT_EQ(::symlink(link.target.constData(), QFile::encodeName(link.link).constData()), 0);
    // File names only: the contents will change, but no name may appear or vanish.
    const QStringList names = snapshot(m_dir.path()).keys();

    const CliResult first = apply(site);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("7 updated, 0 up to date"));
    for (const auto &link : links)
        EXPECT_EQ(linkText(link.link), link.target) << "still the same link";
    // The menu is the one for the place of the link in the site.
    EXPECT_TRUE(fileBytes(sharedPage).contains("<a href=\"../index.html\">Home</a>"));
    EXPECT_TRUE(fileBytes(otherPage).contains("<a href=\"index.html\">Home</a>"));
    EXPECT_EQ(snapshot(m_dir.path()).keys(), names) << "no temporary file left";

    // A second run finds every page already holding its menu.
    const CliResult second = apply(site);
    EXPECT_TRUE(second.out.contains("0 updated, 7 up to date"));
}

// Two names of one file are one page: written once, with the text it has under its own name.
TEST_F(ApplyFiles, PageWithTwoNamesInTheSiteIsWrittenOnce)
{
    // The same site without extra names, applied, gives the bytes each page should have.
    const QString reference = exampleSite(QStringLiteral("reference"));
    ASSERT_EQ(apply(reference).exitCode, 0);
    const QString site = exampleSite(QStringLiteral("site"));
    const QString products = site + QStringLiteral("/products.html");
    const QString alias = site + QStringLiteral("/alias.html");
    const QString fromFolder = site + QStringLiteral("/news/latest.html");
    const QString cafe = site + QStringLiteral("/cafe.html");
    const QString hardLink = site + QStringLiteral("/zalias.html");
    // Two symbolic links to products.html, one from a subfolder, and a hard link to cafe.html.
    ASSERT_EQ(::symlink("products.html", QFile::encodeName(alias).constData()), 0);
    ASSERT_EQ(::symlink("../products.html", QFile::encodeName(fromFolder).constData()), 0);
    ASSERT_EQ(
        ::link(QFile::encodeName(cafe).constData(), QFile::encodeName(hardLink).constData()), 0);

    const CliResult first = apply(site);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The output line for a page reached by several names.
    const auto updated = [](const QString &page, const QString &otherNames) {
        return QByteArray("updated: " + QFile::encodeName(page) + " (also "
            + QFile::encodeName(otherNames) + ")\n");
    };
    EXPECT_TRUE(first.out.contains(updated(products, alias + QStringLiteral(", ") + fromFolder)))
        << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(updated(cafe, hardLink)));
    // The menu's relative links cannot be right in two folders.
    EXPECT_EQ(first.err,
        "tessaly-cli: warning: '" + QFile::encodeName(fromFolder) + "' is '"
            + QFile::encodeName(products)
            + "' in another folder; its menu links are written for the folder of '"
            + QFile::encodeName(products) + "'\n");
    // 5 is the page count of the example site (see the failure cases below), so the extra names do
    // not add to the count.
    EXPECT_TRUE(first.out.contains("5 updated, 0 up to date, 0 skipped, 0 failed"));
    for (const char *page : { "products.html", "cafe.html" }) {
        const QString name = QLatin1StringView(page);
        // Each page gets the menu for its own name, byte for byte as in the reference site.
        EXPECT_EQ(fileBytes(site + u'/' + name), fileBytes(reference + u'/' + name)) << page;
    }
    EXPECT_EQ(linkText(alias), "products.html");
    // The hard link still shares the inode, so it was not broken by a replacement.
    EXPECT_EQ(statOf(hardLink).st_ino, statOf(cafe).st_ino);

    const CliResult second = apply(site);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.out.contains("0 updated, 5 up to date")) << second.out.toStdString();
    // A --check run also exits 0 once the site is up to date.
    EXPECT_EQ(apply(site, { QStringLiteral("--check") }).exitCode, 0);
}

TEST_F(ApplyFiles, HardLinkedPageIsRewrittenInPlaceOrLeftWhole)
{
    const QString site = exampleSite(QStringLiteral("site"));
    const QString page = site + QStringLiteral("/products.html");
    const QString otherName = m_dir.filePath(QStringLiteral("products-copy.html"));
    ASSERT_EQ(
        ::link(QFile::encodeName(page).constData(), QFile::encodeName(otherName).constData()), 0);
    const QByteArray old = fileBytes(page);
    // The inode shows whether the page was rewritten in place; a new file put in place by rename
    // would get a new inode and break the other name.
    const ino_t inode = statOf(page).st_ino;

    // The new text does not fit under the file size limit: refused before a byte changes.
    const CliResult limited = apply(site, {}, { {}, {}, fileSizeLimit(rlim_t(old.size()) + 1) });
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_TRUE(limited.err.contains(cannotWrite(page, "File too large")))
        << limited.err.toStdString();
    // The refused write leaves the old bytes whole.
    EXPECT_EQ(fileBytes(page), old);

    const CliResult result = apply(site);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(fileBytes(page).contains("aria-current=\"page\">Products</a>"));
    EXPECT_EQ(fileBytes(otherName), fileBytes(page));
    EXPECT_EQ(statOf(page).st_ino, inode);
    // Still the same file under two names.
    EXPECT_EQ(statOf(page).st_nlink, 2u);
}

TEST_F(ApplyFiles, ReplacedPageKeepsOwnerGroupAndMode)
{
    const QString site = exampleSite(QStringLiteral("site"));
    const QString page = site + QStringLiteral("/products.html");
    const QByteArray path = QFile::encodeName(page);
    // An unusual mode, so that a reset to a default mode would show.
    ASSERT_EQ(::chmod(path.constData(), 0604), 0);
    // Only root may give a file to another user; others keep their own files.
    const uid_t owner = isRoot() ? 1234 : ::geteuid();
    const gid_t group = isRoot() ? 5678 : ::getegid();
    ASSERT_EQ(::chown(path.constData(), owner, group), 0);

    const CliResult result = apply(site);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const struct stat after = statOf(page);
    EXPECT_TRUE(fileBytes(page).contains("<!-- begin class menu -->"));
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
}

TEST_F(ApplyFiles, NewStyleSheetTakesItsModeFromTheUmask)
{
    const QString site = exampleSite(QStringLiteral("site"));
    const struct
    {
        mode_t umask;
        mode_t mode;
    } cases[] = { { 022, 0644 }, { 077, 0600 }, { 002, 0664 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.umask);
        // The umask in octal in the name, e.g. menu22.css, gives each case a stylesheet that did
        // not exist before.
        const QString css = m_dir.filePath(QStringLiteral("menu%1.css").arg(c.umask, 0, 8));
        const CliResult result
            = apply(site, { QStringLiteral("--css"), css }, { {}, {}, [c] { ::umask(c.umask); } });
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(statOf(css).st_mode & 07777, c.mode);
    }
}

TEST_F(ApplyFiles, UnwritablePagesAreReportedAndLeftAsTheyAre)
{
    struct Case
    {
        const char *name;
        const char *folder; // of the site
        const char *page; // the page that cannot be written
        const char *reason;
        int failed; // pages
        std::function<bool(const QString &site)> make; // false: not possible here
    };
    // The bind mount is kept outside the loop so that it can be undone at the end of its case.
    std::optional<ReadOnlyBindMount> mount;
    // Makes a setup step that changes the mode of one entry in the site.
    const auto chmodded = [](const char *name, mode_t mode) {
        return [=](const QString &site) {
            return ::chmod(
                       QFile::encodeName(site + u'/' + QLatin1StringView(name)).constData(), mode)
                == 0;
        };
    };
    // Only root may set the immutable flag, so the step reports failure for anyone else.
    const auto immutable = [](const char *name) {
        return [=](const QString &site) {
            return isRoot() && setImmutable(site + u'/' + QLatin1StringView(name), true);
        };
    };
    // When the news folder cannot be written, both of its pages fail, so failed is 2 there; a
    // single unwritable page fails alone.
    const Case cases[] = {
        { "read-only page", "readonly", "products.html", "Permission denied", 1,
            chmodded("products.html", 0444) },
        { "immutable page", "immutable", "cafe.html", "Operation not permitted", 1,
            immutable("cafe.html") },
        { "immutable folder: no temporary file", "immutablefolder", "news/index.html",
            "Operation not permitted", 2, immutable("news") },
        { "read-only mount", "readonlymount", "news/index.html", "Read-only file system", 2,
            [&](const QString &site) {
                mount.emplace(site + QStringLiteral("/news"));
                return mount->isMounted();
            } },
        { "folder without write permission", "lockedfolder", "news/index.html", "Permission denied",
            2, [&](const QString &site) { return !isRoot() && chmodded("news", 0555)(site); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString site = exampleSite(QString::fromLatin1(c.folder));
        // A case the machine or user cannot set up is reported and skipped, not failed.
        if (!c.make(site)) {
            std::cout << "skipped here: " << c.name << '\n';
            continue;
        }
        const QString page = site + u'/' + QLatin1StringView(c.page);
        const auto before = snapshot(site);

        const CliResult result = apply(site);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(cannotWrite(page, c.reason))) << result.err.toStdString();
        // The example site has five pages: the rest are still updated, and none is counted as up
        // to date or skipped.
        EXPECT_TRUE(
            result.out.contains(QStringLiteral("%1 updated, 0 up to date, 0 skipped, %2 failed")
                                    .arg(5 - c.failed)
                                    .arg(c.failed)
                                    .toUtf8()));
        const auto after = snapshot(site);
        EXPECT_EQ(after.value(c.page), before.value(c.page));
        EXPECT_EQ(after.keys(), before.keys()) << "no temporary file left";

        // The setup is undone so the next case and the removal of the temporary folder are not
        // blocked; the results of these calls are ignored.
        mount.reset();
        setImmutable(page, false);
        setImmutable(QFileInfo(page).path(), false);
        ::chmod(QFile::encodeName(QFileInfo(page).path()).constData(), 0755);
    }
}

// A write that fails part way leaves the old page byte for byte and no temporary file.
TEST_F(ApplyFiles, FailedWriteLeavesTheOldPageWhole)
{
    constexpr qsizetype Limit = 64 * 1024;
    QByteArray body;
    // Builds about 96 KiB of text, one and a half times the limit.
    while (body.size() < Limit * 3 / 2)
        body += "<p>Some text of the page.</p>\n";
    std::optional<SmallTmpfs> full;
    const struct
    {
        const char *name;
        const char *reason;
        qsizetype pageSize;
        // May move the site elsewhere; false: not possible here.
        std::function<bool(QString &site)> make;
        std::function<void()> inChild;
    } cases[] = {
        { "file size limit", "File too large", Limit * 3 / 2, [](QString &) { return true; },
            fileSizeLimit(Limit) },
        { "full tmpfs of 64 KB", "No space left on device", Limit * 5 / 8,
            [&](QString &site) {
                full.emplace(Limit);
                // The site is moved onto the tmpfs, which is why make takes the site by reference.
                site = full->path();
                return full->isMounted();
            },
            {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString site = m_dir.filePath(QString::fromLatin1(c.name));
        QDir().mkpath(site);
        if (!c.make(site)) {
            std::cout << "skipped here: " << c.name << '\n';
            continue;
        }
        const QString page = site + QStringLiteral("/page.html");
        // The marked page padded with body text to exactly pageSize bytes.
        writeBytes(page, MarkedPage + body.first(c.pageSize - MarkedPage.size()));
        const auto before = snapshot(site);

        const CliResult result = apply(site, {}, { {}, {}, c.inChild });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(cannotWrite(page, c.reason))) << result.err.toStdString();
        // The whole snapshot must match: the same names and the same bytes.
        EXPECT_EQ(snapshot(site), before);
        // Unmounted before the next case.
        full.reset();
    }
}

// All pages are written before any is put in place: when they cannot be made durable, every page
// stays as it was, a hard-linked one too.
TEST_F(ApplyFiles, PagesArePutInPlaceOnlyOnceFlushed)
{
    const struct
    {
        const char *name;
        const char *failures; // what the preloaded library makes fail
        const char *reason; // nullptr: the pages are updated
    } cases[] = {
        { "the file system cannot be flushed", "syncfs-eio", "Input/output error" },
        { "no syncfs: each page is flushed", "syncfs-enosys", nullptr },
        { "no syncfs, and a page cannot be flushed", "syncfs-enosys fdatasync-eio",
            "Input/output error" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own site, named after its failures with spaces as dashes.
        const QString site = exampleSite(QString::fromLatin1(c.failures).replace(u' ', u'-'));
        const QString page = site + QStringLiteral("/index.html");
        const QString hardLinked = site + QStringLiteral("/products.html");
        // The second name is a sibling of the site folder and not inside it, so products.html is
        // hard linked to a file outside the site.
        ASSERT_EQ(::link(QFile::encodeName(hardLinked).constData(),
                      QFile::encodeName(site + QStringLiteral(".products.html")).constData()),
            0);
        const auto before = snapshot(site);

        // The preloaded library reads the environment variable to know which flush calls to make
        // fail.
        const CliResult result = apply(site, {},
            { {},
                { QStringLiteral("LD_PRELOAD=" TESSALY_FAILING_FLUSH),
                    QStringLiteral("TESSALY_TEST_FAIL_FLUSH=") + QLatin1StringView(c.failures) },
                {} });
        const auto after = snapshot(site);
        // In every case, whether the run fails or succeeds, no temporary file may remain.
        EXPECT_EQ(after.keys(), before.keys()) << "no temporary file left";
        // Without syncfs, each page is flushed by itself, and the run succeeds.
        if (!c.reason) {
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_TRUE(result.out.contains("5 updated, 0 up to date"));
            continue;
        }
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(cannotWrite(page, c.reason))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(cannotWrite(hardLinked, c.reason)));
        // One failed flush stops every page from being put in place, so all five count as failed.
        EXPECT_TRUE(result.out.contains("0 updated, 0 up to date, 0 skipped, 5 failed"));
        // Even the hard-linked page, which would be rewritten in place, keeps its old bytes.
        EXPECT_EQ(after, before);
    }
}

TEST_F(ApplyFiles, StyleSheetThatCannotBeWrittenChangesNoPage)
{
    const struct
    {
        const char *name;
        const char *css; // relative to the site
        const char *message; // before the path
        std::function<bool(const QString &css)> make; // false: not possible here
    } cases[] = {
        { "in a folder that does not exist", "missing/menu.css", "cannot write '",
            [](const QString &) { return true; } },
        { "read-only stylesheet", "menu.css", "cannot write '",
            [](const QString &css) {
                writeBytes(css, "old");
                return QFile::setPermissions(css, QFileDevice::ReadOwner);
            } },
        { "a folder in its place", "menu.css", "cannot read '",
            [](const QString &css) { return QDir().mkpath(css); } },
        { "unreadable stylesheet", "menu.css", "cannot read '",
            [](const QString &css) {
                writeBytes(css, "old");
                return !isRoot() && QFile::setPermissions(css, QFileDevice::WriteOwner);
            } },
    };
    // Numbers the sites so that each case has its own folder.
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString site = exampleSite(QStringLiteral("site%1").arg(++number));
        const QString css = site + u'/' + QLatin1StringView(c.css);
        if (!c.make(css)) {
            std::cout << "skipped here: " << c.name << '\n';
            continue;
        }
        const auto before = snapshot(site);

        const CliResult result = apply(site, { QStringLiteral("--css"), css });
        EXPECT_EQ(result.exitCode, 1);
        // The message, then the stylesheet's path, then the reason after ": ".
        EXPECT_TRUE(result.err.contains(QByteArray(c.message + QFile::encodeName(css) + "': ")))
            << result.err.toStdString();
        // The run ends by saying that no page was changed.
        EXPECT_TRUE(result.err.endsWith("; no page was changed\n"));
        // The stylesheet is handled before any page, so its failure leaves the whole site as it
        // was.
        EXPECT_EQ(snapshot(site), before);
    }
}

} // namespace
} // namespace tessaly
