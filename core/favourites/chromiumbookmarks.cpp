// SPDX-License-Identifier: GPL-3.0-or-later
#include "chromiumbookmarks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaly {

namespace {

// The roots in the order the browser shows them; other roots follow by name.
const char *const KnownRoots[] = { "bookmark_bar", "other", "synced" };

// Declared ahead because entry() and children() call each other, one level per nested folder.
QList<Favourite> children(const QJsonObject &folder);

// A node whose type is neither "url" nor "folder", or that has no type, is left out. A missing
// "name" gives an empty title.
std::optional<Favourite> entry(const QJsonObject &node)
{
    const QString type = node.value(u"type").toString();
    const QString title = node.value(u"name").toString();
    if (type == u"url")
        return Favourite::link(title, node.value(u"url").toString());
    if (type == u"folder")
        return Favourite::folder(title, children(node));
    return std::nullopt;
}

QList<Favourite> children(const QJsonObject &folder)
{
    QList<Favourite> entries;
    // A folder without "children" gives an empty list. A child that is not an object reads as an
    // empty object, so it has no type and is skipped.
    for (const QJsonValue &child : folder.value(u"children").toArray()) {
        if (std::optional<Favourite> found = entry(child.toObject()))
            entries.append(std::move(*found));
    }
    return entries;
}

} // namespace

std::optional<QList<Favourite>> ChromiumBookmarks::read(QString *error) const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject roots = document.object().value(u"roots").toObject();
    // A parse failure leaves the document empty, so roots is empty too. Both cases give the same
    // message.
    if (parseError.error != QJsonParseError::NoError || roots.isEmpty()) {
        *error = QStringLiteral("not a bookmarks file");
        return std::nullopt;
    }
    // The known roots come first even when the file lacks them; such roots have no children and
    // are skipped below. QJsonObject returns its keys sorted, so the remaining roots follow in
    // name order.
    QStringList order;
    for (const char *root : KnownRoots)
        order.append(QLatin1String(root));
    for (const QString &key : roots.keys()) {
        if (!order.contains(key))
            order.append(key);
    }
    QList<Favourite> folders;
    for (const QString &key : order) {
        const QJsonObject root = roots.value(key).toObject();
        // The browser keeps roots that the user never filled; they would only be clutter.
        if (root.value(u"children").toArray().isEmpty())
            continue;
        // A root without a "name" is titled with its key.
        folders.append(Favourite::folder(root.value(u"name").toString(key), children(root)));
    }
    return folders;
}

} // namespace tessaly
