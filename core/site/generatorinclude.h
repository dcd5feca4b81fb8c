// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codegen/codeoutput.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Static site generators whose sites share a menu through an include of their own.
enum class SiteGenerator { Hugo, Jekyll, Eleventy };

inline constexpr SiteGenerator SiteGenerators[]
    = { SiteGenerator::Hugo, SiteGenerator::Jekyll, SiteGenerator::Eleventy };

// "hugo", "jekyll", "eleventy" as the command line names them.
QString siteGeneratorKey(SiteGenerator generator);
std::optional<SiteGenerator> siteGeneratorFromKey(const QString &key);
// "Hugo", "Jekyll", "Eleventy".
QString siteGeneratorTitle(SiteGenerator generator);

// The two files, relative to the site's source folder: the menu and its style element.
QString menuIncludePath(SiteGenerator generator);
QString styleIncludePath(SiteGenerator generator);

// What a site's layout calls: the style in its head, then the menu where it goes.
QStringList layoutLines(SiteGenerator generator);

// Empty when `folder` holds the configuration of the generator's sites; otherwise why not, to
// follow the folder's name: "does not look like a site for Hugo (no hugo.toml, ...)".
QString notASiteReason(SiteGenerator generator, const QString &folder);

// The menu's HTML fragment, as "Copy CSS/HTML code to Clipboard" gives it, as a template of the
// generator: site-relative links go through the generator's root-relative filter, and each link
// is marked as the current page when the page built is the one it names ("x/" and
// "x/index.html" being one page). No text of the project can open a template tag.
QString menuIncludeText(SiteGenerator generator, const QString &htmlFragment);
// The menu's CSS fragment in a style element, safe from the template language the same way.
QString styleIncludeText(const QString &cssFragment);

// Writes the generator's two includes into a site's source folder.
struct GeneratorExport
{
    enum class Status { UpToDate, Changed, Failed };
    struct File
    {
        QString path;
        Status status = Status::UpToDate;
        QString error;
    };

    QString error; // the site as a whole: not a folder, not the generator's; nothing was written
    QList<File> files;

    bool failed() const;
    bool changed() const;
};

// Compares each include with its file and, unless `dryRun`, writes the changed ones together
// (both made durable before either replaces its file). A file whose bytes are the same is left
// alone, its times too.
GeneratorExport exportGeneratorIncludes(SiteGenerator generator, const QString &siteFolder,
    const MenuFragments &fragments, bool dryRun);

} // namespace tessaly
