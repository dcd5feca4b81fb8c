// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitemenu.h"

#include "codegen/codeoutput.h"
#include "codegen/notation.h"
#include "pagemarkers.h"
#include "sitelinks.h"
#include "support/textcodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace tessaly {

namespace {

// Only this exact text is looked for, and only its first occurrence on each line, so each menu
// line holds at most one MenuLink.
const QLatin1StringView HrefStart("<a href=\"");

// The first LF decides: CRLF when a CR precedes it, otherwise LF. With no LF at all, the page uses
// CR if it has any, else LF.
QByteArrayView pageLineEnd(QByteArrayView page)
{
    const qsizetype lf = page.indexOf('\n');
    if (lf > 0 && page.at(lf - 1) == '\r')
        return "\r\n";
    if (lf >= 0)
        return "\n";
    return page.contains('\r') ? QByteArrayView("\r") : QByteArrayView("\n");
}

enum class PageEncoding { Utf8, Windows1252 };
enum class Escape { Html, Css };

bool isAsciiBytes(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// What an ASCII page declares in its head: "charset=windows-1252" or one of the names browsers
// take for it.
bool declaresWindows1252(QByteArrayView page)
{
    // Only the first 1024 bytes are searched, lowercased, and only the first "charset=". Quotes
    // after "=" are skipped and the name is matched as a prefix, so "us-ascii" also counts as
    // Windows-1252.
    const QByteArray head
        = page.first(std::min<qsizetype>(page.size(), 1024)).toByteArray().toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at < 0)
        return false;
    QByteArrayView name = QByteArrayView(head).sliced(at + 8);
    while (name.startsWith('"') || name.startsWith('\''))
        name = name.sliced(1);
    for (const QByteArrayView known : { "windows-1252", "iso-8859-1", "latin1", "us-ascii" }) {
        if (name.startsWith(known))
            return true;
    }
    return false;
}

// The encoding of the page's own bytes, those outside its regions (what stood inside is replaced
// and must not decide): a byte-order mark or valid UTF-8 with other than ASCII means UTF-8,
// invalid UTF-8 means Windows-1252; ASCII alone is what the charset declaration says, UTF-8 by
// default. Markers are ASCII, so no character spans two parts.
PageEncoding pageEncoding(const QList<QByteArrayView> &parts)
{
    // The parts list is never empty, since outsideParts adds one more part than there are regions.
    // A byte-order mark can only stand at the front of the first part.
    if (parts.front().startsWith("\xEF\xBB\xBF"))
        return PageEncoding::Utf8;
    bool ascii = true;
    for (const QByteArrayView part : parts) {
        if (!part.isValidUtf8())
            return PageEncoding::Windows1252;
        ascii = ascii && isAsciiBytes(part);
    }
    if (!ascii)
        return PageEncoding::Utf8;
    const bool declared = std::any_of(parts.begin(), parts.end(), declaresWindows1252);
    return declared ? PageEncoding::Windows1252 : PageEncoding::Utf8;
}

// Gives regions.size() + 1 slices, which the page's ascending, non-overlapping regions from
// scanMarkers keep in range.
QList<QByteArrayView> outsideParts(QByteArrayView page, const QList<MarkedRegion> &regions)
{
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    for (const MarkedRegion &region : regions) {
        parts.append(page.sliced(from, region.begin - from));
        from = region.end;
    }
    parts.append(page.sliced(from));
    return parts;
}

QByteArray encodeWindows1252(QStringView text, Escape escape)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A surrogate pair is joined into one code point before the lookup, so each character gets
        // one byte or one escape.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text.at(++i).unicode());
        const int byte = windows1252Byte(code);
        if (byte >= 0)
            out.append(char(byte));
        else if (escape == Escape::Html)
            out.append("&#" + QByteArray::number(uint(code)) + ';');
        else
            out.append('\\' + QByteArray::number(uint(code), 16).toUpper() + ' ');
    }
    return out;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The page's encoding is looked at only when the text needs it, which is seldom: captions and
// links are ASCII in the fragments.
QByteArray regionBytes(const QStringList &lines, QByteArrayView lineEnd, QByteArrayView indent,
    const std::function<PageEncoding()> &encoding, Escape escape)
{
    const QString eol = QString::fromLatin1(lineEnd);
    // For lines {"<ul>", "</ul>"}, an LF page and indent "  ", this gives "\n<ul>\n</ul>\n  ". The
    // end marker thus keeps its place and indent, and the lines themselves are not indented.
    const QString text = eol + lines.join(eol) + eol + QString::fromLatin1(indent);
    // ASCII text is the same bytes in either encoding, so the page's encoding is never worked out
    // for it.
    if (isAscii(text))
        return text.toLatin1();
    if (encoding() == PageEncoding::Utf8)
        return encodeUtf8(text);
    return encodeWindows1252(text, escape);
}

QString decodedLink(const QString &link)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(link.toLatin1()));
}

