// SPDX-License-Identifier: GPL-3.0-or-later
// The window for keyboard and screen-reader users: Tab reaches every control shown and nothing
// else, every control has a name that says what it is, every menu item has its own mnemonic.
// The walks go over whatever controls and menus the window has, not over a list of them.
#include "dialogs/aboutboxform.h"
#include "mainwindow/appactions.h"
#include "mainwindow/styletabs/styletabs.h"
#include "urlrecorder.h"
#include "widgets/accessibility.h"
#include "widgets/colourcombobox.h"
#include "widgets/colourpickerpanel.h"
#include "widgets/magnifier.h"
#include "widgets/radiogroupbox.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QDesktopServices>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace tessaly {

namespace {

// Drives the main window through the WindowTest fixture as a keyboard and screen-reader user
// would, and checks the result. Focus is mapped to the control that owns it, via focus proxies,
// and widgets get readable names from object name, group and text, or class. The fixture collects
// the currently shown Tab stops and walks focus with Tab or Shift+Tab until it returns to its
// start. The tests compare those walks, read accessible names and values, check mnemonics per
// menu, and press keys on colour boxes, radio groups, the screen colour picker and the about box.
// isTabStop counts a widget that takes Tab focus and passes it to no proxy.
bool isTabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

// The control a focused widget belongs to: a combo box or a spin box for its text field.
QWidget *controlOf(QWidget *widget)
{
    // Climbs parents up to the window; any parent whose focus-proxy chain ends at the widget
    // becomes the control, and climbing goes on, so the outermost such parent wins.
    QWidget *control = widget;
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        QWidget *target = up;
        while (target->focusProxy())
            target = target->focusProxy();
        if (target == widget)
            control = up;
    }
    return control;
}

QString nameOf(const QWidget *widget)
{
    // An object name is preferred because it is stable across translations.
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    // The buttons of a radio group by the group and their text.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return nameOf(widget->parentWidget()) + u'/' + button->text();
    return QString::fromLatin1(widget->metaObject()->className());
}

QStringList namesOf(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names.append(nameOf(widget));
    return names;
}

// The mnemonic letter of a menu text ("Save &as ..." gives 'a'), or none.
std::optional<QChar> mnemonicOf(const QString &text)
{
    // "&&" is a literal ampersand and is skipped whole; a trailing "&" has no letter after it.
    // Example: "R&&&B" skips the pair at 1 and then finds "&B", giving 'b'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return text.at(i + 1).toLower();
        ++i;
    }
    return std::nullopt;
}

} // namespace

class AccessTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Keys sent by QTest reach the focus widget only once the window is active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The controls the keyboard should reach now: shown, enabled, taking focus by Tab.
    QList<QWidget *> shownControls() const
    {
        QList<QWidget *> controls;
        // Only widgets of this window count, so popups and other top-levels are left out; a combo
        // box and its edit field are added once, as the combo box.
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->window() == window.get() && isTabStop(widget) && widget->isVisible()
                && widget->isEnabled() && !controls.contains(controlOf(widget)))
                controls.append(controlOf(widget));
        }
        return controls;
    }

    // The controls focus goes through from `start`, one press of `key` at a time, until it is
    // back at `start` (or twice as many presses as there are controls, for a trap).
    QList<QWidget *> walk(QWidget *from, Qt::Key key, int limit)
    {
        // The start is whatever actually holds focus, which can be a proxy's target.
        from->setFocus(Qt::OtherFocusReason);
        QWidget *start = controlOf(QApplication::focusWidget());
        QList<QWidget *> reached { start };
        const Qt::KeyboardModifiers modifiers
            = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        for (int press = 0; press < limit; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QWidget *control = controlOf(QApplication::focusWidget());
            if (control == start)
                break;
            reached.append(control);
        }
        // The result begins and ends with the start when the cycle closes; if the limit runs out,
        // it ends with the last control again, which callers read as a trap.
        reached.append(controlOf(QApplication::focusWidget()));
        return reached;
    }

    // Every control of the window, on every tab, shown or not, those that hand their focus on
    // included (but the text field of a spin box, which is the box), and the buttons of its
    // toolbars.
    QList<QWidget *> allControls() const
    {
        QList<QWidget *> controls;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // The edit field inside a spin box is left out because the box itself is checked.
            const bool takesFocus = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget());
            // Toolbar buttons are included even though they take no Tab focus, because they still
            // need names.
            const bool toolbarButton = qobject_cast<QToolButton *>(widget)
                && qobject_cast<QToolBar *>(widget->parentWidget());
            if (widget->window() == window.get() && (takesFocus || toolbarButton))
                controls.append(widget);
        }
        return controls;
    }
};

