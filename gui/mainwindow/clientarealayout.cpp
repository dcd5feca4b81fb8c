// SPDX-License-Identifier: GPL-3.0-or-later
#include "clientarealayout.h"

#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tessaly {

ClientAreaLayout::ClientAreaLayout(QWidget *topTabs, QWidget *editGroup, QWidget *styleArea,
    std::function<QSize()> designSize, QWidget *parent)
    : QLayout(parent)
    , m_designSize(std::move(designSize))
{
    setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : { topTabs, editGroup, styleArea })
        addChildWidget(widget);
    // Hidden under the upper tabs, the areas keep their sizes and places.
    for (QWidget *widget : { editGroup, styleArea }) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    m_items = { new QWidgetItem(topTabs), new QWidgetItem(editGroup), new QWidgetItem(styleArea) };
}

ClientAreaLayout::~ClientAreaLayout() { qDeleteAll(m_items); }

void ClientAreaLayout::setTopReach(TopReach reach)
{
    m_reach = reach;
    relayout();
}

void ClientAreaLayout::setEnlarged(bool enlarged)
{
    m_enlarged = enlarged;
    relayout();
}

// An area the upper tabs cover is hidden, so neither the keyboard nor a screen reader finds
// its controls there.
void ClientAreaLayout::showUncoveredAreas()
{
    if (m_items[EditGroup])
        m_items[EditGroup]->widget()->setVisible(
            m_reach == TopReach::Design || m_reach == TopReach::AboveEditGroup);
    if (m_items[Style])
        m_items[Style]->widget()->setVisible(!m_enlarged && m_reach != TopReach::ToStatusBar);
}

// At once, so the areas are in place when the caller goes on. (An invalidated layout has no
// geometry of its own.)
void ClientAreaLayout::relayout()
{
    showUncoveredAreas();
    if (parentWidget())
        setGeometry(parentWidget()->contentsRect());
}

// The three areas are fixed; nothing is added later.
void ClientAreaLayout::addItem(QLayoutItem *item) { delete item; }

// An area whose widget is deleted before the layout is taken out of it (QLayout does that
// through takeAt), which leaves its slot empty; indexes count the areas still there.
int ClientAreaLayout::slotOf(int index) const
{
    for (std::size_t slot = 0; slot < m_items.size(); ++slot) {
        if (m_items[slot] && index-- == 0)
            return int(slot);
    }
    return -1;
}

bool ClientAreaLayout::hasAllAreas() const
{
    return std::ranges::none_of(m_items, [](const QLayoutItem *item) { return !item; });
}

int ClientAreaLayout::count() const
{
    return int(std::ranges::count_if(m_items, [](const QLayoutItem *item) { return item; }));
}

QLayoutItem *ClientAreaLayout::itemAt(int index) const
{
    const int slot = slotOf(index);
    return slot < 0 ? nullptr : m_items.at(std::size_t(slot));
}

QLayoutItem *ClientAreaLayout::takeAt(int index)
{
    const int slot = slotOf(index);
    return slot < 0 ? nullptr : std::exchange(m_items.at(std::size_t(slot)), nullptr);
}

QSize ClientAreaLayout::sizeHint() const { return minimumSize().expandedTo(m_designSize()); }

// Without all three areas (while the window is taken apart) there is nothing to place.
QSize ClientAreaLayout::minimumSize() const
{
    if (!hasAllAreas())
        return {};
    int width = 0;
    for (const QLayoutItem *item : { m_items[Top], m_items[EditGroup] })
        width = std::max(width, item->minimumSize().width());
    const int height = topMinimumHeight() + GapAboveEditGroup + editGroupHeight()
        + GapBelowEditGroup + MinimumStyleHeight;
    return { width, height };
}

// The edit group grows with a large list font, which its caption field shows.
int ClientAreaLayout::editGroupHeight() const
{
    return std::max(DesignEditGroupHeight, m_items[EditGroup]->minimumSize().height());
}

int ClientAreaLayout::topMinimumHeight() const { return m_items[Top]->minimumSize().height(); }

QSize ClientAreaLayout::styleDesignSize() const
{
    const QSize design = m_designSize();
    return { design.width(),
        design.height() - DesignTopHeight - GapAboveEditGroup - DesignEditGroupHeight
            - GapBelowEditGroup };
}

void ClientAreaLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!rect.isValid() || !hasAllAreas())
        return;
    const QSize styleDesign = styleDesignSize();
    if (auto *scroller = qobject_cast<QScrollArea *>(m_items[Style]->widget());
        scroller && scroller->widget() && scroller->widget()->minimumSize() != styleDesign)
        scroller->widget()->setMinimumSize(styleDesign);

    const int height = rect.height();
    const int group = editGroupHeight();
    const int middle = GapAboveEditGroup + group + GapBelowEditGroup;
    // Below the design height the style tabs give up their room first, then the upper tabs.
    const int topWanted
        = std::max(topMinimumHeight(), DesignTopHeight - (group - DesignEditGroupHeight));
    const int style = std::clamp(height - middle - topWanted, MinimumStyleHeight,
        std::max(styleDesign.height(), MinimumStyleHeight));
    const int styleTop = height - style;
    int groupTop = styleTop - GapBelowEditGroup - group;
    int topHeight = groupTop - GapAboveEditGroup;
    switch (m_reach) {
    case TopReach::Design:
        break;
    case TopReach::AboveEditGroup:
        topHeight = styleTop - group - ShortenedGap;
        break;
    case TopReach::OverEditGroup:
        topHeight = styleTop;
        break;
    case TopReach::ToStatusBar:
        topHeight = height;
        break;
    }
    if (m_enlarged) {
        const int designHeight = m_designSize().height();
        const int enlargedTop = height - (designHeight - EnlargedEditGroupTop);
        groupTop = std::max(groupTop, std::min(enlargedTop, height - group));
        topHeight = groupTop - EnlargedTopGap;
    }
    const int x = rect.x();
    const int y = rect.y();
    m_items[Top]->setGeometry(QRect(x, y, rect.width(), topHeight));
    m_items[EditGroup]->setGeometry(QRect(x + 2, y + groupTop, rect.width() - 4, group));
    m_items[Style]->setGeometry(QRect(x, y + styleTop, rect.width(), style));
}

} // namespace tessaly
