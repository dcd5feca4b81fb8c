// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths.h"

#include "support/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

bool isPathDelimiter(QChar c) { return c == u'/' || c == u'\\'; }

// Each search gives -1 when that delimiter is absent, so the result is -1 for a path with neither,
// and the callers' +1 turns it into 0: the whole path as file name and an empty folder.
qsizetype lastDelimiter(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString fileNamePart(const QString &path) { return path.mid(lastDelimiter(path) + 1); }

QString folderPart(const QString &path) { return path.left(lastDelimiter(path) + 1); }

QString FileNameWithoutExt(const QString &path)
{
    const QString name = fileNamePart(path);
    // Only the last dot counts, so "C:\dir\a.tar.gz" gives "a.tar" and ".profile" gives the empty
    // text.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString StripTrailingDelimiters(const QString &path)
{
    qsizetype length = path.size();
    // Both kinds of delimiter are removed in any mix: "dir/\" gives "dir" and "/" gives the empty
    // text.
    while (length > 0 && isPathDelimiter(path.at(length - 1)))
        --length;
    return path.left(length);
}

QString WithTrailingSlash(const QString &path)
{
    if (path.isEmpty())
        return path;
    // A trailing "\" is replaced too, so "dir\" and "dir//" both give "dir/".
    return StripTrailingDelimiters(path) + u'/';
}

QString unusedFileName(const QString &folder, const QString &name)
{
    const QFileInfo file(name);
    const QString extension = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    QString candidate = name;
    // `folder` must already end with its delimiter, as the name is appended to it directly; with
    // "a.txt" taken, the candidates run "a (2).txt", "a (3).txt" and so on.
    for (int n = 2; QFileInfo::exists(folder + candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(file.completeBaseName()).arg(n) + extension;
    return candidate;
}

bool CopyFileOverwrite(const QString &source, const QString &target, QString *errorText)
{
    // Stores the reason when a place for it was given and returns false, so each failure below is
    // a single return.
    const auto fail = [errorText](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    AtomicFileWriter out(target);
    if (!out.open())
        return fail(out.errorString());
    constexpr qint64 ChunkSize = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(in.errorString());
        if (!out.write(chunk))
            return fail(out.errorString());
    }
    // fail runs only when commit returns false, and then reports the writer's error.
    return out.commit() || fail(out.errorString());
}

} // namespace tessaly