TEST_F(AccessTest, tabAndShiftTabReachEveryShownControlOnceAndNothingHidden)
{
    struct Case
    {
        const char *name;
        int topTab;
        int styleTab;
        int mode;
    };
    // Each case sets a top tab, a style tab and a user mode; the mode 0 case is the Simple one.
    const Case cases[] = {
        { "button list with the Link tab", MainWindow::ButtonCaptionsTab, StyleTabs::LinkTab, 1 },
        { "button list with the Hover tab", MainWindow::ButtonCaptionsTab, StyleTabs::HoverTab, 1 },
        { "button list with the Visited tab", MainWindow::ButtonCaptionsTab, StyleTabs::VisitedTab,
            1 },
        { "button list with the images tab", MainWindow::ButtonCaptionsTab, StyleTabs::ImagesTab,
            1 },
        { "button list with the Web tab", MainWindow::ButtonCaptionsTab, StyleTabs::WebTab, 1 },
        { "button list in Simple mode", MainWindow::ButtonCaptionsTab, StyleTabs::LinkTab, 0 },
        { "preview", MainWindow::PreviewTab, StyleTabs::LinkTab, 1 },
        { "CSS code", MainWindow::CssTab, StyleTabs::LinkTab, 1 },
        { "HTML code", MainWindow::HtmlTab, StyleTabs::LinkTab, 1 },
        { "Parse HTML File", MainWindow::ParseHtmlTab, StyleTabs::LinkTab, 1 },
    };
    setRows(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->ApplyUserMode(c.mode);
        window->styleTabs()->setCurrentIndex(c.styleTab);
        window->topTabs()->setCurrentIndex(c.topTab);
        QWidget *start = window->topTabs();
        const QList<QWidget *> expected = shownControls();
        // A full cycle takes as many presses as there are controls; with 10 controls the limit is
        // 22, so reaching it means focus is trapped.
        const int limit = 2 * int(expected.size()) + 2;

        const QList<QWidget *> forward = walk(start, Qt::Key_Tab, limit);
        ASSERT_EQ(forward.constLast(), forward.constFirst())
            << "Tab is trapped; it went through " << qPrintable(namesOf(forward).join(u' '));
        // Drops the closing repeat of the start.
        const QList<QWidget *> reached = forward.first(forward.size() - 1);
        // Both directions are checked: nothing outside the shown set is reached, and each shown
        // control exactly once.
        for (QWidget *control : reached)
            EXPECT_TRUE(expected.contains(control)) << "hidden: " << qPrintable(nameOf(control));
        for (QWidget *control : expected)
            EXPECT_EQ(reached.count(control), 1) << qPrintable(nameOf(control));

        const QList<QWidget *> backward = walk(start, Qt::Key_Backtab, limit);
        // Backward must be forward reversed: forward [s, a, b, s] expects [s, b, a, s].
        QList<QWidget *> reversed(forward.rbegin(), forward.rend());
        EXPECT_EQ(namesOf(backward), namesOf(reversed)) << "Shift+Tab goes back the same way";
    }
    // Puts the window back in mode 1, the mode most cases use.
    window->ApplyUserMode(1);
}

