// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileid.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// The whole file; nothing when it cannot be read, and `error` says why.
std::optional<QByteArray> readFileBytes(const QString &path, QString &error);

// Replaces the files of a site together. Each new text is first written to a temporary file
// beside the file it replaces; once all are written they are made durable with one flush per
// file system, and only then renamed over their files, so that a failure before the renames
// leaves every file as it was. A reader sees a file's old text or its new one, never a part.
//
// A symbolic link stays a link: the file it names is replaced. A file with other hard links is
// rewritten in place after the flush rather than split from its other names. A replaced file
// keeps its owner (where the system allows it), group and mode; a new file gets the mode the
// umask leaves of 0666. Each file is written once: a second name of a staged file is refused, and
// a file that another one took the place of by the commit is left alone.
class PageFileBatch final
{
public:
    struct Outcome
    {
        QString path;
        QString error; // empty when the file holds its new text
    };

    PageFileBatch() = default;
    // Removes the temporary files of a batch that was not committed.
    ~PageFileBatch();
    PageFileBatch(const PageFileBatch &) = delete;
    PageFileBatch &operator=(const PageFileBatch &) = delete;

    // Writes the new text of the file at `path` beside it. On failure the file is left as it
    // was, no temporary file stays behind, and `error` says why.
    bool stage(const QString &path, QByteArrayView bytes, QString *error);

    // Puts the staged files in place, in the order they were staged. A file that cannot be
    // replaced is left as it was; when the files cannot be made durable, none is replaced.
    QList<Outcome> commit();

private:
    struct Entry
    {
        QString path;
        QByteArray target; // the file itself, symbolic links followed
        QByteArray temporary; // empty for a file rewritten in place
        QByteArray inPlaceBytes;
        dev_t device = 0;
        std::optional<FileId> file; // the file replaced; nothing for a new one
    };

    bool isStaged(
        const QByteArray &target, const std::optional<FileId> &file, QString &error) const;
    bool stageTemporary(Entry &entry, const struct stat *old, QByteArrayView bytes, QString &error);
    bool openFileSystem(const QByteArray &folder, dev_t &device, QString &error);
    QString makeDurable();
    void putAllInPlace(QList<QString> &errors);
    static bool putInPlace(Entry &entry, QString &error);
    void discard();

    QList<Entry> m_entries;
    QHash<dev_t, int> m_fileSystems; // an open folder of each file system written to
};

} // namespace tessaly
