// SPDX-License-Identifier: GPL-3.0-or-later
#include "stylefixture.h"

#include "mainwindow/styletabs/colourmenus.h"
#include "widgets/colourcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace tessaly {

namespace {

// Looks up an action by object name anywhere under the menu and records a failure naming it when
// none is found; callers use the result directly, so a renamed action shows up first as this
// failed expectation.
QAction *menuItem(QMenu *menu, const QString &name)
{
    QAction *action = menu->findChild<QAction *>(name);
    EXPECT_NE(action, nullptr) << qPrintable(name);
    return action;
}

} // namespace

TEST_F(StyleTabsTest, PickingEachKindOfEntry)
{
    // Each case names the box by its object name, which is also its setting's name, and gives the
    // list entry to pick, an optional scripted dialog answer, and the stored value, HTML text and
    // selected index expected afterwards.
    struct Case
    {
        const char *name;
        const char *box;
        int entry;
        std::optional<QColor> dialogAnswer;
        ColourValue colour;
        const char *html;
        int selected;
        // Seeded into the setting from code before the pick, so that a cancelled dialog has a
        // known colour to fall back to and show.
        ColourValue start = 0; // the box's colour before the pick
    };
    // The pairs show the stored byte order: 0x0000FF reads back as "#FF0000" and 0x996633 as
    // "#336699", so the low byte holds red. Entry 33 holds the same colour as the custom entry, so
    // the box settles on the custom index 38. When the dialog is cancelled on a box that started
    // at 0x996633, the box reselects entry 16, which holds that colour.
    const Case cases[] = {
        { "a basic colour", "ButtonFaceColor", 9, std::nullopt, 0x0000FF, "#FF0000", 9 },
        { "a colour of the extended table", "ButtonFaceColorho", 16, std::nullopt, 0x996633,
            "#336699", 16 },
        { "Light Kaki selects the custom entry of the same colour", "ButtonFaceColorvi", 33,
            std::nullopt, 0xE0E9EF, "#EFE9E0", 38 },
        { "Transparent gives the marker and the word", "TopBorderColor", 37, std::nullopt, 16645858,
            "transparent", 37 },
        { "custom, dialog confirmed", "LeftBorderColorho", 38, QColor(1, 2, 3), 0x030201, "#010203",
            38 },
        { "custom, dialog cancelled: black stays and is shown", "RightBorderColorvi", 38,
            std::nullopt, 0, "#000000", 0 },
        { "custom, dialog cancelled: the box shows the project's dark blue again",
            "ButtonFontColorvi", 37, std::nullopt, 0x996633, "#336699", 16, 0x996633 },
        { "font colour: custom entry is 37, dialog confirmed", "ButtonFontColor", 37,
            QColor(0xE2, 0xFE, 0xFD), 16645858, "#E2FEFD", 37 },
        { "page colour: a basic colour", "BGColor", 15, std::nullopt, 0xFFFFFF, "#FFFFFF", 15 },
    };
    for (const Case &c : cases) {
        // Adds the case name to every failure reported inside this pass of the loop.
        SCOPED_TRACE(c.name);
        auto *box = find<ColourComboBox>(QString::fromLatin1(c.box));
        const SettingId id = findSetting(QString::fromLatin1(c.box))->id;
        // A change made from code is not counted as a refresh, so `before` taken below sees only
        // the pick.
        replace([&](ProjectSettings &s) { s.colour(id).SetColorValue(c.start); });
        // Clears messages left by the previous case; with no answer queued, the scripted colour
        // dialog behaves as cancelled.
        dialogs.clear();
        if (c.dialogAnswer)
            dialogs.colourAnswers.enqueue(c.dialogAnswer);
        const int before = refreshes;
        // Sets the index and then emits activated, as a user's choice does; setting the index
        // alone would not count as a pick.
        pick(box, c.entry);
        EXPECT_EQ(refreshes, before + 1) << "the pick refreshes, a cancelled dialog too";
        // The colour dialog opens only for the custom entry. In the font box that entry is 37, the
        // same index that means transparent in the face and border boxes.
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Colour).size(),
            c.entry == box->state().customEntryIndex() ? 1 : 0);
        EXPECT_EQ(settings().colour(id).ColorValue(), c.colour);
        EXPECT_EQ(settings().colour(id).HTMLcolor(), QString::fromLatin1(c.html));
        EXPECT_EQ(box->currentIndex(), c.selected);
        // After every pick the box's own ColourBox equals the one in the record, so the box never
        // drifts from the setting.
        EXPECT_EQ(box->state(), settings().colour(id));
    }
    // In both lists the custom entry is the last one: 37 in a list of 38, and 38 in a list of 39.
    EXPECT_EQ(find<ColourComboBox>(QStringLiteral("ButtonFontColor"))->count(), 38);
    EXPECT_EQ(find<ColourComboBox>(QStringLiteral("ButtonFaceColor"))->count(), 39);
}

