// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// Stored and typed paths are split at the last "/" or "\", so that paths written on Windows
// still resolve.

// What stands for no file in the project, CSS and HTML file names and the labels that show them.
inline const QString NoFile = QStringLiteral("[none]");

// Everything after the last delimiter; the whole path when it has none.
QString fileNamePart(const QString &path);
// Everything up to and including the last delimiter; empty when the path has none.
QString folderPart(const QString &path);

// The file-name part without its final extension.
QString FileNameWithoutExt(const QString &path);

// Removes every trailing delimiter, "/" or "\".
QString StripTrailingDelimiters(const QString &path);

// The path with exactly one trailing delimiter, always "/"; an empty path stays empty.
QString WithTrailingSlash(const QString &path);

// `name` when `folder` (with its trailing delimiter) holds no file of that name, otherwise
// "base (N).ext" with the lowest N from 2 that it holds none of.
QString unusedFileName(const QString &folder, const QString &name);

// Copies the file, replacing an existing target atomically: on failure the target is left as it
// was. True on success; on failure `errorText`, when given, receives the reason.
bool CopyFileOverwrite(const QString &source, const QString &target, QString *errorText = nullptr);

} // namespace tessaly