// A file path as an href value. A path has no escapes, query or fragment, so its every "%", "?"
// and "#" is part of a name.
QString pathLink(QString path)
{
    // "%" is escaped first; escaping it later would turn the "%3F" and "%23" just written into
    // "%253F" and "%2523".
    path.replace(u'%', QStringLiteral("%25"))
        .replace(u'?', QStringLiteral("%3F"))
        .replace(u'#', QStringLiteral("%23"));
    return LinkAttribute(path);
}

} // namespace

// The root is made absolute and cleaned, and the style sheet path absolute, so sitePathOf and
// relativeFilePath work with the same form of both.
SiteMenu::SiteMenu(const QString &htmlFragment, const QString &cssFragment,
    const QString &rootFolder, const QString &styleSheetPath)
    : m_root(QDir::cleanPath(QDir(rootFolder).absolutePath()))
    , m_cssFragment(cssFragment)
    , m_styleSheetPath(styleSheetPath.isEmpty() ? QString() : QDir(styleSheetPath).absolutePath())
    , m_menuLines(fragmentLines(htmlFragment))
{
    if (m_styleSheetPath.isEmpty()) {
        // Without a style sheet the CSS is written inline between the style markers; with one,
        // folderMenu writes a link element per folder instead.
        m_styleLines = QStringList(QStringLiteral("<style>")) + fragmentLines(cssFragment)
            + QStringList(QStringLiteral("</style>"));
    }
    for (qsizetype i = 0; i < m_menuLines.size(); ++i) {
        QString &line = m_menuLines[i];
        const qsizetype start = line.indexOf(HrefStart);
        const qsizetype end = start < 0 ? -1 : line.indexOf(u'"', start + HrefStart.size());
        // A line without a complete double-quoted href holds no link and gets no MenuLink.
        if (end < 0)
            continue;
        // The demonstration page marks a link as current; each page marks its own.
        if (QStringView(line).sliced(end + 1).startsWith(CurrentPageAttribute))
            line.remove(end + 1, CurrentPageAttribute.size());
        MenuLink menuLink;
        menuLink.line = i;
        menuLink.hrefBegin = start + HrefStart.size();
        menuLink.hrefEnd = end;
        menuLink.href = line.sliced(menuLink.hrefBegin, end - menuLink.hrefBegin);
        if (isSiteRelativeLink(menuLink.href)) {
            // The link's path is stored with "&amp;" and percent escapes undone, so it can be
            // compared with file names. A link that climbs above the root has no linkedPath.
            if (const std::optional<QString> path = linkedSitePath(menuLink.href))
                menuLink.linkedPath = decodedLink(hrefLink(*path));
        }
        m_links.append(menuLink);
    }
}

// The separate style sheet is always UTF-8, whatever encoding the pages use.
QByteArray SiteMenu::styleSheetBytes() const { return encodeUtf8(m_cssFragment); }

QStringList SiteMenu::unreachedLinks() const
{
    QStringList unreached;
    for (const MenuLink &menuLink : m_links) {
        if (!isSiteRelativeLink(menuLink.href))
            continue;
        // A link that climbs above the root counts as unreached, like one whose file is missing
        // under the root.
        if (!menuLink.linkedPath || !QFileInfo::exists(m_root + u'/' + *menuLink.linkedPath))
            unreached.append(hrefLink(menuLink.href));
    }
    unreached.removeDuplicates();
    return unreached;
}

// Results are cached under the folder's segments joined by "/", so each folder's lines and style
// are built once per SiteMenu.
const SiteMenu::FolderMenu &SiteMenu::folderMenu(const QStringList &folder)
{
    const QString key = folder.join(u'/');
    const auto found = m_folders.constFind(key);
    if (found != m_folders.constEnd())
        return *found;
    // The links are rewritten as written, so their escapes and fragments stay as they are; the
    // folder's names are compared in the same form.
    QStringList linkSegments;
    for (const QString &segment : folder)
        linkSegments.append(pathLink(segment));
    FolderMenu menu;
    menu.menuLines = m_menuLines;
    for (const MenuLink &menuLink : std::as_const(m_links)) {
        qsizetype hrefEnd = menuLink.hrefEnd;
        if (isSiteRelativeLink(menuLink.href)) {
            const QString rewritten = linkFromFolder(menuLink.href, linkSegments);
            // The rewritten href can differ in length. The position after its closing quote is
            // therefore recorded anew for the per-page current mark.
            menu.menuLines[menuLink.line].replace(
                menuLink.hrefBegin, menuLink.hrefEnd - menuLink.hrefBegin, rewritten);
            hrefEnd = menuLink.hrefBegin + rewritten.size();
        }
        // One entry for each link, in the order of m_links, so menuLinesFor can use the same index
        // for both.
        menu.currentMarkAt.append(hrefEnd + 1);
    }
    if (m_styleSheetPath.isEmpty()) {
        menu.styleLines = m_styleLines;
    } else {
        const QString pageFolder = key.isEmpty() ? m_root : m_root + u'/' + key;
        // With root "/s", sheet "/s/css/menu.css" and folder "shop", the href becomes
        // "../css/menu.css".
        menu.styleLines = { QStringLiteral("<link rel=\"stylesheet\" href=\"")
            + pathLink(QDir(pageFolder).relativeFilePath(m_styleSheetPath))
            + QStringLiteral("\">") };
    }
    return *m_folders.insert(key, menu);
}

