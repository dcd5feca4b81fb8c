// SPDX-License-Identifier: GPL-3.0-or-later
#include "styletabs.h"

#include "document/projectdocument.h"
#include "mainwindow/styletabs/backgroundimagestab.h"
#include "mainwindow/styletabs/colourmenus.h"
#include "mainwindow/styletabs/pagelayout.h"
#include "mainwindow/styletabs/settingcontrols.h"
#include "mainwindow/styletabs/statepanel.h"
#include "mainwindow/styletabs/weboptionstab.h"
#include "widgets/accessibility.h"
#include "widgets/colourcombobox.h"
#include "widgets/colourpickerpanel.h"
#include "widgets/numberbox.h"
#include "widgets/radiogroupbox.h"
#include "widgets/taborder.h"

#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

namespace tessaly {

using namespace pagelayout;

StyleTabs::StyleTabs(
    ProjectDocument *document, DialogService *dialogs, const QString &imageFolder, QWidget *parent)
    : QTabWidget(parent)
    , m_document(document)
    , m_colourMenus(new ColourMenus(dialogs, this))
    , m_controls(new SettingControls(document, m_colourMenus, this))
{
    setObjectName(QStringLiteral("PCBottom"));
    setAccessibleName(QStringLiteral("Look of the buttons"));
    buildMenus();
    for (int state = 0; state < 3; ++state) {
        auto *panel = new StatePanel(StatePanel::State(state), m_controls, this);
        m_states.at(std::size_t(state)) = panel;
        addTab(panel, panel->tabCaption());
        // The padding menu acts on the box last pressed.
        connect(m_controls->control<EmNumberBox>(panel->ids().padding), &EmNumberBox::OnMouseDown,
            this, [this, state] { m_paddingMenuState = state; });
    }
    buildMenuWidePanels(m_states[LinkTab]);
    buildSharedPanel(m_states[LinkTab]);
    m_images = new BackgroundImagesTab(m_controls, dialogs, imageFolder, this);
    addTab(m_images, QStringLiteral("Background Images"));
    addTab(new WebOptionsTab(m_controls, this), QStringLiteral("Web"));

    m_controls->readAll();
    ApplyIncrement();
    setCurrentIndex(LinkTab);
    PCBottomChange(LinkTab);

    connect(m_controls, &SettingControls::statusMessage, this, &StyleTabs::statusMessage);
    connect(this, &QTabWidget::currentChanged, this, &StyleTabs::PCBottomChange);
    connect(document, &ProjectDocument::userModeChanged, this, &StyleTabs::applyUserMode);
}

StyleTabs::~StyleTabs() = default;

void StyleTabs::buildMenus()
{
    m_pmAlignment = new QMenu(this);
    m_pmAlignment->setObjectName(QStringLiteral("pmAlignment"));
    const char *alignments[] = { "&Left to Link, Hover and Visited",
        "&Center to Link, Hover and Visited", "&Right to Link, Hover and Visisted" };
    for (int i = 0; i < 3; ++i) {
        QAction *action = m_pmAlignment->addAction(QLatin1StringView(alignments[i]));
        connect(action, &QAction::triggered, this, [this, i] { Alignment2All(i); });
    }

    m_pmPadding = new QMenu(this);
    m_pmPadding->setObjectName(QStringLiteral("pmPadding"));
    connect(m_pmPadding->addAction(QStringLiteral("&Add Value to Link, Hover and Visited")),
        &QAction::triggered, this, &StyleTabs::Padding2All);
}

void StyleTabs::buildMenuWidePanels(QWidget *page)
{
    m_displayMenu = qobject_cast<RadioGroupBox *>(m_controls->make(SettingId::rgDisplayMenu, page));
    m_displayMenu->setGeometry(LeftX, AdvancedGroupHeight + 2, LeftWidth, 38);

    auto *fontGroup = new RoundedGroupBox(QStringLiteral(" Font "), page);
    fontGroup->setObjectName(QStringLiteral("GroupBoxFont"));
    fontGroup->setGeometry(LeftX, 150, LeftWidth, 46);
    QLabel *fontLabel = makeLabel(QStringLiteral("Font:"), QStringLiteral("LabelFont"), fontGroup,
        QRect(8, 17, 30, RowHeight));
    QWidget *font = m_controls->make(SettingId::ButtonFont, fontGroup);
    setLabelFor(fontLabel, font);
    font->setGeometry(40, 17, 172, RowHeight);
    m_fontSizeLabel = makeLabel(QStringLiteral("Size [em]:"), QStringLiteral("LabelFontSize"),
        fontGroup, QRect(220, 17, 56, RowHeight));
    QWidget *size = m_controls->make(SettingId::ButtonFontSize, fontGroup);
    setLabelFor(m_fontSizeLabel, size);
    size->setGeometry(276, 17, 54, RowHeight);
    size->setToolTip(QStringLiteral("Font size in [em]"));

    auto *margin = new RoundedGroupBox(QStringLiteral(" Margin "), page);
    margin->setObjectName(QStringLiteral("GroupBoxMargin"));
    margin->setGeometry(BorderX, 186, BorderWidth, 36);
    QLabel *spaceLabel = makeLabel(QStringLiteral("Button Bottom:"),
        QStringLiteral("LabelMenuMargin"), margin, QRect(8, 13, 86, RowHeight));
    QWidget *space = m_controls->make(SettingId::MenuMargin, margin);
    setLabelFor(spaceLabel, space);
    space->setGeometry(96, 13, 64, RowHeight);
    space->setToolTip(QStringLiteral("Space between the buttons"));
    makeLabel(QStringLiteral("px"), QStringLiteral("LabelMenuMarginUnit"), margin,
        QRect(164, 13, 20, RowHeight));
}

void StyleTabs::buildSharedPanel(QWidget *page)
{
    m_panel1 = new QFrame(page);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameShape(QFrame::StyledPanel);
    m_panel1->setFrameShadow(QFrame::Raised);
    m_panel1->setGeometry(SharedX, 0, SharedWidth, 182);

    auto *sizeLabel = makeLabel(QStringLiteral("Button Width Height [em]:"),
        QStringLiteral("LabelButtonSize"), m_panel1, QRect(4, 3, 113, 28));
    sizeLabel->setWordWrap(true);
    const QRect sizePlaces[] = { { 4, 32, 55, RowHeight }, { 62, 32, 55, RowHeight } };
    const SettingId sizes[] = { SettingId::iButtonWidth, SettingId::iButtonHeight };
    // One label over two boxes: each box is named on its own.
    const QString sizeNames[]
        = { QStringLiteral("Button Width [em]"), QStringLiteral("Button Height [em]") };
    for (int i = 0; i < 2; ++i) {
        auto *box = qobject_cast<EmNumberBox *>(m_controls->make(sizes[i], m_panel1));
        box->setAccessibleName(sizeNames[i]);
        box->setClampOnFocusOut(true);
        box->setGeometry(sizePlaces[i]);
    }

    // Labels above their boxes: the panel is narrow.
    QLabel *incrementLabel = makeLabel(QStringLiteral("Increment:"),
        QStringLiteral("LabelIncrement"), m_panel1, QRect(4, 58, 110, 14));
    m_increment = new QComboBox(m_panel1);
    setLabelFor(incrementLabel, m_increment);
    m_increment->setObjectName(QStringLiteral("cbIncrement"));
    m_increment->addItems(incrementItems(m_document->decimalSeparator()));
    m_increment->setGeometry(4, 73, 60, RowHeight);
    connect(m_increment, &QComboBox::activated, this, &StyleTabs::ApplyIncrement);

    QLabel *pageColourLabel = makeLabel(QStringLiteral("bg Color:"), QStringLiteral("LabelBGColor"),
        m_panel1, QRect(4, 99, 110, 14));
    QWidget *pageColour = m_controls->make(SettingId::BGColor, m_panel1);
    pageColour->setGeometry(4, 114, 76, RowHeight);
    setLabelFor(pageColourLabel, pageColour);

    m_colorPanel = new ColourPickerPanel(m_panel1);
    m_colorPanel->move(4, 142);
    connect(m_colorPanel, &ColourPickerPanel::pickRefused, this, &StyleTabs::statusMessage);

    m_copyButton = new QPushButton(m_states[LinkTab]->separatePanel());
    m_copyButton->setObjectName(QStringLiteral("BtnCopyStylesWidths"));
    connect(m_copyButton, &QPushButton::clicked, this, &StyleTabs::BtnCopyStylesWidthsClick);
}

void StyleTabs::PCBottomChange(int index)
{
    if (index < LinkTab || index > VisitedTab)
        return;
    StatePanel *panel = m_states.at(std::size_t(index));
    // Moving the shared panel must not change the page colour it holds.
    const ColourBox pageColour = m_document->settings().colour(SettingId::BGColor);
    m_panel1->setParent(panel);
    m_panel1->move(SharedX, 0);
    m_panel1->show();
    m_controls->control<ColourComboBox>(SettingId::BGColor)->setState(pageColour);

    attachStateMenus(index);
    m_copyButton->setParent(panel->separatePanel());
    m_copyButton->setGeometry(6, 118, BorderWidth - 12, 22);
    m_copyButton->setText(panel->copyCaption());
    m_copyButton->show();
    orderTabStops();
}

// In reading order on every page, after the tab bar; the shared panel and a change of mode
// move controls between places.
void StyleTabs::orderTabStops()
{
    for (int page = 0; page < count(); ++page)
        chainTabOrder(tabBar(), tabStopsInReadingOrder(widget(page)));
}

// The menus come with the first visit of a tab.
void StyleTabs::attachStateMenus(int state)
{
    if (m_menusAttached.at(std::size_t(state)))
        return;
    m_menusAttached.at(std::size_t(state)) = true;
    const StateSettingIds &ids = m_states.at(std::size_t(state))->ids();
    QWidget *alignment = m_controls->control(ids.alignment);
    alignment->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(alignment, &QWidget::customContextMenuRequested, this,
        [this, alignment](
            const QPoint &position) { m_pmAlignment->popup(alignment->mapToGlobal(position)); });
    QWidget *padding = m_controls->control(ids.padding);
    padding->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(padding, &QWidget::customContextMenuRequested, this,
        [this, padding, state](const QPoint &position) {
            // Opened from the keyboard too, the menu acts on the box it was opened on.
            m_paddingMenuState = state;
            m_pmPadding->popup(padding->mapToGlobal(position));
        });
}

void StyleTabs::BtnCopyStylesWidthsClick()
{
    const int source = std::clamp(currentIndex(), int(LinkTab), int(VisitedTab));
    const StatePanel &panel = *m_states.at(std::size_t(source));
    const StateSettingIds &from = panel.ids();
    QList<SettingId> changed;
    for (int target : panel.copyTargets()) {
        const StateSettingIds &to = m_states.at(std::size_t(target))->ids();
        for (std::size_t side = 0; side < 4; ++side)
            changed << to.sideStyles[side] << to.sideWidths[side];
    }
    m_document->editSettings(
        QStringLiteral("Copy Styles"), changed, [&](ProjectSettings &settings) {
            for (int target : panel.copyTargets()) {
                const StateSettingIds &to = m_states.at(std::size_t(target))->ids();
                for (std::size_t side = 0; side < 4; ++side) {
                    settings.setInteger(
                        to.sideStyles[side], settings.integer(from.sideStyles[side]));
                    settings.setInteger(
                        to.sideWidths[side], settings.integer(from.sideWidths[side]));
                }
            }
        });
}

void StyleTabs::Alignment2All(int alignment)
{
    QList<SettingId> ids;
    for (const StatePanel *panel : m_states)
        ids << panel->ids().alignment;
    m_document->editSettings(
        QStringLiteral("Alignment to All"), ids, [&](ProjectSettings &settings) {
            for (SettingId id : ids)
                settings.setInteger(id, alignment);
        });
}

void StyleTabs::Padding2All()
{
    const SettingId sourceId = m_states.at(std::size_t(m_paddingMenuState))->ids().padding;
    const double value = m_document->settings().em(sourceId).value;
    ProjectSettings settings = m_document->settings();
    QList<SettingId> changed;
    for (const StatePanel *panel : m_states) {
        const SettingId id = panel->ids().padding;
        // A box refreshes only when its number changes.
        if (settings.em(id).value == value)
            continue;
        settings.setEmNumber(id, value, m_document->decimalSeparator());
        changed << id;
    }
    if (changed.isEmpty())
        return;
    m_document->editSettings(
        QStringLiteral("Padding to All"), changed, [&](ProjectSettings &target) {
            for (SettingId id : changed)
                target.setEmText(id, settings.em(id).text, settings.em(id).value);
        });
}

int StyleTabs::incrementIndex() const { return m_increment->currentIndex(); }

void StyleTabs::setIncrementIndex(int index)
{
    m_increment->setCurrentIndex(std::clamp(index, 0, int(m_increment->count()) - 1));
    ApplyIncrement();
}

void StyleTabs::ApplyIncrement()
{
    const double step = incrementStep(m_increment->currentIndex());
    for (EmNumberBox *box : m_controls->incrementBoxes())
        box->setSingleStep(step);
}

void StyleTabs::applyUserMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const bool advanced = mode == 1;
    for (StatePanel *panel : m_states) {
        panel->applyUserMode(mode);
        m_images->placeImageControls(panel->state(), advanced ? nullptr : panel->fontColourGroup());
    }
    if (advanced)
        m_displayMenu->setGeometry(
            LeftX, m_states[LinkTab]->fontColourGroup()->height() + 2, LeftWidth, 38);
    else
        m_displayMenu->setGeometry(m_states[LinkTab]->drawBorders()->geometry());
    m_fontSizeLabel->setVisible(advanced);
    m_controls->control(SettingId::ButtonFontSize)->setVisible(advanced);
    // Leaving the hidden images tab for the state tab beside it, not for the Web tab.
    if (!advanced && currentIndex() == ImagesTab)
        setCurrentIndex(VisitedTab);
    setTabVisible(ImagesTab, advanced);
    orderTabStops();
}

} // namespace tessaly
