// SPDX-License-Identifier: GPL-3.0-or-later
#include "generatorinclude.h"

#include "codegen/codeoutput.h"
#include "codegen/notation.h"
#include "pagefile.h"
#include "sitelinks.h"
#include "support/textcodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

const QLatin1StringView IncludeHrefStart("<a href=\"");

// How a generator's template writes a site-relative link: the filters that make it
// root-relative and fit for the attribute, and whether they take it with a leading "/".
struct LinkFilters
{
    QLatin1StringView filters;
    bool fromSlash;
};

LinkFilters linkFiltersOf(SiteGenerator generator)
{
    switch (generator) {
    case SiteGenerator::Hugo:
        // relURL adds the base path to a link without a leading "/" only; html/template escapes
        // its result for the attribute.
        return { QLatin1StringView("relURL"), false };
    case SiteGenerator::Jekyll:
        // Liquid escapes nothing by itself.
        return { QLatin1StringView("relative_url | xml_escape"), true };
    case SiteGenerator::Eleventy:
        // url adds the path prefix to a link with a leading "/" only; escape marks its result
        // safe, so it is escaped once whether autoescape is on or off.
        return { QLatin1StringView("url | escape"), true };
    }
    return {};
}

// A link in a template string literal. The literal's own delimiters and escapes, the filter
// separator and the braces of template tags are percent-encoded, as are control characters,
// which no literal may hold; a link means the same with them encoded.
QString templateLiteral(QStringView link)
{
    QString out;
    out.reserve(link.size());
    for (const QChar c : link) {
        const char16_t code = c.unicode();
        if (code < 0x20 || code == 0x7F || QStringView(u"\"'\\`{}|").contains(c))
            out += u'%' + QString::number(code, 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

// Text of the project in markup: braces written as character references open and close no
// template tag ("#}" alone is an error to Nunjucks), and a browser reads them as the same
// characters.
QString withoutTagOpenings(QStringView text)
{
    return text.toString()
        .replace(u'{', QStringLiteral("&#123;"))
        .replace(u'}', QStringLiteral("&#125;"));
}

QString linkExpression(SiteGenerator generator, const QString &link)
{
    const LinkFilters filters = linkFiltersOf(generator);
    return QStringLiteral("{{ \"") + (filters.fromSlash ? QStringLiteral("/") : QString())
        + templateLiteral(link) + QStringLiteral("\" | ") + filters.filters + QStringLiteral(" }}");
}

// The root-relative addresses the page a link names is built at: "news/" and
// "news/index.html" for a folder or its index page, "" and "index.html" for the root.
QStringList pageAddresses(const QString &linkedPath)
{
    const qsizetype nameAt = linkedPath.lastIndexOf(u'/') + 1;
    const QStringView name = QStringView(linkedPath).sliced(nameAt);
    if (!name.isEmpty() && name != u"index.html")
        return { linkedPath };
    const QString folder = linkedPath.first(nameAt);
    return { folder, folder + QStringLiteral("index.html") };
}

QString currentPageCondition(SiteGenerator generator, const QStringList &addresses)
{
    const QString attribute = CurrentPageAttribute;
    if (generator == SiteGenerator::Hugo) {
        // .RelPermalink and relURL both carry the base path.
        QString condition = QStringLiteral("{{ if eq .RelPermalink");
        for (const QString &address : addresses)
            condition += QStringLiteral(" (\"") + templateLiteral(address)
                + QStringLiteral("\" | relURL)");
        return condition + QStringLiteral(" }}") + attribute + QStringLiteral("{{ end }}");
    }
    // Jekyll's and Eleventy's page.url leave the base path out.
    QStringList tests;
    for (const QString &address : addresses)
        tests.append(QStringLiteral("page.url == \"/") + templateLiteral(address) + u'"');
    return QStringLiteral("{% if ") + tests.join(QStringLiteral(" or ")) + QStringLiteral(" %}")
        + attribute + QStringLiteral("{% endif %}");
}

// From the first "?" or "#" on.
QStringView linkSuffix(QStringView link)
{
    const auto mark
        = std::find_if(link.begin(), link.end(), [](QChar c) { return c == u'?' || c == u'#'; });
    return link.sliced(mark - link.begin());
}

QString menuLine(SiteGenerator generator, QString line)
{
    const qsizetype start = line.indexOf(IncludeHrefStart);
    const qsizetype valueBegin = start + IncludeHrefStart.size();
    const qsizetype end = start < 0 ? -1 : line.indexOf(u'"', valueBegin);
    if (end < 0)
        return withoutTagOpenings(line);
    // The demonstration page marks a link as current; the template marks the page's own.
    if (QStringView(line).sliced(end + 1).startsWith(CurrentPageAttribute))
        line.remove(end + 1, CurrentPageAttribute.size());
    const QString link = hrefLink(line.sliced(valueBegin, end - valueBegin));
    const std::optional<QString> linkedPath
        = isSiteRelativeLink(link) ? linkedSitePath(link) : std::nullopt;
    QString value;
    QString condition;
    if (linkedPath) {
        value = linkExpression(generator, *linkedPath + linkSuffix(link));
        condition = currentPageCondition(generator, pageAddresses(*linkedPath));
    } else {
        value = withoutTagOpenings(QStringView(line).sliced(valueBegin, end - valueBegin));
    }
    return withoutTagOpenings(QStringView(line).first(valueBegin)) + value + u'"' + condition
        + withoutTagOpenings(QStringView(line).sliced(end + 1));
}

QString joinedLines(const QStringList &lines)
{
    const QString lineEnd = QStringLiteral("\r\n");
    return lines.join(lineEnd) + lineEnd;
}

// In the generated rules a brace stands beside blanks and line ends; one beside "{", "%" or "#"
// is in a name or a string of the project, where a CSS escape means the same character.
QString cssWithoutTagOpenings(const QString &css)
{
    const auto isTagMark = [](QChar c) { return c == u'{' || c == u'%' || c == u'#'; };
    QString out;
    out.reserve(css.size());
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css.at(i);
        if (c == u'{' && i + 1 < css.size() && isTagMark(css.at(i + 1)))
            out += QStringLiteral("\\7B ");
        else if (c == u'}' && i > 0 && css.at(i - 1) == u'#')
            out += QStringLiteral("\\7D ");
        else
            out += c;
    }
    return out;
}

GeneratorExport::Status includeStatus(const QString &path, const QByteArray &bytes, QString &error)
{
    if (!QFileInfo::exists(path))
        return GeneratorExport::Status::Changed;
    const std::optional<QByteArray> before = readFileBytes(path, error);
    if (!before)
        return GeneratorExport::Status::Failed;
    return *before == bytes ? GeneratorExport::Status::UpToDate : GeneratorExport::Status::Changed;
}

bool stageInclude(
    PageFileBatch &batch, const QString &path, const QByteArray &bytes, QString &error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("cannot make its folder");
        return false;
    }
    return batch.stage(path, bytes, &error);
}

bool holdsAnyOf(const QDir &folder, const QStringList &names)
{
    return std::any_of(
        names.begin(), names.end(), [&](const QString &name) { return folder.exists(name); });
}

bool namesEleventyPackage(const QDir &folder)
{
    QFile package(folder.filePath(QStringLiteral("package.json")));
    return package.open(QIODevice::ReadOnly) && package.readAll().contains("\"@11ty/eleventy\"");
}

QString alternativesText(const QStringList &names)
{
    return names.sliced(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ")
        + names.constLast();
}

} // namespace

QString siteGeneratorKey(SiteGenerator generator)
{
    switch (generator) {
    case SiteGenerator::Hugo:
        return QStringLiteral("hugo");
    case SiteGenerator::Jekyll:
        return QStringLiteral("jekyll");
    case SiteGenerator::Eleventy:
        return QStringLiteral("eleventy");
    }
    return {};
}

std::optional<SiteGenerator> siteGeneratorFromKey(const QString &key)
{
    for (const SiteGenerator generator : SiteGenerators) {
        if (key == siteGeneratorKey(generator))
            return generator;
    }
    return std::nullopt;
}

QString siteGeneratorTitle(SiteGenerator generator)
{
    const QString key = siteGeneratorKey(generator);
    return key.front().toUpper() + key.sliced(1);
}

QString menuIncludePath(SiteGenerator generator)
{
    switch (generator) {
    case SiteGenerator::Hugo:
        return QStringLiteral("layouts/partials/tessaly-menu.html");
    case SiteGenerator::Jekyll:
        return QStringLiteral("_includes/tessaly-menu.html");
    case SiteGenerator::Eleventy:
        return QStringLiteral("_includes/tessaly-menu.njk");
    }
    return {};
}

QString styleIncludePath(SiteGenerator generator)
{
    QString path = menuIncludePath(generator);
    return path.replace(QStringLiteral("tessaly-menu"), QStringLiteral("tessaly-style"));
}

QStringList layoutLines(SiteGenerator generator)
{
    QStringList lines;
    for (const QString &path : { styleIncludePath(generator), menuIncludePath(generator) }) {
        const QString name = QFileInfo(path).fileName();
        switch (generator) {
        case SiteGenerator::Hugo:
            lines.append(QStringLiteral("{{ partial \"") + name + QStringLiteral("\" . }}"));
            break;
        case SiteGenerator::Jekyll:
            lines.append(QStringLiteral("{% include ") + name + QStringLiteral(" %}"));
            break;
        case SiteGenerator::Eleventy:
            lines.append(QStringLiteral("{% include \"") + name + QStringLiteral("\" %}"));
            break;
        }
    }
    return lines;
}

QString notASiteReason(SiteGenerator generator, const QString &folder)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("is not a folder");
    QStringList names;
    switch (generator) {
    case SiteGenerator::Hugo:
        names = { QStringLiteral("hugo.toml"), QStringLiteral("hugo.yaml"),
            QStringLiteral("hugo.json"), QStringLiteral("config.toml"),
            QStringLiteral("config.yaml"), QStringLiteral("config.json"),
            QStringLiteral("config/_default") };
        break;
    case SiteGenerator::Jekyll:
        names = { QStringLiteral("_config.yml"), QStringLiteral("_config.yaml"),
            QStringLiteral("_config.toml") };
        break;
    case SiteGenerator::Eleventy:
        names = { QStringLiteral(".eleventy.js"), QStringLiteral("eleventy.config.js"),
            QStringLiteral("eleventy.config.mjs"), QStringLiteral("eleventy.config.cjs") };
        break;
    }
    if (holdsAnyOf(dir, names))
        return {};
    if (generator == SiteGenerator::Eleventy) {
        // Eleventy runs without a configuration file of its own.
        if (namesEleventyPackage(dir))
            return {};
        names.append(QStringLiteral("package.json naming @11ty/eleventy"));
    }
    return QStringLiteral("does not look like a site for ") + siteGeneratorTitle(generator)
        + QStringLiteral(" (no ") + alternativesText(names) + u')';
}