TEST_F(AccessTest, focusFollowsTheScreenRowByRowAndColumnByColumn)
{
    setRows(2);
    clickRow(0);
    QWidget *start = window->topTabs();
    // 400 presses is only an upper bound; the walk stops once focus returns.
    const QStringList order = namesOf(walk(start, Qt::Key_Tab, 400));
    auto position = [&](const char *name) { return order.indexOf(QLatin1StringView(name)); };
    // The edit group, its upper row, then its lower one; then the Link tab, its left column
    // (colours, menu direction, font), its middle one (borders, margin), the shared panel.
    const char *expected[] = { "EditCaption", "cbTarget", "BtnReplace", "BtnAdd", "EditLink",
        "BtnOpenLink", "RbButton1", "BtnDelete", "BtnMakeMenuButton", "BtnMakeSubButton",
        "BtnPlusMin", "ButtonFontColor", "ButtonFaceColor", "ButtonFontAlignment", "ButtonFont",
        "ButtonFontSize", "BorderColorColl", "MenuMargin", "iButtonWidth", "iButtonHeight",
        "BGColor", "ColorPanel" };
    // Each name only has to come before the next, so controls not listed may sit between them.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
        ASSERT_GE(position(expected[i]), 0) << expected[i];
        EXPECT_LT(position(expected[i]), position(expected[i + 1]))
            << expected[i] << " before " << expected[i + 1];
    }
}

TEST_F(AccessTest, everyControlHasANameThatSaysWhatItIs)
{
    // Any letter in any script; names of only digits, symbols or spaces fail.
    const QRegularExpression word(QStringLiteral("\\p{L}"));
    for (QWidget *control : allControls()) {
        SCOPED_TRACE(qPrintable(nameOf(control)));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(spoken, nullptr);
        const QString name = spoken->text(QAccessible::Name).trimmed();
        EXPECT_TRUE(name.contains(word)) << "name: \"" << qPrintable(name) << '"';
        // All enclosing group boxes are checked, not just the nearest.
        for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
            if (const auto *group = qobject_cast<const QGroupBox *>(up)) {
                EXPECT_NE(name, group->title().trimmed()) << "named only by its group";
            }
        }
        if (spoken->role() == QAccessible::ComboBox) {
            // A combo box whose name merely repeats its current value fails.
            EXPECT_NE(name, spoken->text(QAccessible::Value).trimmed()) << "named by its value";
        }
        if (qobject_cast<RadioGroupButton *>(control)) {
            EXPECT_EQ(spoken->role(), QAccessible::RadioButton);
        }
        if (auto *colourBox = qobject_cast<ColourComboBox *>(control)) {
            const QString told
                = spoken->text(QAccessible::Value) + u' ' + spoken->text(QAccessible::Description);
            // The colour's HTML text must be spoken in either the value or the description.
            EXPECT_TRUE(told.contains(colourBox->HTMLcolor())) << qPrintable(told);
        }
    }
}

TEST_F(AccessTest, colourEntriesSayTheirColourAndEachNameOnce)
{
    auto *box = find<ColourComboBox>(QStringLiteral("ButtonFaceColor"));
    // A custom CSS entry, so the box gains a last item for it.
    box->setState([] {
        ColourBox custom(ColourBoxKind::Css);
        custom.SetColorValue(0x5F3A1F);
        return custom;
    }());
    QStringList spoken;
    for (int i = 0; i < box->count(); ++i)
        spoken.append(box->itemData(i, Qt::AccessibleTextRole).toString());
    // removeDuplicates returns how many it removed; 0 means every spoken name is different.
    EXPECT_EQ(spoken.removeDuplicates(), 0) << qPrintable(spoken.join(u", "));
    // The spoken text reverses the bytes of 0x5F3A1F, reading #1F3A5F.
    EXPECT_EQ(spoken.constLast(), QStringLiteral("Custom ... #1F3A5F"));
    EXPECT_TRUE(spoken.contains(QStringLiteral("Transparent")));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), spoken.constLast());
}

