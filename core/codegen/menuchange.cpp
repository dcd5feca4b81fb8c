// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/menuchange.h"

#include <algorithm>

namespace tessaly {

namespace {

// The generator writes the menu's list and each of its items from lines of their own, with these
// indents; a nested list's items are indented further.
constexpr QStringView ListOpening = u"    <ul>";
constexpr QStringView ListClosing = u"    </ul>";
constexpr QStringView ItemOpening = u"      <li";

// How many places a moved run of items is looked for: each look compares the whole changed part.
constexpr int RotationsTried = 3;

// The menu's list in a page's lines.
class MenuItems
{
public:
    static std::optional<MenuItems> find(const QStringList &page)
    {
        MenuItems menu(page);
        const auto open = std::find(page.cbegin(), page.cend(), ListOpening);
        if (open == page.cend())
            return std::nullopt;
        const auto close = std::find(open + 1, page.cend(), ListClosing);
        if (close == page.cend())
            return std::nullopt;
        menu.m_open = open - page.cbegin();
        menu.m_close = close - page.cbegin();
        for (qsizetype line = menu.m_open + 1; line < menu.m_close; ++line) {
            if (page.at(line).startsWith(ItemOpening))
                menu.m_starts.append(line);
        }
        // Every line of the list belongs to an item.
        if (menu.m_starts.isEmpty() || menu.m_starts.first() != menu.m_open + 1)
            return std::nullopt;
        return menu;
    }

    qsizetype size() const { return m_starts.size(); }

    // Whether the two pages are the same outside their lists' items.
    bool sameOutside(const MenuItems &other) const
    {
        const QStringList &a = m_page;
        const QStringList &b = other.m_page;
        return std::equal(
                   a.cbegin(), a.cbegin() + m_open + 1, b.cbegin(), b.cbegin() + other.m_open + 1)
            && std::equal(a.cbegin() + m_close, a.cend(), b.cbegin() + other.m_close, b.cend());
    }

    bool sameItem(qsizetype item, const MenuItems &other, qsizetype otherItem) const
    {
        return std::equal(m_page.cbegin() + m_starts.at(item), m_page.cbegin() + end(item),
            other.m_page.cbegin() + other.m_starts.at(otherItem),
            other.m_page.cbegin() + other.end(otherItem));
    }

    // The items [first, last) as the browser reads them: the line break of each line is the
    // line feed the parser makes of the page's CR LF.
    QString markup(qsizetype first, qsizetype last) const
    {
        QString text;
        if (first == last)
            return text;
        for (qsizetype line = m_starts.at(first); line < end(last - 1); ++line)
            text += u'\n' + m_page.at(line);
        return text;
    }

private:
    explicit MenuItems(const QStringList &page)
        : m_page(page)
    {
    }

    qsizetype end(qsizetype item) const
    {
        return item + 1 < m_starts.size() ? m_starts.at(item + 1) : m_close;
    }

    const QStringList &m_page;
    qsizetype m_open = -1;
    qsizetype m_close = -1;
    // The first line of each item.
    QList<qsizetype> m_starts;
};

// The items [first, first + count) of `next` are those of `shown` rotated: a run of items moved
// from one end of that part to the other. The shorter of the two runs is the one that moves.
std::optional<MenuChange::Step> movedRun(
    const MenuItems &shown, const MenuItems &next, qsizetype first, qsizetype count)
{
    int tried = 0;
    for (qsizetype turn = 1; turn < count && tried < RotationsTried; ++turn) {
        if (!shown.sameItem(first + turn, next, first))
            continue;
        ++tried;
        bool rotated = true;
        for (qsizetype item = 0; item < count && rotated; ++item)
            rotated = shown.sameItem(first + (item + turn) % count, next, first + item);
        if (!rotated)
            continue;
        if (turn <= count - turn)
            return MenuChange::Step { first, turn, first + count - turn, std::nullopt };
        return MenuChange::Step { first + turn, count - turn, first, std::nullopt };
    }
    return std::nullopt;
}

} // namespace

std::optional<MenuChange> changedMenu(const QStringList &shown, const QStringList &next)
{
    const std::optional<MenuItems> before = MenuItems::find(shown);
    const std::optional<MenuItems> after = MenuItems::find(next);
    if (!before || !after || !before->sameOutside(*after))
        return std::nullopt;
    const qsizetype common = std::min(before->size(), after->size());
    qsizetype prefix = 0;
    while (prefix < common && before->sameItem(prefix, *after, prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix
        && before->sameItem(before->size() - 1 - suffix, *after, after->size() - 1 - suffix))
        ++suffix;
    const qsizetype removed = before->size() - prefix - suffix;
    const qsizetype added = after->size() - prefix - suffix;

    MenuChange change { before->size(), {} };
    if (removed != added) {
        change.steps.append({ prefix, removed, prefix, after->markup(prefix, prefix + added) });
        return change;
    }
    if (const std::optional<MenuChange::Step> move = movedRun(*before, *after, prefix, removed)) {
        change.steps.append(*move);
        return change;
    }
    // As many items as before: each run of changed items is replaced where it stands.
    for (qsizetype item = prefix; item < prefix + removed;) {
        if (before->sameItem(item, *after, item)) {
            ++item;
            continue;
        }
        qsizetype end = item + 1;
        while (end < prefix + removed && !before->sameItem(end, *after, end))
            ++end;
        change.steps.append({ item, end - item, item, after->markup(item, end) });
        item = end;
    }
    return change;
}

} // namespace tessaly