TEST_F(StyleTabsTest, ColoursSetFromCodeFireNothing)
{
    replace(
        [](ProjectSettings &s) { s.colour(SettingId::BorderColorCollho).SetColorValue(0x123456); });
    auto *box = find<ColourComboBox>(QStringLiteral("BorderColorCollho"));
    // Set through replace, the value is shown under the custom entry, and since it came from code
    // nothing counts as a refresh.
    EXPECT_EQ(box->ColorValue(), 0x123456u);
    EXPECT_EQ(box->currentIndex(), box->state().customEntryIndex());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StyleTabsTest, PasteTakesValidTextAndRefreshesInAnyCase)
{
    auto *box = find<ColourComboBox>(QStringLiteral("BorderColorCollvi"));
    QApplication::clipboard()->clear();
    showTabOf(box);
    QTest::mousePress(box, Qt::RightButton); // records the target before the menu opens
    // The press pops up the menu, and closing it here keeps the recorded target, so its actions
    // can be triggered directly afterwards.
    tabs->colourMenus()->menu(true)->close();
    ASSERT_EQ(tabs->colourMenus()->target(), box);
    QAction *paste
        = menuItem(tabs->colourMenus()->menu(true), QStringLiteral("Act_PastefromClipboardcss"));
    EXPECT_EQ(paste->text(), QStringLiteral("&Paste from Clipboard"));

    struct Case
    {
        const char *name;
        const char *clipboard; // null: no text at all
        ColourValue colour;
        const char *html;
        bool message;
    };
    // The cases run in order on the same box and build on each other: once "#ff0000" has stored
    // 255, the text that is no colour and the empty clipboard both leave 255 in place.
    const Case cases[] = {
        { "the marker colour in lower case is transparent", "#e2fefd", 16645858, "transparent",
            false },
        { "valid text, lower case", "#ff0000", 255, "#FF0000", false },
        { "text that is no colour leaves the box", "hello", 255, "#FF0000", false },
        { "no text on the clipboard", nullptr, 255, "#FF0000", true },
        { "the word transparent reads as the transparent entry", "transparent", 16645858,
            "transparent", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        if (c.clipboard)
            QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        else
            QApplication::clipboard()->clear();
        const int before = refreshes;
        // Each trigger counts one refresh, even when the clipboard gives nothing usable.
        paste->trigger();
        EXPECT_EQ(refreshes, before + 1);
        EXPECT_EQ(settings().colour(SettingId::BorderColorCollvi).ColorValue(), c.colour);
        EXPECT_EQ(settings().colour(SettingId::BorderColorCollvi).HTMLcolor(),
            QString::fromLatin1(c.html));
        EXPECT_EQ(box->state(), settings().colour(SettingId::BorderColorCollvi));
        // Only an empty clipboard brings the information box; text that is no colour is passed
        // over without a message.
        const QStringList expected = c.message
            ? QStringList { QStringLiteral("There is no color text on the Clipboard") }
            : QStringList {};
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information), expected);
    }
}