TEST_F(AccessTest, everyMenuItemHasItsOwnMnemonic)
{
    // The window's own child menus plus any menu-bar menus that are not among them.
    QList<QMenu *> menus = window->findChildren<QMenu *>();
    for (QAction *title : window->menuBar()->actions()) {
        EXPECT_TRUE(mnemonicOf(title->text())) << qPrintable(title->text());
        if (title->menu() && !menus.contains(title->menu()))
            menus.append(title->menu());
    }
    ASSERT_GE(menus.size(), 6);
    for (QMenu *menu : std::as_const(menus)) {
        SCOPED_TRACE(qPrintable(nameOf(menu) + u' ' + menu->title()));
        QList<QChar> letters;
        for (QAction *item : menu->actions()) {
            // Separators and text-less items need no mnemonic.
            if (item->isSeparator() || item->text().isEmpty())
                continue;
            const std::optional<QChar> letter = mnemonicOf(item->text());
            EXPECT_TRUE(letter) << "no mnemonic: " << qPrintable(item->text());
            if (!letter)
                continue;
            // Letters are compared lowercased, so a case-only difference still counts as a repeat.
            EXPECT_FALSE(letters.contains(*letter)) << "repeated: " << qPrintable(item->text());
            letters.append(*letter);
        }
    }
}

// Names the user gave (registered browsers) get a letter no other item of the menu has.
TEST(FreeMnemonic, takesTheFirstLetterNoItemHas)
{
    QMenu menu;
    menu.addAction(QStringLiteral("&Add Browser ..."));
    struct Case
    {
        const char *text;
        const char *item;
    };
    // Cases are added one after another, so each sees the earlier ones: "Add" takes a, Opera gets
    // o, Arora skips a and takes r, "R&B" has its "&" doubled and gets b, and ARO finds a, r and o
    // all taken and stays unmarked.
    const Case cases[]
        = { { "Opera", "&Opera" }, { "Arora", "A&rora" }, { "R&B", "R&&&B" }, { "ARO", "ARO" } };
    for (const Case &c : cases) {
        const QString item = withFreeMnemonic(QLatin1String(c.text), &menu);
        EXPECT_EQ(item, QLatin1String(c.item)) << c.text;
        menu.addAction(item);
    }
}

TEST_F(AccessTest, menuKeysOpenTheMenuBarAndTheFocusedControlsMenu)
{
    // F10 must open the first menu on the menu bar.
    QTest::keyClick(window.get(), Qt::Key_F10);
    QMenu *file = window->menuBar()->actions().constFirst()->menu();
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    file->hide();

    // Both Shift+F10 and the Menu key must open the copy popup for the focused colour box.
    for (const QKeyCombination keys : { Qt::SHIFT | Qt::Key_F10, QKeyCombination(Qt::Key_Menu) }) {
        auto *box = shown<ColourComboBox>("ButtonFontColor");
        box->setFocus();
        QTest::keyClick(box, keys.key(), keys.keyboardModifiers());
        auto *menu = find<QMenu>(QStringLiteral("PopupMenuCopy"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        menu->hide();
    }
}

TEST_F(AccessTest, arrowKeysOnAClosedColourBoxChangeNothingAndOpenItsList)
{
    auto *box = shown<ColourComboBox>("ButtonFontColor");
    box->setFocus();
    const ColourValue before = box->ColorValue();
    // The undo history is counted so that any change the keys made would show.
    const int steps = int(document->history()->count());
    for (Qt::Key key : { Qt::Key_Down, Qt::Key_End, Qt::Key_Up }) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->ColorValue(), before);
        EXPECT_TRUE(box->view()->isVisible());
        box->hidePopup();
    }
    EXPECT_EQ(document->history()->count(), steps);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no colour dialog from the arrow keys";

    // In the open list the arrow keys only move; Enter on the custom entry asks for the colour.
    dialogs.colourAnswers.enqueue(QColor(0x1F, 0x3A, 0x5F));
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_End);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Colour).size(), 1);
    EXPECT_EQ(box->HTMLcolor(), QStringLiteral("#1F3A5F"));
    // The chosen colour adds exactly one undo step.
    EXPECT_EQ(document->history()->count(), steps + 1);
}

