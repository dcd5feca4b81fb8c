// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tessaly {

// Stands in for the desktop as the handler of a URL scheme and records what it was asked to
// open (QDesktopServices::setUrlHandler with the slot "open").
class UrlRecorder final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace tessaly
