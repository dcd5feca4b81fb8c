// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/recentfiles.h"

#include <QIcon>
#include <QString>

class QMenu;

namespace tessaly {

// What the recent-files menus show: the list's entries keep their logic in the core, the window
// gives them captions and icons.

// A numbered entry reads "1 - " and its text; a command reads its fixed caption. In the menu each
// item gets a mnemonic of its own (the number where it is free), and an "&" of a name is shown as
// it is.
QString recentFilesCaption(const RecentFilesEntry &entry);

// Replaces the entries that an earlier call put into `menu`, leaving its other actions, with
// `entries`. File entries carry `fileIcon`, folder entries no icon; both show their full path as
// a tooltip, and file entries that show the same name add the end of their folder. Choosing an
// entry passes it to `list`.
void fillRecentFilesMenu(QMenu *menu, const QList<RecentFilesEntry> &entries, RecentFiles *list,
    const QIcon &fileIcon, const RecentFiles::Confirm &confirm);

} // namespace tessaly
