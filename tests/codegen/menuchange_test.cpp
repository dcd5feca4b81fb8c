// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/menuchange.h"
#include "codegen/pagegenerator.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessaly {
namespace {

// Builds `count` top-level buttons with numbered captions and links, for example rows(2) gives B0
// with l0.html and B1 with l1.html; summing several short calls, as in rows(1) + rows(1), repeats
// captions.
ButtonList rows(int count)
{
    ButtonList list;
    for (int i = 0; i < count; ++i)
        list.append({ QStringLiteral("B%1").arg(i), QStringLiteral("l%1.html").arg(i) });
    return list;
}

// The listed indices must lie inside the list, since they are reached with unchecked `operator[]`;
// each listed row then belongs to the nearest top-level row above it.
ButtonList withSubButtons(ButtonList list, std::initializer_list<int> subRows)
{
    for (int row : subRows)
        list[row].level = ButtonRow::SubLevel;
    return list;
}

// Mode 1 and a point separator serve every page here, so two pages differ only in their buttons,
// settings or class name.
QStringList page(const ButtonList &buttons,
    const ProjectSettings &settings = ProjectSettings::defaults(u'.'),
    const QString &className = QStringLiteral("menu"))
{
    return GeneratePage(settings, buttons, className, 1, u'.').lines;
}

// The menu's items as the browser holds them: each with the line break and indent before it, a
// menu button with its sub-buttons.
QStringList items(const QStringList &page)
{
    // The six-blank `<ul>` and `</ul>` lines are the outer list; nested lists are indented
    // further, so the first match of each is always the menu's own list.
    const qsizetype open = page.indexOf(QStringLiteral("    <ul>"));
    const qsizetype close = page.indexOf(QStringLiteral("    </ul>"));
    QStringList found;
    for (qsizetype line = open + 1; line < close; ++line) {
        // An item starts at each six-blank `<li`; deeper lines such as a nested list, its
        // sub-items and the closing `</li>` are appended to the open item, so a menu button and
        // its sub-buttons form one entry.
        if (page.at(line).startsWith(u"      <li"))
            found.append(QString());
        // The break goes before every line, so an item's text matches what itemsOf makes from a
        // step's markup.
        found.last() += u'\n' + page.at(line);
    }
    return found;
}

// Splits markup made of whole items.
QStringList itemsOf(const QString &markup)
{
    QStringList found;
    for (const QString &line : markup.split(u'\n', Qt::SkipEmptyParts)) {
        // This is the same grouping as items(), so items carried as markup compare equal to items
        // cut from a generated page.
        if (line.startsWith(u"      <li"))
            found.append(QString());
        found.last() += u'\n' + line;
    }
    return found;
}

// Makes the change as the page does.
QStringList changed(QStringList list, const MenuChange &change)
{
    // A change is tied to the menu it was computed from; applying it to a list of another length
    // would put items in the wrong places.
    EXPECT_EQ(list.size(), change.itemsBefore);
    // Steps run in order, and each step's positions refer to the list as the earlier steps left
    // it.
    for (const MenuChange::Step &step : change.steps) {
        // A step takes `count` items at `at` and puts its result at `to`, counted after the
        // removal. For A B C D, at 0, count 1, to 3 takes A, leaving B C D, and gives B C D A.
        const QStringList taken = list.mid(step.at, step.count);
        list.remove(step.at, step.count);
        // A step without markup puts back the items it took, which makes it a move. A step with
        // markup replaces them with the markup's items, so markup holding no items deletes. The
        // deletion cases depend on this, because a step without markup would count its items as
        // moved.
        const QStringList put = step.markup ? itemsOf(*step.markup) : taken;
        for (qsizetype i = 0; i < put.size(); ++i)
            list.insert(step.to + i, put.at(i));
    }
    return list;
}

// `to` is counted after the block is taken out, the same arithmetic as changed(). For example,
// moved(flat, 0, 1, 199) leaves 199 rows and then inserts at 199, which is the end.
ButtonList moved(ButtonList list, qsizetype from, qsizetype count, qsizetype to)
{
    const ButtonList block = list.mid(from, count);
    list.remove(from, count);
    for (qsizetype i = 0; i < count; ++i)
        list.insert(to + i, block.at(i));
    return list;
}

// Works on a copy, so the shared `flat` and `nested` lists stay unchanged for the cases that
// follow.
ButtonList edited(ButtonList list, const std::function<void(ButtonList &)> &edit)
{
    edit(list);
    return list;
}

// Every kind of edit of the list becomes a change that makes the new menu from the old one and
// carries only the items it must: `itemsCarried` counts the items given as markup, `itemsMoved`
// those moved.
TEST(ChangedMenuTest, everyEditOfTheListIsTheSmallestChangeThatMakesTheNewMenu)
{
    const ButtonList flat = rows(200);
    // Row 1 owns sub-buttons 2 to 4 and row 7 owns 8 and 9, so this list of 12 rows shows as 7
    // items.
    const ButtonList nested = withSubButtons(rows(12), { 2, 3, 4, 8, 9 });
    struct Case
    {
        const char *name;
        ButtonList before;
        ButtonList after;
        qsizetype itemsCarried;
        qsizetype itemsMoved;
    };
    // In "same captions moved" the list B0 B0 B0 B0 B1 becomes B0 B0 B1 B0 B0, and the expected
    // single moved item is B1, even though equal items could be matched many ways. In "menu button
    // moved with its sub-buttons", rows 1 to 4 form one item, so the move counts 1. In "made a
    // sub-button", row 5 joins item 1, which is carried, and its own item disappears. In "made a
    // menu button", item 1 splits into two carried items. Moving sub-button 2 under row 7 changes
    // both owners' items, so 2 are carried.
    const Case cases[] = {
        { "caption", flat, edited(flat, [](ButtonList &l) { l[57].caption = "New"; }), 1, 0 },
        { "link of the last", flat, edited(flat, [](ButtonList &l) { l.last().link = "x.html"; }),
            1, 0 },
        { "target of the first", flat, edited(flat, [](ButtonList &l) { l[0].target = "_top"; }), 1,
            0 },
        { "added at the end", flat,
            edited(flat,
                [](ButtonList &l) {
                    l.append(ButtonRow { "N", "n.html" });
                }),
            1, 0 },
        { "inserted", flat,
            edited(flat,
                [](ButtonList &l) {
                    l.insert(3, ButtonRow { "N", "n.html" });
                }),
            1, 0 },
        { "links imported", flat,
            edited(flat,
                [](ButtonList &l) {
                    l += ButtonList { { "A", "a.html" }, { "B", "b.html" } };
                }),
            2, 0 },
        { "deleted", flat, edited(flat, [](ButtonList &l) { l.removeAt(100); }), 0, 0 },
        { "first deleted", flat, edited(flat, [](ButtonList &l) { l.removeFirst(); }), 0, 0 },
        { "several deleted", flat, edited(flat, [](ButtonList &l) { l.remove(10, 5); }), 0, 0 },
        { "first moved to the end", flat, moved(flat, 0, 1, 199), 0, 1 },
        { "last moved to the front", flat, moved(flat, 199, 1, 0), 0, 1 },
        { "moved down one", flat, moved(flat, 20, 1, 21), 0, 1 },
        { "same captions moved", rows(1) + rows(1) + rows(1) + rows(2),
            { { "B0", "l0.html" }, { "B0", "l0.html" }, { "B1", "l1.html" }, { "B0", "l0.html" },
                { "B0", "l0.html" } },
            0, 1 },
        { "menu button moved with its sub-buttons", nested, moved(nested, 1, 4, 7), 0, 1 },
        { "made a sub-button", nested, withSubButtons(nested, { 5 }), 1, 0 },
        { "made a menu button", nested, edited(nested, [](ButtonList &l) { l[3].level = 0; }), 2,
            0 },
        { "sub-button's caption", nested, edited(nested, [](ButtonList &l) { l[9].caption = "S"; }),
            1, 0 },
        { "sub-button moved to another menu button", nested, moved(nested, 2, 1, 8), 2, 0 },
        { "two changed apart", flat,
            edited(flat,
                [](ButtonList &l) {
                    l[5].caption = "X";
                    l[150].caption = "Y";
                }),
            2, 0 },
        { "nothing changed", flat, flat, 0, 0 },
    };
    for (const Case &c : cases) {
        const QStringList before = page(c.before);
        const QStringList after = page(c.after);
        // The change is computed from the two pages' lines alone, not from the button lists.
        const std::optional<MenuChange> change = changedMenu(before, after);
        // ASSERT ends the whole test at the first case that yields no change, since the checks
        // below would dereference it.
        ASSERT_TRUE(change) << c.name;
        // Replaying the change on the old page's items must give exactly the new page's items,
        // order and markup included.
        EXPECT_EQ(changed(items(before), *change), items(after)) << c.name;
        qsizetype carried = 0;
        qsizetype movedItems = 0;
        // Each step counts either toward carried items (by the items in its markup) or toward
        // moved items (by its count), never both.
        for (const MenuChange::Step &step : change->steps) {
            if (step.markup)
                carried += itemsOf(*step.markup).size();
            else
                movedItems += step.count;
        }
        EXPECT_EQ(carried, c.itemsCarried) << c.name;
        EXPECT_EQ(movedItems, c.itemsMoved) << c.name;
    }
}

// Whatever lies outside the menu's items is left to a load of the page.
TEST(ChangedMenuTest, pagesThatDifferOutsideTheMenusItemsAreNotChangedInPlace)
{
    const ButtonList buttons = rows(5);
    const QStringList shown = page(buttons);
    ProjectSettings horizontal = ProjectSettings::defaults(u'.');
    horizontal.setInteger(SettingId::rgDisplayMenu, 1);
    ProjectSettings hover = ProjectSettings::defaults(u'.');
    hover.colour(SettingId::ButtonFontColorho).SetColorValue(0x123456);
    ProjectSettings landmark = ProjectSettings::defaults(u'.');
    landmark.setChecked(SettingId::cbWebNav, true);
    struct Case
    {
        const char *name;
        QStringList next;
    };
    // Each case differs from `shown` only outside the list items: class name, layout, a colour in
    // the stylesheet, a wrapping landmark, or submenu rules. In each case a full page load is
    // expected instead of an in-place change.
    const Case cases[] = {
        { "class name", page(buttons, ProjectSettings::defaults(u'.'), "nav") },
        { "orientation", page(buttons, horizontal) },
        { "stylesheet", page(buttons, hover) },
        { "landmark around the menu", page(buttons, landmark) },
        // The stylesheet gains the submenus' rules.
        { "first sub-button", page(withSubButtons(buttons, { 1 })) },
        { "no menu", QStringList { "<html>", "</html>" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(changedMenu(shown, c.next), std::nullopt) << c.name;
    // The check also holds in the other direction: a shown page that has no menu cannot be changed
    // into one.
    EXPECT_EQ(changedMenu({ "<html>", "</html>" }, shown), std::nullopt) << "the shown page";
}

} // namespace
} // namespace tessaly
