#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Replaces a page's bytes atomically: a temporary file beside the page, given the page's mode,
// is renamed over it, so a reader sees the old page or the new one, never a part. Unlike
// writeFileAtomically it does not wait for the disk after each file: on a site of thousands of
// pages a flush per page costs far more than the whole update. On failure the page is left as
// it was and `error` says why.
bool replacePageFile(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace tessaly