TEST_F(AccessTest, arrowKeysMoveTheChoiceOfARadioGroup)
{
    auto *group = shown<RadioGroupBox>("rgDisplayMenu");
    const int before = group->itemIndex();
    RadioGroupButton *selected = group->buttons().at(before);
    selected->setFocus();
    // Moves toward the other button, so 0 goes to 1 and 1 to 0.
    QTest::keyClick(selected, before == 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(group->itemIndex(), 1 - before);
    EXPECT_EQ(document->settings().integer(SettingId::rgDisplayMenu), 1 - before);
    EXPECT_TRUE(group->buttons().at(1 - before)->hasFocus());
}

TEST_F(AccessTest, theKeyboardPicksAColourFromTheScreen)
{
    auto *panel = shown<ColourPickerPanel>("ColorPanel");
    const QPoint start = panel->mapToGlobal(panel->rect().center());
    // A grey fake desktop reaching past the screen's edges, with one blue pixel 11 right of and 1
    // above the panel's centre, where the three arrow presses are expected to end.
    const QRect desktop(-200, -200, 2400, 1600);
    QImage image(desktop.size(), QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    image.setPixel(start + QPoint(11, -1) - desktop.topLeft(), qRgb(0x12, 0xAB, 0xEF));
    // The magnifier reads this image instead of the real screen.
    panel->magnifier()->setScreenGrabber([=] {
        return QList<ScreenImage> { { desktop, 1.0, image } };
    });
    // The clipboard shows whether Escape or Return copied anything.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    panel->setFocus();

    // Space starts picking; the arrows then move the point under the magnifier.
    QTest::keyClick(panel, Qt::Key_Space);
    QTest::keyClick(panel, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(panel, Qt::Key_Right);
    QTest::keyClick(panel, Qt::Key_Up);
    EXPECT_EQ(panel->colour(), QColor(0x12, 0xAB, 0xEF));
    // Escape ends picking and leaves the clipboard untouched.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->magnifier()->isPicking());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));

    // The two Returns end with the grey under the panel's centre, #808080, copied.
    QTest::keyClick(panel, Qt::Key_Return);
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#808080"));
}

TEST_F(AccessTest, theContrastLineIsAnnouncedWhenItChanges)
{
    // A new accessible name is what assistive tools are told of (Qt sends the event).
    auto *hint = find<QLabel>(QStringLiteral("LabelHint"));
    const QString before = hint->accessibleName();
    ColourBox white(ColourBoxKind::Ex);
    white.SetColorValue(0xFFFFFF);
    // White font text changes the contrast figure, so the hint's accessible name must change.
    document->setColour(SettingId::ButtonFontColor, white);

    EXPECT_NE(hint->accessibleName(), before);
    EXPECT_TRUE(hint->accessibleName().startsWith(u"Contrast"))
        << qPrintable(hint->accessibleName());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hint)->text(QAccessible::Name),
        hint->accessibleName());
}

TEST(AboutBoxKeys, theLinksAreReachedAndOpenedByKeyboard)
{
    UrlRecorder opener;
    // The recorder takes both schemes, so keyboard activation is recorded instead of opening a
    // mail program or a browser.
    for (const char *scheme : { "mailto", "https" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &opener, "open");
    AboutBoxForm box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_FALSE(box.windowTitle().startsWith(u' '));
    auto *mail = box.findChild<LinkLabel *>(QStringLiteral("LL_Mail"));
    mail->setFocus();
    // Return on the mail link, then Space on the homepage link; both must be recorded, in that
    // order.
    QTest::keyClick(mail, Qt::Key_Return);
    QTest::keyClick(mail, Qt::Key_Tab);
    QWidget *next = QApplication::focusWidget();
    EXPECT_EQ(next->objectName(), QStringLiteral("LL_Homepage"));
    QTest::keyClick(next, Qt::Key_Space);
    // The handlers are removed before the check, so a failing check leaves none behind.
    for (const char *scheme : { "mailto", "https" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    EXPECT_EQ(opener.opened, QList<QUrl>({ ContactAddress, HomePage }));
}

} // namespace tessaly
