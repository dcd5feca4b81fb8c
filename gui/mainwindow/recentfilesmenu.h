// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recentfiles.h"

#include <QIcon>
#include <QString>

class QMenu;

namespace tessaly {

// What the recent-files menus show: the list's entries keep their logic in the core, the window
// gives them captions and icons.

// A numbered entry reads "1 - " and its text with every "&" doubled, so that the menu shows it
// instead of taking it for a mnemonic; a command reads its fixed caption.
QString recentFilesCaption(const RecentFilesEntry &entry);

// Replaces the entries that an earlier call put into `menu`, leaving its other actions, with
// `entries`. File entries carry `fileIcon`, folder entries no icon; both show their full path as
// a tooltip, and file entries that show the same name add the end of their folder. Choosing an
// entry passes it to `list`.
void fillRecentFilesMenu(QMenu *menu, const QList<RecentFilesEntry> &entries, RecentFiles *list,
    const QIcon &fileIcon, const RecentFiles::Confirm &confirm);

} // namespace tessaly