TEST_F(StyleTabsTest, CopyOfATransparentBoxPutsTheWordOnTheClipboard)
{
    replace([](ProjectSettings &s) {
        s.colour(SettingId::ButtonFaceColorho).SetColorValue(ColourBox::TransparentMarker);
    });
    // Marks the project as unchanged, so that the last check can show that copying does not mark
    // it changed.
    document->setProjectState(false, QStringLiteral("/p/a.tsy"));
    auto *box = find<ColourComboBox>(QStringLiteral("ButtonFaceColorho"));
    showTabOf(box);
    QTest::mousePress(box, Qt::RightButton);
    tabs->colourMenus()->menu(true)->close();
    // Copying reads the box without editing it, so neither a refresh nor a change mark follows.
    menuItem(tabs->colourMenus()->menu(true), QStringLiteral("Act_Copy2Clipboardcss"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("transparent"));
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(document->projectChanged());
}

TEST_F(StyleTabsTest, ColourMenusActOnTheBoxTheyWereOpenedOn)
{
    auto *font = find<ColourComboBox>(QStringLiteral("ButtonFontColorho"));
    auto *face = find<ColourComboBox>(QStringLiteral("ButtonFaceColorvi"));
    showTabOf(face);
    // The face box is made the target first, so the keyboard event on the font box below has to
    // move the target.
    QTest::mousePress(face, Qt::RightButton);
    tabs->colourMenus()->menu(true)->close();

    // The keyboard's menu key opens the swatch-only box's menu on that box.
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    // sendEvent delivers synchronously, so the menu is already open when the next line checks it.
    QApplication::sendEvent(font, &keyboard);
    EXPECT_TRUE(tabs->colourMenus()->menu(false)->isVisible());
    tabs->colourMenus()->menu(false)->close();
    EXPECT_EQ(tabs->colourMenus()->target(), font);

    // Only one answer is queued: the first trigger takes it, and the second finds the queue empty
    // and counts as cancelled.
    dialogs.colourAnswers.enqueue(QColor(0x10, 0x20, 0x30));
    menuItem(tabs->colourMenus()->menu(false), QStringLiteral("Act_CustumColor"))->trigger();
    EXPECT_EQ(
        settings().colour(SettingId::ButtonFontColorho).HTMLcolor(), QStringLiteral("#102030"));
    EXPECT_EQ(refreshes, 1);
    menuItem(tabs->colourMenus()->menu(false), QStringLiteral("Act_CustumColor"))
        ->trigger(); // cancelled
    EXPECT_EQ(
        settings().colour(SettingId::ButtonFontColorho).HTMLcolor(), QStringLiteral("#102030"));
    EXPECT_EQ(refreshes, 2) << "a cancelled dialog still refreshes";
    // The face box still holds the value it had before these menus acted, so the keyboard-opened
    // menu wrote only to the font box.
    EXPECT_EQ(settings().colour(SettingId::ButtonFaceColorvi).ColorValue(), 12632256u)
        << "the other box is untouched";
}

// Mended: the lists had no scroll bar, so nothing showed that more entries follow the 16 seen.
// The swatch-only font colour list was as narrow as its box, too narrow for the colour names the
// face colour list shows.
TEST_F(StyleTabsTest, ColourListsShowAScrollBarAndHaveOneWidth)
{
    QList<int> widths;
    // The font box is narrower when closed than the face box, yet the open lists must come out
    // equally wide.
    for (const char *name : { "ButtonFontColor", "ButtonFaceColor" }) {
        SCOPED_TRACE(name);
        auto *box = find<ColourComboBox>(QLatin1String(name));
        showTabOf(box);
        // A left click opens the popup list, and view() is that list.
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->view()->isVisible());
        EXPECT_TRUE(box->view()->verticalScrollBar()->isVisible());
        widths.append(box->view()->width());
        // The popup is closed before the next box opens its own, so only one list is on screen at
        // a time.
        box->hidePopup();
    }
    EXPECT_EQ(widths.first(), widths.last());
    EXPECT_GE(widths.first(), 160);
}