QString menuIncludeText(SiteGenerator generator, const QString &htmlFragment)
{
    QStringList lines = fragmentLines(htmlFragment);
    for (QString &line : lines)
        line = menuLine(generator, line);
    return joinedLines(lines);
}

QString styleIncludeText(const QString &cssFragment)
{
    return joinedLines(QStringList(QStringLiteral("<style>"))
        + fragmentLines(cssWithoutTagOpenings(cssFragment))
        + QStringList(QStringLiteral("</style>")));
}

bool GeneratorExport::failed() const
{
    return !error.isEmpty() || std::any_of(files.begin(), files.end(), [](const File &file) {
        return file.status == Status::Failed;
    });
}

bool GeneratorExport::changed() const
{
    return std::any_of(files.begin(), files.end(),
        [](const File &file) { return file.status == Status::Changed; });
}

GeneratorExport exportGeneratorIncludes(
    SiteGenerator generator, const QString &siteFolder, const MenuFragments &fragments, bool dryRun)
{
    GeneratorExport result;
    result.error = notASiteReason(generator, siteFolder);
    if (!result.error.isEmpty())
        return result;
    const QDir site(siteFolder);
    const std::pair<QString, QString> includes[] = {
        { menuIncludePath(generator), menuIncludeText(generator, fragments.html) },
        { styleIncludePath(generator), styleIncludeText(fragments.css) },
    };
    PageFileBatch batch;
    QList<qsizetype> staged; // in the order of the batch
    for (const auto &[relativePath, text] : includes) {
        GeneratorExport::File file { site.filePath(relativePath), {}, {} };
        const QByteArray bytes = encodeUtf8(text);
        file.status = includeStatus(file.path, bytes, file.error);
        if (!dryRun && file.status == GeneratorExport::Status::Changed) {
            if (stageInclude(batch, file.path, bytes, file.error))
                staged.append(result.files.size());
            else
                file.status = GeneratorExport::Status::Failed;
        }
        result.files.append(file);
    }
    // The two includes work together: when one cannot be written, neither changes.
    if (result.failed()) {
        for (const qsizetype i : std::as_const(staged)) {
            result.files[i].status = GeneratorExport::Status::Failed;
            result.files[i].error
                = QStringLiteral("left as it was, as the other include cannot be written");
        }
        return result;
    }
    const QList<PageFileBatch::Outcome> outcomes = batch.commit();
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        if (outcomes.at(i).error.isEmpty())
            continue;
        result.files[staged.at(i)].status = GeneratorExport::Status::Failed;
        result.files[staged.at(i)].error = outcomes.at(i).error;
    }
    return result;
}

} // namespace tessaly
