// SPDX-License-Identifier: GPL-3.0-or-later
#include "stylefixture.h"

#include "mainwindow/styletabs/backgroundimagestab.h"
#include "support/fontfamilies.h"
#include "testfiles.h"
#include "widgets/colourcombobox.h"
#include "widgets/numberbox.h"
#include "widgets/radiogroupbox.h"
#include "widgets/roundedgroupbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <optional>

namespace tessaly {

namespace {

// Trace names indexed by state 0–2, in the same order as ids below.
const char *const StateNames[] = { "link", "hover", "visited" };

// Maps state 0, 1, 2 to the link, hover and visited setting ids; the index must lie in 0–2.
const StateSettingIds &ids(int state)
{
    static const SettingState states[]
        = { SettingState::Link, SettingState::Hover, SettingState::Visited };
    return stateSettings(states[state]);
}

// A control's object name equals its setting's name, so this name finds the widget for a setting.
QString name(SettingId id) { return QString::fromLatin1(settingDef(id).name); }

} // namespace

TEST_F(StyleTabsTest, EverySettingHasAControlNamedAfterIt)
{
    // Settings of Mode kind have no control and are skipped.
    for (const SettingDef &def : settingTable()) {
        if (def.kind == SettingKind::Mode)
            continue;
        EXPECT_NE(tabs->findChild<QWidget *>(QString::fromLatin1(def.name)), nullptr) << def.name;
    }
    EXPECT_EQ(tabs->objectName(), QStringLiteral("PCBottom"));
    // The five tab captions in order; the count must match before they are compared one by one.
    const QStringList captions
        = { QStringLiteral("Link"), QStringLiteral("Link Hover"), QStringLiteral("Link Visited"),
              QStringLiteral("Background Images"), QStringLiteral("Web") };
    ASSERT_EQ(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
}

TEST_F(StyleTabsTest, StatesDifferOnlyWhereTheirDataSays)
{
    // Only the link padding label carries the unit; the hover and visited labels do not.
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("LabelPadding"))->text(), QStringLiteral("Padding [em]:"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelPaddingHo"))->text(), QStringLiteral("Padding:"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelPaddingVi"))->text(), QStringLiteral("Padding:"));
    // A single gbShift exists, and it sits on the hover tab.
    EXPECT_EQ(tabs->findChildren<RoundedGroupBox *>(QStringLiteral("gbShift")).size(), 1);
    EXPECT_TRUE(
        tabs->widget(StyleTabs::HoverTab)->isAncestorOf(find<QWidget>(QStringLiteral("gbShift"))));
    for (const char *menuWide : { "GroupBoxFont", "GroupBoxMargin", "rgDisplayMenu" })
        EXPECT_TRUE(tabs->widget(StyleTabs::LinkTab)
                        ->isAncestorOf(find<QWidget>(QString::fromLatin1(menuWide))))
            << menuWide;
    // The letter spacing minimums differ by state: -1 for hover, -100 for link and visited.
    EXPECT_DOUBLE_EQ(find<EmNumberBox>(QStringLiteral("ButtonFontLetterSpacingho"))->minimum(), -1);
    EXPECT_DOUBLE_EQ(find<EmNumberBox>(QStringLiteral("ButtonFontLetterSpacing"))->minimum(), -100);
    EXPECT_DOUBLE_EQ(
        find<EmNumberBox>(QStringLiteral("ButtonFontLetterSpacingvi"))->minimum(), -100);
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelLetterSpacingHo"))->toolTip(),
        QStringLiteral("Letter Spacing in [em]"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("LabelLetterSpacingVi"))->toolTip().isEmpty());
    EXPECT_EQ(find<QWidget>(QStringLiteral("TopBorderWidth"))->toolTip(),
        QStringLiteral("Border width in px"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("TopBorderWidthho"))->toolTip().isEmpty());
}

TEST_F(StyleTabsTest, DrawBordersChoiceShowsTheMatchingPanels)
{
    struct Case
    {
        const char *name;
        int choice;
        bool collective;
        bool separate;
    };
    // The cases run in order on the same group, so each click changes the choice left by the one
    // before it.
    const Case cases[] = {
        // The collective panel is hidden under the larger separate one, out of the keyboard's
        // and the screen reader's way.
        { "Separately: the separate panel in place of the collective one", 1, false, true },
        { "None: neither panel", 2, false, false },
        { "Collectively: only the collective panel", 0, true, false },
    };
    // Suffixes that build each state's panel names: none for link, "ho" for hover, "vi" for
    // visited.
    const QString suffixes[] = { QString(), QStringLiteral("ho"), QStringLiteral("vi") };
    for (int state = 0; state < 3; ++state) {
        // The state's tab is shown so the mouse click reaches the group's buttons.
        tabs->setCurrentIndex(state);
        auto *group = find<RadioGroupBox>(name(ids(state).drawBorders));
        auto *collective = find<QWidget>(QStringLiteral("BtnCol") + suffixes[state]);
        auto *separate = find<QWidget>(QStringLiteral("BtnSep") + suffixes[state]);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(StateNames[state]) + ": " + c.name);
            const int before = refreshes;
            clickRadio(group, c.choice);
            EXPECT_EQ(settings().integer(ids(state).drawBorders), c.choice);
            // isHidden reads the widget's own flag, which is unaffected by whether its tab is
            // currently on screen, unlike isVisible.
            EXPECT_EQ(!collective->isHidden(), c.collective);
            EXPECT_EQ(!separate->isHidden(), c.separate);
            EXPECT_EQ(refreshes, before + 1);
            if (c.separate) {
                // The separate panel takes the collective panel's place.
                EXPECT_EQ(separate->geometry().topLeft(), collective->geometry().topLeft());
            }
        }
    }
}

