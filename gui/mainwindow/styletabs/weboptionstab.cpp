// SPDX-License-Identifier: GPL-3.0-or-later
#include "weboptionstab.h"

#include "document/projectdocument.h"
#include "mainwindow/styletabs/pagelayout.h"
#include "mainwindow/styletabs/settingcontrols.h"
#include "widgets/roundedgroupbox.h"

#include <QCheckBox>

namespace tessaly {

using namespace pagelayout;

namespace {

// Both group boxes are this tall, which holds the four rows of the screens group.
constexpr int OptionGroupHeight = 130;
constexpr int OptionFirstRow = 20;
// Row n of a group sits at y = OptionFirstRow + n * OptionRowStep; row 2, for example, is at 20 +
// 2 * 26 = 72.
constexpr int OptionRowStep = 26;

// The check box a control waits for besides its own: a value waits for its option, and the Menu
// button for the narrow-screen width it uses.
std::optional<SettingId> enablingSwitch(SettingId id)
{
    // The Menu button depends on stacking, which no option switch expresses, so it is
    // special-cased before the table lookup.
    if (id == SettingId::cbWebCollapse)
        return SettingId::cbWebStack;
    const std::optional<SettingId> optionSwitch = settingDef(id).pageOptionSwitch;
    // A check box that is its own switch depends on nothing; returning empty here ends the
    // recursion in isUsable.
    if (optionSwitch == id)
        return std::nullopt;
    return optionSwitch;
}

} // namespace

WebOptionsTab::WebOptionsTab(SettingControls *controls, QWidget *parent)
    : QWidget(parent)
    , m_controls(controls)
{
    setObjectName(QStringLiteral("TabSheetWeb"));
    auto check
        = [this](SettingId id, QWidget *group, int row, const QString &text, const QString &tip) {
              auto *box = qobject_cast<QCheckBox *>(m_controls->make(id, group));
              box->setText(text);
              box->setToolTip(tip);
              // Every check box starts 10 pixels in from the group's left edge, on the y of its
              // row.
              box->move(10, OptionFirstRow + row * OptionRowStep);
              // Sizing to the text makes geometry().right() the end of the caption, which places
              // the edit boxes beside the nav and stack boxes.
              box->adjustSize();
              return box;
          };

    auto *access = new RoundedGroupBox(QStringLiteral(" Keyboards and Screen Readers "), this);
    access->setObjectName(QStringLiteral("GroupBoxWebAccess"));
    access->setGeometry(LeftX, 0, LeftWidth, OptionGroupHeight);
    check(SettingId::cbWebFocus, access, 0, QStringLiteral("Show keyboard focus like hover"),
        QStringLiteral("A link reached with the Tab key looks like a hovered button; the "
                       "browser's focus ring stays"));
    QCheckBox *nav = check(SettingId::cbWebNav, access, 1, QStringLiteral("Menu landmark, named:"),
        QStringLiteral("Puts the menu into a <nav> element, so screen readers can jump to it"));
    QWidget *label = m_controls->make(SettingId::edWebNavLabel, access);
    // The name box starts 6 pixels after the nav check box, one pixel above row 1 so it lines up
    // with the box's text, and stops 18 pixels short of the group's right edge.
    label->setGeometry(nav->geometry().right() + 6, OptionFirstRow + OptionRowStep - 1,
        LeftWidth - nav->geometry().right() - 18, RowHeight);
    label->setToolTip(QStringLiteral("The name screen readers announce for the menu"));
    label->setAccessibleName(QStringLiteral("Name of the menu landmark"));
    check(SettingId::cbWebCurrent, access, 2, QStringLiteral("Mark the current page"),
        QStringLiteral("The link of the page the reader is on looks like a hovered button; the "
                       "preview marks the first button, tessaly-cli apply each page's own"));

    auto *screens = new RoundedGroupBox(QStringLiteral(" Phones and High Contrast "), this);
    screens->setObjectName(QStringLiteral("GroupBoxWebScreens"));
    screens->setGeometry(BorderX, 0, BorderWidth + SharedWidth + 4, OptionGroupHeight);
    QCheckBox *stack
        = check(SettingId::cbWebStack, screens, 0, QStringLiteral("Stack on narrow screens, below"),
            QStringLiteral("Below this width the buttons stand one under the other across the "
                           "whole width, each at least 44 pixels high for a finger"));
    QWidget *width = m_controls->make(SettingId::edWebStackWidth, screens);
    width->setGeometry(stack->geometry().right() + 6, OptionFirstRow - 1, 64, RowHeight);
    width->setToolTip(QStringLiteral("Screen width in [em]; 40 em are 640 pixels at the "
                                     "browser's default font size"));
    width->setAccessibleName(QStringLiteral("Stack below the screen width [em]"));
    makeLabel(QStringLiteral("em"), QStringLiteral("LabelWebStackWidthUnit"), screens,
        QRect(width->geometry().right() + 4, OptionFirstRow - 1, 20, RowHeight));
    check(SettingId::cbWebCollapse, screens, 1,
        QStringLiteral("Collapse into a Menu button on narrow screens"),
        QStringLiteral("Below the narrow-screen width one button stands in place of the menu and "
                       "opens it, by tap, click, Enter or Space, without script"));
    // Created with no width, then sized to its text at the next line, so the caption box can
    // follow it; the x of 30 indents it under the collapse check box on row 2.
    QLabel *captionLabel = makeLabel(QStringLiteral("Caption of the Menu button:"),
        QStringLiteral("LabelWebCollapseLabel"), screens,
        QRect(30, OptionFirstRow + 2 * OptionRowStep, 0, RowHeight));
    captionLabel->resize(captionLabel->sizeHint().width(), RowHeight);
    QWidget *caption = m_controls->make(SettingId::edWebCollapseLabel, screens);
    caption->setGeometry(
        captionLabel->geometry().right() + 6, OptionFirstRow + 2 * OptionRowStep, 120, RowHeight);
    caption->setToolTip(QStringLiteral("The text of the button and the name screen readers "
                                       "announce for it"));
    // Ties the label to the edit box it names, so focus and screen readers link the two.
    captionLabel->setBuddy(caption);
    // Row 3, because row 2 holds the caption of the Menu button.
    check(SettingId::cbWebForcedColors, screens, 3,
        QStringLiteral("Keep buttons visible in high-contrast mode"),
        QStringLiteral("Gives buttons without a border of their own a thin border in the "
                       "system's colours when the system forces its colours"));

    // Each setting the controls show again may be a switch, so the tab re-checks which controls
    // are usable.
    connect(m_controls, &SettingControls::settingShown, this, &WebOptionsTab::settingShown);
    // Runs after all controls exist, so the first state matches the loaded settings.
    enableDependentControls();
}

void WebOptionsTab::settingShown(SettingId id)
{
    // Only a setting that is its own option switch triggers a refresh; other values leave enabled
    // states as they are.
    if (settingDef(id).pageOptionSwitch == id)
        enableDependentControls();
}

bool WebOptionsTab::isUsable(SettingId id) const
{
    // Usable when nothing is waited for, or when the awaited box is checked and itself usable; so
    // any control waiting on cbWebCollapse also needs cbWebStack checked, through the recursion.
    const std::optional<SettingId> optionSwitch = enablingSwitch(id);
    return !optionSwitch
        || (m_controls->document()->settings().isChecked(*optionSwitch) && isUsable(*optionSwitch));
}

void WebOptionsTab::enableDependentControls()
{
    // Walks the whole setting table; entries without a switch are skipped, and an id with no built
    // control yields null and is left alone.
    for (const SettingDef &def : settingTable()) {
        if (!enablingSwitch(def.id))
            continue;
        if (QWidget *control = m_controls->control(def.id))
            control->setEnabled(isUsable(def.id));
    }
}

} // namespace tessaly
