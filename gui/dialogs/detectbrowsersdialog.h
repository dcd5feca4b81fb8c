// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/browserdetection.h"

#include <QDialog>

class QListWidget;

namespace tessaly {

// The web browsers installed on this machine, each with a check box; the desktop entries of
// the checked ones are added to the list of "Add Browser", so a browser starts with the entry's
// whole command (as snap and Flatpak browsers need).
class DetectBrowsersDialog final : public QDialog
{
    Q_OBJECT

public:
    DetectBrowsersDialog(const QList<DetectedBrowser> &browsers, QWidget *parent = nullptr);

    QStringList chosenEntries() const;

private:
    QList<DetectedBrowser> m_browsers;
    QListWidget *m_list;
};

} // namespace tessaly