TEST_F(StyleTabsTest, DrawBordersSetFromCodeShowPanelsWithoutRefresh)
{
    // Link is set to separately and visited to none, while hover keeps its value; the setting from
    // code must arrange the panels without counting a refresh.
    replace([](ProjectSettings &s) {
        s.setInteger(SettingId::rbDrawBorder, 1);
        s.setInteger(SettingId::rbDrawBordervi, 2);
    });
    EXPECT_FALSE(find<QWidget>(QStringLiteral("BtnSep"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("BtnSepho"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("BtnColvi"))->isHidden());
    EXPECT_EQ(find<RadioGroupBox>(QStringLiteral("rbDrawBorder"))->itemIndex(), 1);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StyleTabsTest, CopyButtonCopiesSideStylesAndWidthsOfTheStateInView)
{
    struct Case
    {
        const char *name;
        int tab;
        const char *caption;
        int source;
        // The two states that receive the copy.
        int targets[2];
    };
    const Case cases[] = {
        { "link tab", StyleTabs::LinkTab, "Copy Style and Width to Hover and Visited", 0,
            { 1, 2 } },
        { "hover tab", StyleTabs::HoverTab, "Copy Style and Width to Links and Visited", 1,
            { 0, 2 } },
        { "visited tab", StyleTabs::VisitedTab, "Copy Style and Width to Links and Hover", 2,
            { 0, 1 } },
    };
    const QString panels[]
        = { QStringLiteral("BtnSep"), QStringLiteral("BtnSepho"), QStringLiteral("BtnSepvi") };
    auto *button = find<QPushButton>(QStringLiteral("BtnCopyStylesWidths"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each state gets its own styles, widths and colours; the source its own set.
        replace([&](ProjectSettings &s) {
            for (int state = 0; state < 3; ++state) {
                for (std::size_t side = 0; side < 4; ++side) {
                    const int mark = state == c.source ? int(side) + 4 : 1;
                    s.setInteger(ids(state).sideStyles[side], mark);
                    s.setInteger(ids(state).sideWidths[side], mark * 3);
                    s.colour(ids(state).sideColours[side])
                        .SetColorValue(ColourValue(state * 40 + int(side)));
                }
                s.setInteger(ids(state).collectiveStyle, state);
                s.setInteger(ids(state).drawBorders, 1);
            }
        });
        // A snapshot taken to show afterwards that the colours stay as they were.
        const ProjectSettings before = settings();
        tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        // A single button, moved into the separate panel of the tab in view.
        EXPECT_EQ(button->parentWidget(), find<QWidget>(panels[c.tab]));
        const int refreshed = refreshes;
        button->click();
        EXPECT_EQ(refreshes, refreshed + 1);
        for (int target : c.targets) {
            for (std::size_t side = 0; side < 4; ++side) {
                // Each target takes the source's side values: side 3, for instance, becomes style
                // 7 and width 21.
                EXPECT_EQ(settings().integer(ids(target).sideStyles[side]), int(side) + 4);
                EXPECT_EQ(settings().integer(ids(target).sideWidths[side]), (int(side) + 4) * 3);
                EXPECT_EQ(settings().colour(ids(target).sideColours[side]),
                    before.colour(ids(target).sideColours[side]))
                    << "colours are not copied";
                auto *style = find<QComboBox>(name(ids(target).sideStyles[side]));
                EXPECT_EQ(style->currentIndex(), int(side) + 4) << "the boxes show the copy";
            }
            // The collective style is not copied: each target keeps its own index.
            EXPECT_EQ(settings().integer(ids(target).collectiveStyle), target);
        }
    }
}

TEST_F(StyleTabsTest, AlignmentMenuSetsAllStatesAndThePaddingRuleFollows)
{
    // Menus are attached when a tab is first shown.
    EXPECT_EQ(find<QWidget>(QStringLiteral("ButtonFontAlignmentho"))->contextMenuPolicy(),
        Qt::DefaultContextMenu);
    // Shows each tab once so its menus are attached, ending on the link tab.
    for (int tab : { StyleTabs::HoverTab, StyleTabs::VisitedTab, StyleTabs::LinkTab })
        tabs->setCurrentIndex(tab);
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(
            find<QWidget>(name(ids(state).alignment))->contextMenuPolicy(), Qt::CustomContextMenu);

    const QList<QAction *> items = tabs->alignmentMenu()->actions();
    // Three items: left, centre and right, in that order.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), QStringLiteral("&Right to Link, Hover and Visisted"));
    const QString labels[] = { QStringLiteral("LabelPadding"), QStringLiteral("LabelPaddingHo"),
        QStringLiteral("LabelPaddingVi") };
    for (int alignment : { 0, 1, 2 }) {
        SCOPED_TRACE(alignment);
        const int before = refreshes;
        items[alignment]->trigger();
        EXPECT_EQ(refreshes, before + 1);
        for (int state = 0; state < 3; ++state) {
            EXPECT_EQ(settings().integer(ids(state).alignment), alignment);
            EXPECT_EQ(find<QComboBox>(name(ids(state).alignment))->currentIndex(), alignment);
            // Centred captions need no padding: box and label are hidden.
            EXPECT_EQ(find<QWidget>(name(ids(state).padding))->isHidden(), alignment == 1);
            EXPECT_EQ(find<QWidget>(labels[state])->isHidden(), alignment == 1);
        }
    }
}

TEST_F(StyleTabsTest, PaddingMenuCopiesThePaddingOfTheBoxItWasOpenedOn)
{
    // Sets left alignment first so the padding boxes are shown.
    tabs->alignmentMenu()->actions()[0]->trigger(); // left: padding boxes shown
    for (int tab : { StyleTabs::HoverTab, StyleTabs::VisitedTab, StyleTabs::LinkTab })
        tabs->setCurrentIndex(tab);
    auto *link = find<EmNumberBox>(QStringLiteral("ButtonTextMargin"));
    auto *hover = find<EmNumberBox>(QStringLiteral("ButtonTextMarginHo"));
    auto *visited = find<EmNumberBox>(QStringLiteral("ButtonTextMarginVi"));
    QAction *addValue = tabs->paddingMenu()->actions().at(0);
    EXPECT_EQ(addValue->text(), QStringLiteral("&Add Value to Link, Hover and Visited"));
    // Until a box is pressed the menu acts on the link box, state 0.
    EXPECT_EQ(tabs->paddingMenuState(), 0) << "the link box until a box is pressed";

    tabs->setCurrentIndex(StyleTabs::HoverTab);
    // The typed text is stored as it was typed, "0,5".
    typeInto(hover, QStringLiteral("0,5"));
    EXPECT_EQ(settings().em(SettingId::ButtonTextMarginHo).text, QStringLiteral("0,5"));
    // Pressing the hover box's line edit makes hover the state the menu acts on.
    QTest::mousePress(hover->findChild<QLineEdit *>(), Qt::RightButton);
    EXPECT_EQ(tabs->paddingMenuState(), 1);
    int before = refreshes;
    addValue->trigger();
    EXPECT_EQ(refreshes, before + 1);
    // The others receive the value formatted with two decimals, so "0,5" arrives as "0,50".
    EXPECT_EQ(settings().em(SettingId::ButtonTextMargin).text, QStringLiteral("0,50"));
    EXPECT_EQ(settings().em(SettingId::ButtonTextMarginVi).text, QStringLiteral("0,50"));
    EXPECT_EQ(link->text(), QStringLiteral("0,50"));
    EXPECT_EQ(visited->text(), QStringLiteral("0,50"));

    before = refreshes;
    // All three boxes already hold the value, so nothing changes and nothing refreshes.
    addValue->trigger();
    EXPECT_EQ(refreshes, before) << "no box changed, so nothing refreshes";

    // Opened from the keyboard on the visited box, after the mouse was last pressed on the hover
    // box: the menu acts on the visited box.
    tabs->setCurrentIndex(StyleTabs::VisitedTab);
    typeInto(visited, QStringLiteral("2,25"));
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    // A keyboard context menu event on the visited box moves the state to 2, even though the mouse
    // was last pressed on the hover box.
    QApplication::sendEvent(visited, &keyboard);
    EXPECT_EQ(tabs->paddingMenuState(), 2);
    tabs->paddingMenu()->close();
    addValue->trigger();
    // The visited box's "2,25" is now copied to link and hover.
    EXPECT_EQ(settings().em(SettingId::ButtonTextMargin).text, QStringLiteral("2,25"));
    EXPECT_EQ(settings().em(SettingId::ButtonTextMarginHo).text, QStringLiteral("2,25"));
}

TEST_F(StyleTabsTest, SwitchingTabsKeepsThePageColourAndMovesTheSharedPanel)
{
    auto *background = find<ColourComboBox>(QStringLiteral("BGColor"));
    replace([](ProjectSettings &s) {
        // The short form "#abc" is stored expanded and upper case, as "#ABC".
        s.colour(SettingId::BGColor).SetHTMLcolor(QStringLiteral("#abc"));
    });
    const ColourBox before = settings().colour(SettingId::BGColor);
    ASSERT_EQ(before.HTMLcolor(), QStringLiteral("#ABC"));
    // Panel1 is shared by the state tabs and starts on the link tab.
    auto *panel = find<QWidget>(QStringLiteral("Panel1"));
    const QPoint place = panel->pos();

    // The images tab does not take the panel; it stays on the link tab.
    tabs->setCurrentIndex(StyleTabs::ImagesTab);
    EXPECT_EQ(panel->parentWidget(), tabs->widget(StyleTabs::LinkTab))
        << "the images tab leaves it where it was";
    // The hover tab takes the panel and places it where it was on the link tab.
    tabs->setCurrentIndex(StyleTabs::HoverTab);
    EXPECT_EQ(panel->parentWidget(), tabs->widget(StyleTabs::HoverTab));
    EXPECT_EQ(panel->pos(), place);
    tabs->setCurrentIndex(StyleTabs::LinkTab);

    EXPECT_EQ(settings().colour(SettingId::BGColor), before);
    EXPECT_EQ(background->state(), before);
    EXPECT_EQ(background->HTMLcolor(), QStringLiteral("#ABC"));
    // Moving the panel between tabs neither alters the page colour nor counts a refresh.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StyleTabsTest, SimpleAndAdvancedModesArrangeTheTabs)
{
    // Link and visited draw borders separately, hover collectively, and hover is left-aligned so
    // its padding shows in advanced mode.
    replace([](ProjectSettings &s) {
        s.setInteger(SettingId::rbDrawBorder, 1);
        s.setInteger(SettingId::rbDrawBorderho, 0);
        s.setInteger(SettingId::rbDrawBordervi, 1);
        s.setInteger(SettingId::ButtonFontAlignmentho, 0);
    });
    const char *imageNames[] = { "Link", "Hover", "Visited" };
    const QString groups[] = { QStringLiteral("GroupBoxFontColor"),
        QStringLiteral("GroupBoxFontColorHo"), QStringLiteral("GroupBoxFontColorVi") };
    const QString separate[]
        = { QStringLiteral("BtnSep"), QStringLiteral("BtnSepho"), QStringLiteral("BtnSepvi") };
    // Each state's three image controls: the choose button, the "Use Image" check box and the
    // label showing the file.
    auto imageControls = [&](int state) {
        const QString suffix = QString::fromLatin1(imageNames[state]);
        return std::array<QWidget *, 3> { find<QWidget>(QStringLiteral("BtnGetImage") + suffix),
            find<QWidget>(QStringLiteral("cbUseImage") + suffix),
            find<QWidget>(QStringLiteral("Image") + suffix) };
    };

    // Simple mode hides the images tab and moves each state's image controls into its font colour
    // group, which grows to a height of 148.
    document->setUserMode(0);
    EXPECT_FALSE(tabs->isTabVisible(StyleTabs::ImagesTab));
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(StateNames[state]);
        auto *group = find<QWidget>(groups[state]);
        EXPECT_EQ(group->height(), 148);
        const auto controls = imageControls(state);
        const QPoint simplePlaces[] = { { 6, 103 }, { 119, 108 }, { 8, 129 } };
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(controls[i]->parentWidget(), group);
            EXPECT_EQ(controls[i]->pos(), simplePlaces[i]);
            EXPECT_FALSE(controls[i]->isHidden());
        }
        EXPECT_TRUE(find<QWidget>(name(ids(state).drawBorders))->isHidden());
        EXPECT_TRUE(find<QWidget>(separate[state])->isHidden());
        for (SettingId advanced : { ids(state).letterSpacing, ids(state).fontWeight,
                 ids(state).alignment, ids(state).padding })
            EXPECT_TRUE(find<QWidget>(name(advanced))->isHidden()) << qPrintable(name(advanced));
    }
    EXPECT_TRUE(find<QWidget>(QStringLiteral("gbShift"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("LabelPaddingHo"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("ButtonFontSize"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("LabelFontSize"))->isHidden());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ButtonFont"))->isHidden());
    // In simple mode rgDisplayMenu takes the place of the hidden draw-borders group.
    EXPECT_EQ(find<QWidget>(QStringLiteral("rgDisplayMenu"))->pos(),
        find<QWidget>(QStringLiteral("rbDrawBorder"))->pos());

    // Advanced mode returns the image controls to their GroupBoxImage group, and the font colour
    // group shrinks back to 106.
    document->setUserMode(1);
    EXPECT_TRUE(tabs->isTabVisible(StyleTabs::ImagesTab));
    const QPoint advancedPlaces[] = { { 8, 15 }, { 116, 18 }, { 8, 42 } };
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(StateNames[state]);
        EXPECT_EQ(find<QWidget>(groups[state])->height(), 106);
        const auto controls = imageControls(state);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(controls[i]->parentWidget()->objectName(),
                QStringLiteral("GroupBoxImage") + QString::fromLatin1(imageNames[state]));
            EXPECT_EQ(controls[i]->pos(), advancedPlaces[i]);
        }
        EXPECT_FALSE(find<QWidget>(name(ids(state).drawBorders))->isHidden());
        // The separate panel shows only where draw borders is 1; hover was set to 0.
        EXPECT_EQ(find<QWidget>(separate[state])->isHidden(), state == 1)
            << "shown only for Separately";
        EXPECT_FALSE(find<QWidget>(name(ids(state).letterSpacing))->isHidden());
    }
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ButtonTextMarginHo"))->isHidden())
        << "hover is left-aligned";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("ButtonTextMargin"))->isHidden()) << "link is centred";
    EXPECT_FALSE(find<QWidget>(QStringLiteral("gbShift"))->isHidden());
    EXPECT_EQ(find<QWidget>(QStringLiteral("rgDisplayMenu"))->pos(), QPoint(5, 108));
    // Switching modes moves and hides controls without counting a refresh.
    EXPECT_EQ(refreshes, 0) << "the mode switch itself does not refresh";
}

TEST_F(StyleTabsTest, LeavingTheImagesTabForSimpleModeShowsAStateTab)
{
    tabs->setCurrentIndex(StyleTabs::ImagesTab);
    // Simple mode hides the images tab while it is current, so another tab must become current.
    document->setUserMode(0);
    EXPECT_NE(tabs->currentIndex(), int(StyleTabs::ImagesTab));
    // The shared panel follows onto the tab that is now shown.
    EXPECT_EQ(find<QWidget>(QStringLiteral("Panel1"))->parentWidget(), tabs->currentWidget());
}

TEST_F(StyleTabsTest, ChoosingAnImageUsesItsNameInsideTheImageFolder)
{
    // The folder path with a trailing slash, the way the label and the setting write it.
    const QString imageFolder = folder.path() + QLatin1Char('/');
    auto *label = find<QLabel>(QStringLiteral("ImageHover"));
    EXPECT_EQ(label->text(), QStringLiteral("[none]"));

    // Without "Use Image" the label changes but nothing refreshes.
    dialogs.fileAnswers.enqueue({ QStringLiteral("/elsewhere/up.gif"), 3 });
    // Index 1 is hover. The file lies outside the image folder, so copying is offered; with no
    // question answer queued the offer is declined, yet the name stored points into the image
    // folder.
    tabs->imagesTab()->BtnGetImageClick(1);
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = dialogs.fileRequests.last();
    EXPECT_EQ(request.folder, imageFolder);
    // Seven filters are offered, with the first selected.
    EXPECT_EQ(request.filters.size(), 7);
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_TRUE(request.imagePreview);
    EXPECT_EQ(label->text(), imageFolder + QStringLiteral("up.gif"))
        << "the copy was declined, the name is used";
    EXPECT_EQ(label->toolTip(), label->text());
    EXPECT_EQ(settings().text(SettingId::ImageHover), imageFolder + QStringLiteral("up.gif"));
    EXPECT_EQ(refreshes, 0);
    // The copy was declined, so no file appears in the folder.
    EXPECT_FALSE(QFile::exists(imageFolder + QStringLiteral("up.gif")));

    // "Use Image" on a file that is not there: no refresh, not marked changed.
    document->setProjectState(false, QStringLiteral("/p/a.tsy"));
    tabs->setCurrentIndex(StyleTabs::ImagesTab);
    auto *use = find<QCheckBox>(QStringLiteral("cbUseImageHover"));
    // The file is not in the folder: the check is stored, but nothing refreshes and the project
    // stays unchanged.
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_TRUE(settings().isChecked(SettingId::cbUseImageHover));
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(document->projectChanged());
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(refreshes, 0);

    // Once the file lies in the folder, the click refreshes.
    QFile image(imageFolder + QStringLiteral("up.gif"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    // This third click checks the box again; now that the file exists, it refreshes and marks the
    // project changed.
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(document->projectChanged());

    // With "Use Image" on, choosing refreshes.
    dialogs.fileAnswers.enqueue({ imageFolder + QStringLiteral("down.png"), 2 });
    // This file already lies in the folder, so no copy is offered, and with "Use Image" on the
    // choice refreshes.
    tabs->imagesTab()->BtnGetImageClick(1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(label->toolTip(), imageFolder + QStringLiteral("down.png"));
}

TEST_F(StyleTabsTest, ImageDialogRemembersFileAndFilterPerState)
{
    dialogs.fileAnswers.enqueue({ QStringLiteral("/a/link.png"), 2 });
    tabs->imagesTab()->BtnGetImageClick(0);
    // The first filter names each extension once.
    EXPECT_EQ(
        dialogs.fileRequests[0].filters.first(), QStringLiteral("All (*.png *.gif *.jpg *.jpeg)"))
        << "each pattern once";
    dialogs.fileAnswers.enqueue({ QStringLiteral("/b/hover.jpg"), 4 });
    tabs->imagesTab()->BtnGetImageClick(1);
    // Cancelled: nothing changes, not even the remembered values.
    tabs->imagesTab()->BtnGetImageClick(1);
    tabs->imagesTab()->BtnGetImageClick(0);
    // Requests 2 and 3 open with the file name and filter remembered for their state: hover's from
    // request 1, and link's from request 0.
    ASSERT_EQ(dialogs.fileRequests.size(), 4);
    EXPECT_EQ(dialogs.fileRequests[2].fileName, QStringLiteral("hover.jpg"));
    EXPECT_EQ(dialogs.fileRequests[2].filterIndex, 4);
    EXPECT_EQ(dialogs.fileRequests[3].fileName, QStringLiteral("link.png"));
    EXPECT_EQ(dialogs.fileRequests[3].filterIndex, 2);
    EXPECT_EQ(tabs->imagesTab()->rememberedImage(1).fileName, QStringLiteral("hover.jpg"));
    EXPECT_TRUE(tabs->imagesTab()->rememberedImage(2).fileName.isEmpty());
    // Keys number the states from one: state 1 gives "lfnim2" and state 2 gives "fiim3".
    EXPECT_EQ(BackgroundImagesTab::rememberedFileKey(1), QStringLiteral("lfnim2"));
    EXPECT_EQ(BackgroundImagesTab::rememberedFilterKey(2), QStringLiteral("fiim3"));
    // Each label's hint is its own path.
    EXPECT_EQ(find<QLabel>(QStringLiteral("ImageLink"))->toolTip(),
        folder.path() + QStringLiteral("/link.png"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("ImageHover"))->toolTip(),
        folder.path() + QStringLiteral("/hover.jpg"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("ImageVisited"))->toolTip(), QStringLiteral("[none]"));

    // A project read back with no image name holds the bare folder: still no image.
    replace([&](ProjectSettings &s) {
        // A bare folder path with no file name after it.
        s.setText(SettingId::ImageVisited, folder.path() + QLatin1Char('/'));
    });
    EXPECT_EQ(find<QLabel>(QStringLiteral("ImageVisited"))->text(), QStringLiteral("[none]"));
}

namespace {

// What lies under a name: the file's bytes, "<folder>" or "<missing>".
QByteArray heldAt(const QString &path)
{
    // Directories are checked first, because QFileInfo::exists reports true for them too.
    if (QFileInfo(path).isDir())
        return "<folder>";
    return QFileInfo::exists(path) ? fileBytes(path) : QByteArray("<missing>");
}

// The message boxes and questions shown, without the file dialogs.
QList<ScriptedDialogs::Message> boxes(const ScriptedDialogs &dialogs)
{
    QList<ScriptedDialogs::Message> shown;
    // File dialog requests are kept among the messages, so they are skipped here.
    for (const ScriptedDialogs::Message &message : dialogs.messages) {
        if (message.kind != ScriptedDialogs::Kind::OpenFile)
            shown.append(message);
    }
    return shown;
}

} // namespace

TEST_F(StyleTabsTest, PictureInsideTheImageFolderIsUsedWithoutAQuestion)
{
    const QString inFolder = folder.filePath(QStringLiteral("up.gif"));
    writeBytes(inFolder, "GIF89a picked");
    dialogs.fileAnswers.enqueue({ inFolder, 1 });
    tabs->imagesTab()->BtnGetImageClick(0);
    EXPECT_EQ(settings().text(SettingId::ImageLink), inFolder);
    EXPECT_TRUE(boxes(dialogs).isEmpty());
    // A picture already in the folder is used in place and its bytes stay as they were.
    EXPECT_EQ(fileBytes(inFolder), "GIF89a picked");
}

// A picture picked outside the image folder is offered for copying into it, asking again
// before a different file of the same name there is replaced.
TEST_F(StyleTabsTest, PictureOutsideTheImageFolderIsOfferedForCopying)
{
    const QByteArray picked = "GIF89a picked";
    const QByteArray missing = "<missing>";
    // A directory named up.gif makes the copy fail.
    const QByteArray aFolder = "<folder>"; // the image folder holds a folder of that name
    struct Case
    {
        const char *what;
        std::optional<QByteArray> inFolder; // what the image folder holds under the name
        QList<bool> answers;
        qsizetype questions;
        QByteArray folderAfter;
        std::optional<ScriptedDialogs::Kind> message; // the box after the questions
        const char *saying = "";
    };
    // Answers are used in order: the first accepts or declines the copy, the second the
    // replacement. An identical file already there skips both questions.
    const Case cases[] = {
        { "copied", std::nullopt, { true }, 1, picked, std::nullopt },
        { "declined", std::nullopt, { false }, 1, missing, ScriptedDialogs::Kind::Information,
            "will not show" },
        { "identical file there", picked, {}, 0, picked, std::nullopt },
        { "different file replaced", QByteArray("mine"), { true, true }, 2, picked, std::nullopt },
        { "different file kept", QByteArray("mine"), { true, false }, 2, "mine",
            ScriptedDialogs::Kind::Information, "keeps its own" },
        { "copy fails", aFolder, { true }, 1, aFolder, ScriptedDialogs::Kind::Error,
            "will not show" },
    };
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString source = elsewhere.filePath(QStringLiteral("up.gif"));
    writeBytes(source, picked);
    const QString target = folder.filePath(QStringLiteral("up.gif"));
    // "Use Image" is on, so each choice counts a refresh.
    replace([](ProjectSettings &s) { s.setChecked(SettingId::cbUseImageHover, true); });

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left under the name, be it a file or a folder.
        QFile::remove(target);
        QDir(target).removeRecursively();
        // An optional compared with a plain value is true only when it holds that value, so this
        // catches only the folder case.
        if (c.inFolder == aFolder)
            ASSERT_TRUE(QDir().mkpath(target));
        else if (c.inFolder)
            writeBytes(target, *c.inFolder);
        dialogs.clear();
        dialogs.questionAnswers.clear();
        dialogs.questionAnswers.append(c.answers);
        // Empties the image name so that each case's choice is a change.
        replace([](ProjectSettings &s) { s.setText(SettingId::ImageHover, QString()); });
        // Reset after replace, so only the choice's own refresh is counted.
        refreshes = 0;
        dialogs.fileAnswers.enqueue({ source, 3 });
        tabs->imagesTab()->BtnGetImageClick(1);

        // The setting names the file in the folder in every case, even where the copy is declined
        // or fails.
        EXPECT_EQ(settings().text(SettingId::ImageHover), target);
        EXPECT_EQ(refreshes, 1) << "the choice refreshes once, after any copy";
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), c.questions);
        // Every scripted answer was used, so no question was skipped.
        EXPECT_TRUE(dialogs.questionAnswers.isEmpty());
        EXPECT_EQ(heldAt(target), c.folderAfter);
        EXPECT_EQ(fileBytes(source), picked);
        const QList<ScriptedDialogs::Message> shown = boxes(dialogs);
        // The questions, plus one closing box where a case expects one.
        ASSERT_EQ(shown.size(), c.questions + (c.message ? 1 : 0));
        if (!c.message)
            continue;
        const ScriptedDialogs::Message &box = shown.last();
        EXPECT_EQ(box.kind, *c.message);
        EXPECT_TRUE(box.text.contains(QStringLiteral("up.gif"))) << qPrintable(box.text);
        EXPECT_TRUE(box.text.contains(QLatin1String(c.saying))) << qPrintable(box.text);
    }
}

TEST_F(StyleTabsTest, RepeatPositionAndFolderChoicesRefreshOnEveryClick)
{
    tabs->setCurrentIndex(StyleTabs::ImagesTab);
    clickRadio(find<RadioGroupBox>(QStringLiteral("rgAppereanceVisited")), 3);
    clickRadio(find<RadioGroupBox>(QStringLiteral("rgPositionLink")), 4);
    QTest::mouseClick(find<QCheckBox>(QStringLiteral("cbPathImageHo")), Qt::LeftButton);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(settings().integer(SettingId::rgAppereanceVisited), 3);
    // Index 4 is the second Center entry of the position list.
    EXPECT_EQ(settings().integer(SettingId::rgPositionLink), 4) << "the second Center";
    // The check box ends unchecked, so its click turned it off.
    EXPECT_FALSE(settings().isChecked(SettingId::cbPathImageHo));
}

TEST_F(StyleTabsTest, NumberBoxesPassTheTextAsTyped)
{
    auto *spacing = find<EmNumberBox>(QStringLiteral("ButtonFontLetterSpacingvi"));
    tabs->setCurrentIndex(StyleTabs::VisitedTab);
    // A half-typed "1," is stored as it stands.
    typeInto(spacing, QStringLiteral("1,"));
    EXPECT_EQ(settings().em(SettingId::ButtonFontLetterSpacingvi).text, QStringLiteral("1,"));
    typeInto(spacing, QStringLiteral("-0,25"));
    EXPECT_EQ(settings().em(SettingId::ButtonFontLetterSpacingvi).text, QStringLiteral("-0,25"));
    // The value is read with the comma as decimal separator.
    EXPECT_DOUBLE_EQ(settings().em(SettingId::ButtonFontLetterSpacingvi).value, -0.25);
    EXPECT_GT(refreshes, 0);

    // A number set from code shows as the record holds it and fires nothing.
    refreshes = 0;
    // setEmNumber writes 12.5 with two decimals and the comma, as "12,50".
    replace([](ProjectSettings &s) { s.setEmNumber(SettingId::iButtonWidth, 12.5, u','); });
    EXPECT_EQ(find<EmNumberBox>(QStringLiteral("iButtonWidth"))->text(), QStringLiteral("12,50"));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StyleTabsTest, FontSizeAboveAThousandShowsNoGroupSeparator)
{
    // A group separator would reach the stylesheet as it is ("1.234,50em" is no CSS).
    replace([](ProjectSettings &s) { s.setEmNumber(SettingId::ButtonFontSize, 1234.4, u','); });
    auto *size = find<EmNumberBox>(QStringLiteral("ButtonFontSize"));
    // One step of 0.1 takes 1234.4 to 1234.5, shown with two decimals and no group separator.
    size->setSingleStep(0.1);
    size->stepUp();
    EXPECT_EQ(size->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(settings().em(SettingId::ButtonFontSize).text, QStringLiteral("1234,50"));
}

TEST_F(StyleTabsTest, ButtonWidthAndHeightAreBroughtToTheNearestLimitOnFocusOut)
{
    struct Case
    {
        const char *name;
        const char *box;
        const char *typed;
        const char *kept;
    };
    // Values below the limit, zero included, rise to 0.05 when focus leaves; a value within the
    // limits is kept and written with two decimals.
    const Case cases[] = {
        { "width below its limit", "iButtonWidth", "0,01", "0,05" },
        { "height of zero", "iButtonHeight", "0", "0,05" },
        { "width inside its limits", "iButtonWidth", "3,5", "3,50" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *box = find<EmNumberBox>(QString::fromLatin1(c.box));
        const SettingId id = box->settingId();
        typeInto(box, QString::fromLatin1(c.typed));
        // The typed text is stored as typed until focus leaves the box.
        EXPECT_EQ(settings().em(id).text, QString::fromLatin1(c.typed));
        QFocusEvent focusOut(QEvent::FocusOut);
        // The focus-out event is sent directly, without moving real focus.
        QApplication::sendEvent(box, &focusOut);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(settings().em(id).text, QString::fromLatin1(c.kept));
    }
}

TEST_F(StyleTabsTest, IncrementSetsTheStepOfTheEmBoxes)
{
    // Index 10 gives a step of 0.75 to the listed boxes.
    tabs->setIncrementIndex(10);
    EXPECT_EQ(tabs->incrementIndex(), 10);
    for (const char *box :
        { "iButtonWidth", "iButtonHeight", "ButtonFontSize", "ButtonFontLetterSpacing",
            "ButtonFontLetterSpacingho", "ButtonFontLetterSpacingvi", "ButtonTextMargin" })
        EXPECT_DOUBLE_EQ(find<EmNumberBox>(QString::fromLatin1(box))->singleStep(), 0.75) << box;
    // The hover and visited padding boxes keep their step of 0.05.
    for (const char *box : { "ButtonTextMarginHo", "ButtonTextMarginVi" })
        EXPECT_DOUBLE_EQ(find<EmNumberBox>(QString::fromLatin1(box))->singleStep(), 0.05) << box;

    auto *increment = find<QComboBox>(QStringLiteral("cbIncrement"));
    // Picking index 5 sets a step of 0.1 and, since the increment is no project setting, counts no
    // refresh.
    pick(increment, 5);
    EXPECT_DOUBLE_EQ(find<EmNumberBox>(QStringLiteral("iButtonWidth"))->singleStep(), 0.1);
    EXPECT_EQ(refreshes, 0) << "the increment is no setting of the project";
}

TEST_F(StyleTabsTest, ValueControlsOfTheMenuWidePanelsRefresh)
{
    // Five changes, each counting one refresh; the width's stepUp leaves it at 2.
    pick(find<QComboBox>(QStringLiteral("BorderStyleCollvi")), 4);
    find<PxNumberBox>(QStringLiteral("BorderWidthCollvi"))->stepUp();
    clickRadio(find<RadioGroupBox>(QStringLiteral("rgDisplayMenu")), 1);
    auto *font = find<QComboBox>(QStringLiteral("ButtonFont"));
    // setEditText alone does not emit editingFinished, so it is emitted by hand.
    font->setEditText(QStringLiteral("Georgia"));
    Q_EMIT font->lineEdit()->editingFinished();
    find<PxNumberBox>(QStringLiteral("MenuMargin"))->setValue(4);
    EXPECT_EQ(refreshes, 5);
    EXPECT_EQ(settings().integer(SettingId::BorderStyleCollvi), 4);
    EXPECT_EQ(settings().integer(SettingId::BorderWidthCollvi), 2);
    EXPECT_EQ(settings().integer(SettingId::rgDisplayMenu), 1);
    EXPECT_EQ(settings().text(SettingId::ButtonFont), QStringLiteral("Georgia"));
    EXPECT_EQ(settings().integer(SettingId::MenuMargin), 4);
}

TEST_F(StyleTabsTest, FontListOffersAndWritesPlainFamilyNames)
{
    auto *font = find<QComboBox>(QStringLiteral("ButtonFont"));
    QStringList offered;
    for (int i = 0; i < font->count(); ++i)
        offered.append(font->itemText(i));
    QStringList installed = QFontDatabase::families();
    // Private families are removed before comparing with what plainFontFamilies makes of the list.
    installed.removeIf(
        [](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
    EXPECT_EQ(offered, plainFontFamilies(installed));

    // A family typed with its foundry, as Qt lists it where two foundries provide it.
    font->setEditText(QStringLiteral("C059 [urw]"));
    Q_EMIT font->lineEdit()->editingFinished();
    // The foundry in brackets is dropped, both in the setting and in the box's text.
    EXPECT_EQ(settings().text(SettingId::ButtonFont), QStringLiteral("C059"));
    EXPECT_EQ(font->currentText(), QStringLiteral("C059"));
    EXPECT_EQ(refreshes, 1);
}

// The number boxes in a point and in a comma locale, each with a document of its separator.
class NumberBoxLocaleTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    void SetUp() override
    {
        const QLocale locale(GetParam());
        // Set as the default so that QLocale() inside the boxes and in this test use it.
        QLocale::setDefault(locale);
        // The first character of the locale's decimal point, passed on to the document.
        separator = locale.decimalPoint().at(0);
        document = std::make_unique<ProjectDocument>(separator);
        // No image folder is given.
        tabs = std::make_unique<StyleTabs>(document.get(), &dialogs, nullptr);
        // Refused texts are reported through statusMessage, collected here.
        QObject::connect(tabs.get(), &StyleTabs::statusMessage,
            [this](const QString &text) { messages.append(text); });
        tabs->show();
    }
    void TearDown() override
    {
        tabs.reset();
        document.reset();
        QLocale::setDefault(QLocale::system());
    }
    // A text as the user gives it: one key at a time through the box's own checks.
    template <typename Box> void typeInto(const char *name, const QString &text)
    {
        auto *box = tabs->findChild<Box *>(QLatin1StringView(name));
        ASSERT_NE(box, nullptr) << name;
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The locale's form of a text written with "." as decimal point and "," as group separator.
    QString local(const char *text) const
    {
        QString localised = QString::fromLatin1(text);
        if (separator == u',') {
            // Swaps point and comma through the placeholder '#': in the comma locale "2.25"
            // becomes "2,25" and "1,000" becomes "1.000".
            localised.replace(u'.', u'#').replace(u',', u'.').replace(u'#', u',');
        }
        return localised;
    }

    QChar separator;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<StyleTabs> tabs;
    QStringList messages;
};

TEST_P(NumberBoxLocaleTest, TextsThatAreNotOneNumberAreRefusedVisibly)
{
    struct Case
    {
        const char *name;
        const char *typed; // in point notation, localised for the test
        const char *kept; // what the setting holds afterwards, in point notation
        bool refused;
    };
    // The box starts at 1.00; each case is typed over the whole text.
    const Case cases[] = {
        { "a decimal number", "2.25", "2.25", false },
        { "the other locale's separator is taken as the decimal separator", "12,5", "12.5", false },
        { "two decimal separators", "1.2.3", "1.2", true },
        { "a half-typed number", "3.", "3.", false },
        { "a half-typed number with the other separator", "3,", "3.", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectSettings reset = document->settings();
        // Resets the box to 1 each case, so every case starts from the same value.
        reset.setEmNumber(SettingId::ButtonFontSize, 1, separator);
        document->replaceSettings(reset);
        messages.clear();
        // The keys pass one at a time through the box's checks, so "1.2.3" stops at "1.2" when the
        // second separator is refused.
        typeInto<EmNumberBox>("ButtonFontSize", local(c.typed));
        const EmNumber &number = document->settings().em(SettingId::ButtonFontSize);
        EXPECT_EQ(number.text, local(c.kept));
        // The value is read from the point form of the kept text: "3." reads as 3.
        EXPECT_DOUBLE_EQ(number.value, QString::fromLatin1(c.kept).toDouble());
        EXPECT_EQ(!messages.isEmpty(), c.refused) << qPrintable(messages.join(u'\n'));
        if (c.refused && !messages.isEmpty()) {
            // The message quotes the refused text and names the separator to use, in quotation
            // marks.
            EXPECT_TRUE(messages.last().contains(local(c.typed))) << qPrintable(messages.last());
            EXPECT_TRUE(messages.last().contains(u'"' + separator + u'"'))
                << "says which separator to use";
        }

        // Leaving the box shows the value it kept.
        auto *box = tabs->findChild<EmNumberBox *>(QStringLiteral("ButtonFontSize"));
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(box, &focusOut);
        // Leaving the box rewrites the kept value with two decimals in the locale's form, so "3."
        // becomes "3.00" or "3,00".
        const QString shown = QLocale().toString(QString::fromLatin1(c.kept).toDouble(), 'f', 2);
        EXPECT_EQ(box->text(), shown);
        EXPECT_EQ(document->settings().em(SettingId::ButtonFontSize).text, shown);
    }

    // The pixel boxes read no group separator either.
    messages.clear();
    // "1,000" with a group separator is refused: the pixel box keeps 1 and a message is reported.
    typeInto<PxNumberBox>("MenuMargin", local("1,000"));
    EXPECT_EQ(document->settings().integer(SettingId::MenuMargin), 1);
    EXPECT_FALSE(messages.isEmpty());
}

TEST_P(NumberBoxLocaleTest, IncrementListShowsTheLocalesNotationAndKeepsTheIndex)
{
    auto *increment = tabs->findChild<QComboBox *>(QStringLiteral("cbIncrement"));
    ASSERT_NE(increment, nullptr);
    // Eleven steps, with item 0 holding 0.01 and item 10 holding 0.75.
    ASSERT_EQ(increment->count(), 11);
    EXPECT_EQ(increment->itemText(0), local("0.01"));
    EXPECT_EQ(increment->itemText(10), local("0.75"));
    tabs->setIncrementIndex(10);
    EXPECT_EQ(tabs->incrementIndex(), 10);
    EXPECT_DOUBLE_EQ(
        tabs->findChild<EmNumberBox *>(QStringLiteral("iButtonWidth"))->singleStep(), 0.75);
}

// Runs each test once with the point notation of English and once with the comma notation of
// German.
INSTANTIATE_TEST_SUITE_P(PointAndComma, NumberBoxLocaleTest,
    ::testing::Values(QLocale::English, QLocale::German),
    [](const ::testing::TestParamInfo<QLocale::Language> &info) {
        // Names the runs after the notation rather than the language.
        return info.param == QLocale::English ? "PointLocale" : "CommaLocale";
    });

} // namespace tessaly