// A box that shows no names when closed names every entry in its list, where there is room.
TEST(ColourBoxWidget, AListNamesEveryEntryAlsoWhereTheClosedBoxShowsSwatchesOnly)
{
    OpaqueColourComboBox box;
    box.setRectWidth(50);
    // Any pixel past the swatch that differs from this background colour counts as text.
    const QColor base = box.palette().color(QPalette::Base);
    // Draws one entry into a fresh 160×16 image; inList chooses drawing as a list row rather than
    // as the closed box.
    const auto draw = [&box](int index, bool inList) {
        QImage image(160, 16, QImage::Format_RGB32);
        QPainter painter(&image);
        box.DrawItem(painter, index, QRect(0, 0, 160, 16), false, inList);
        return image;
    };
    // Scans every column from x0 to the right edge, over the full height, and stops at the first
    // pixel off the background.
    const auto hasTextPast = [&base](const QImage &image, int x0) {
        for (int x = x0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != base)
                    return true;
        return false;
    };
    // Checks a table entry (9) and the custom entry, so the custom entry is also named in the
    // list.
    for (const int index : { 9, box.state().customEntryIndex() }) {
        SCOPED_TRACE(index);
        const QColor colour = toQColor(box.state().entryColour(index));
        // The swatch spans x 0–49, so x 52 lies just past it and any pixel found there belongs to
        // the name.
        EXPECT_TRUE(hasTextPast(draw(index, true), 52)) << "named in the list";
        // Pixel (30, 8) lies inside the swatch and clear of its frame, so it shows the entry's
        // colour in both modes.
        EXPECT_EQ(draw(index, true).pixelColor(30, 8), colour) << "beside its swatch";
        EXPECT_FALSE(hasTextPast(draw(index, false), 52)) << "the closed box: a swatch alone";
        EXPECT_EQ(draw(index, false).pixelColor(30, 8), colour);
    }
    EXPECT_EQ(box.ListWidth(), 160);
}

TEST(ColourBoxWidget, DrawsSwatchAndNameOfEachEntry)
{
    CssColourComboBox box;
    box.setShowText(true);
    box.setRectWidth(50);
    QImage image(160, 16, QImage::Format_RGB32);
    // Magenta marks pixels DrawItem leaves untouched; finding the background at (1, 1) shows the
    // whole row was filled first.
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        box.DrawItem(painter, 9, QRect(0, 0, 160, 16), false);
    }
    const QColor base = box.palette().color(QPalette::Base);
    EXPECT_EQ(image.pixelColor(1, 1), base) << "the row is filled with the background";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black)) << "the swatch has a black frame";
    // With RectWidth 50 and the swatch starting at x 0, column 49 is its last column and carries
    // the frame; column 50 is background again.
    EXPECT_EQ(image.pixelColor(49, 13), QColor(Qt::black)) << "the swatch ends at RectWidth";
    EXPECT_EQ(image.pixelColor(50, 8), base);
    // Entry 9 is the red basic colour, the same one the picking test stores as "#FF0000".
    EXPECT_EQ(image.pixelColor(25, 8), QColor(255, 0, 0));
    bool text = false;
    // The scan starts at 56, leaving a gap after the swatch's end at 50.
    for (int x = 56; x < 160 && !text; ++x)
        for (int y = 0; y < 16 && !text; ++y)
            text = image.pixelColor(x, y) != base;
    EXPECT_TRUE(text) << "the name is drawn beside the swatch";

    box.setRectWidth(55);
    // The list width follows the swatch width: 50 gives 160 and 55 gives 165, a fixed 110 beyond
    // the swatch.
    EXPECT_EQ(box.ListWidth(), 165);
}

TEST(ColourBoxWidget, ShowHTMLTextDrawsTheEntrysColourText)
{
    // "Light Kaki" (33) and the custom entry (37) hold the same colour under different names.
    OpaqueColourComboBox box;
    box.setShowHTMLText(true);
    const auto draw = [&box](int index) {
        QImage image(160, 16, QImage::Format_RGB32);
        QPainter painter(&image);
        box.DrawItem(painter, index, QRect(0, 0, 160, 16), false);
        return image;
    };
    const QImage kaki = draw(33);
    // Identical images show that in HTML mode the drawing depends on the colour alone, not on the
    // entry's name.
    EXPECT_EQ(kaki, draw(37)) << "the same colour text, whatever the names";
    const QColor base = box.palette().color(QPalette::Base);
    bool text = false;
    // Any off-background pixel from x 40 on shows that the colour text reaches past the swatch.
    for (int x = 40; x < 160 && !text; ++x)
        for (int y = 0; y < 16 && !text; ++y)
            text = kaki.pixelColor(x, y) != base;
    EXPECT_TRUE(text) << "the text runs on past the swatch";
}

} // namespace tessaly
