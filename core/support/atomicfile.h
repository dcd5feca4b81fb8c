#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Writes the bytes atomically (temporary file beside the target, then rename). A read-only
// target is made writable and replaced; on failure the previous file is left whole, with its
// permissions, and `error` (when given) says why.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace tessaly
