// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// How the menu of one generated page becomes the menu of another, for a browser that shows the
// first page to change it in place. The menu is the page's first list; its items are the `li`
// elements directly in it, each with the line break and indent before it, as the browser parsed
// the page.
struct MenuChange
{
    // Takes `count` items from `at` out of the list, then puts `markup`, or the items taken when
    // there is no markup, at `to` of what is left. Indexes count the items as they stand before
    // the step.
    struct Step
    {
        qsizetype at = 0;
        qsizetype count = 0;
        qsizetype to = 0;
        std::optional<QString> markup;

        bool operator==(const Step &) const = default;
    };

    // The items of the list before the first step.
    qsizetype itemsBefore = 0;
    QList<Step> steps;

    bool operator==(const MenuChange &) const = default;
};

// The change of the menu from `shown` to `next`, when the two generated pages differ only in
// their menu's items; nothing when anything else differs. Items that did not change stay: a
// moved run of items is moved, and only changed, added and removed items carry markup.
std::optional<MenuChange> changedMenu(const QStringList &shown, const QStringList &next);

} // namespace tessaly