QString SiteMenu::sitePathOf(const QString &path) const
{
    // A path outside the root comes back starting with "../", which update refuses.
    return QDir(m_root).relativeFilePath(QDir(path).absolutePath());
}

const QList<std::optional<FileId>> &SiteMenu::linkFiles()
{
    // Filled on the first call only; a size equal to m_links marks it as done. A link without
    // linkedPath gets nothing.
    if (m_linkFiles.size() == m_links.size())
        return m_linkFiles;
    for (const MenuLink &menuLink : std::as_const(m_links)) {
        m_linkFiles.append(
            menuLink.linkedPath ? fileIdOf(m_root + u'/' + *menuLink.linkedPath) : std::nullopt);
    }
    return m_linkFiles;
}

bool SiteMenu::reachesPage(
    qsizetype link, const QStringList &sitePaths, const std::optional<FileId> &file)
{
    const std::optional<QString> &linkedPath = m_links.at(link).linkedPath;
    if (!linkedPath)
        return false;
    const bool named = std::any_of(sitePaths.begin(), sitePaths.end(),
        [&](const QString &sitePath) { return namesPage(*linkedPath, sitePath); });
    // A page is reached by any of its names, or by file identity when the link's file and the
    // page's file compare equal. The identity check lets another name of the same file also count.
    return named || (file && linkFiles().at(link) == file);
}

QStringList SiteMenu::menuLinesFor(
    const SitePage &page, const QString &sitePath, const FolderMenu &menu)
{
    QStringList sitePaths { sitePath };
    // The first name is the page itself, already given as `sitePath`; the others are made
    // root-relative here.
    for (const QString &name : page.names.sliced(1))
        sitePaths.append(sitePathOf(name));
    QStringList lines = menu.menuLines;
    for (qsizetype i = 0; i < m_links.size(); ++i) {
        if (reachesPage(i, sitePaths, page.file))
            lines[m_links.at(i).line].insert(menu.currentMarkAt.at(i), CurrentPageAttribute);
    }
    return lines;
}

PageUpdate SiteMenu::update(const SitePage &sitePage, QByteArrayView page)
{
    PageUpdate result;
    // The first name decides the page's folder, and so how its menu links are rewritten.
    const QString sitePath = sitePathOf(sitePage.names.constFirst());
    if (sitePath.startsWith(QStringLiteral("../"))) {
        result.status = PageUpdate::Status::Failed;
        result.error = QStringLiteral("the page is outside the site root '%1'").arg(m_root);
        return result;
    }
    const MarkerScan scan = scanMarkers(page);
    if (scan.error) {
        result.status = PageUpdate::Status::Failed;
        result.line = scan.error->line;
        result.error = scan.error->message;
        return result;
    }
    if (scan.regions.isEmpty()) {
        result.status = PageUpdate::Status::NoMarkers;
        return result;
    }

    const FolderMenu &menu = folderMenu(folderSegments(sitePath));
    const QByteArrayView lineEnd = pageLineEnd(page);
    const QStringList menuLines = menuLinesFor(sitePage, sitePath, menu);
    // The encoding is worked out at most once per page, and only when some region's text is not
    // ASCII.
    std::optional<PageEncoding> known;
    const auto encoding = [&] {
        if (!known)
            known = pageEncoding(outsideParts(page, scan.regions));
        return *known;
    };
    QList<QByteArray> replacements;
    bool changed = false;
    for (const MarkedRegion &region : scan.regions) {
        const bool isMenu = region.kind == MarkerKind::Menu;
        QByteArray text = regionBytes(isMenu ? menuLines : menu.styleLines, lineEnd, region.indent,
            encoding, isMenu ? Escape::Html : Escape::Css);
        // The comparison is byte for byte with what stands between the markers, so running again
        // on an updated page reports no change.
        changed = changed || page.sliced(region.begin, region.end - region.begin) != text;
        replacements.append(std::move(text));
    }
    // With nothing to change, the result is returned with its default status and no bytes.
    if (!changed)
        return result;

    result.status = PageUpdate::Status::Changed;
    result.bytes.reserve(page.size() + 4096);
    qsizetype copied = 0;
    // Everything outside the regions, the markers included, is copied unchanged; only the bytes
    // between each pair are replaced.
    for (qsizetype i = 0; i < scan.regions.size(); ++i) {
        const MarkedRegion &region = scan.regions.at(i);
        result.bytes.append(page.sliced(copied, region.begin - copied));
        result.bytes.append(replacements.at(i));
        copied = region.end;
    }
    result.bytes.append(page.sliced(copied));
    return result;
}

} // namespace tessaly
