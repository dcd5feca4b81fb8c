// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// The text of `next`'s style element as a browser holds it after loading the page (the line
// break after the opening tag and each line with its break), when `next` differs from `shown`
// only inside that element. Nothing when anything else differs or a page has no style element
// whose tags stand on lines of their own.
std::optional<QString> changedStyleText(const QStringList &shown, const QStringList &next);

} // namespace tessaly
