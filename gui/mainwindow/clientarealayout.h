// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>

#include <array>
#include <functional>

namespace tessaly {

// Places the three areas of the window's client area below the toolbars: the upper tabs, the
// edit group below them and the style tabs at the bottom. At the design size of the window the
// areas sit at their design places. A taller window gives the extra height to the upper tabs
// while the style tabs keep their design height; a lower one first takes it from the style tabs
// (which then scroll), then from the upper tabs down to their minimum. The upper tabs may reach
// over the edit group or down to the status bar, hiding the areas below them.
class ClientAreaLayout final : public QLayout
{
public:
    // How far down the upper tabs reach.
    enum class TopReach {
        Design, // down to just above the edit group, as at start
        AboveEditGroup, // a few pixels shorter, leaving a gap above the edit group
        OverEditGroup, // down to the style tabs
        ToStatusBar, // over everything, down to the status bar
    };

    // Geometry of the design size, in pixels of the client area below the toolbars.
    static constexpr int DesignTopHeight = 136;
    static constexpr int DesignEditGroupHeight = 91;
    static constexpr int GapAboveEditGroup = 1;
    static constexpr int GapBelowEditGroup = 2;
    static constexpr int ShortenedGap = 5;
    // Enlarged, the edit group keeps this distance to the bottom of the design-size area, and
    // the upper tabs end this far above it.
    static constexpr int EnlargedEditGroupTop = 360;
    static constexpr int EnlargedTopGap = 10;
    // The least height of the style tabs, with room for their tab bar and a scroll bar.
    static constexpr int MinimumStyleHeight = 64;

    // `designSize` gives the size of the client area when the window has its design size (it
    // depends on the heights of the menu bar and the status bar). The style area is a scroll
    // area; its widget gets the design size of the style tabs as its minimum, so it scrolls when
    // it has less room.
    ClientAreaLayout(QWidget *topTabs, QWidget *editGroup, QWidget *styleArea,
        std::function<QSize()> designSize, QWidget *parent);
    ~ClientAreaLayout() override;

    TopReach topReach() const { return m_reach; }
    void setTopReach(TopReach reach);
    bool isEnlarged() const { return m_enlarged; }
    // Enlarged, the style tabs are hidden and the upper tabs and the edit group take their room.
    void setEnlarged(bool enlarged);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    enum Area { Top, EditGroup, Style };

    void relayout();
    void showUncoveredAreas();
    int slotOf(int index) const;
    bool hasAllAreas() const;
    int editGroupHeight() const;
    int topMinimumHeight() const;
    QSize styleDesignSize() const;

    std::array<QLayoutItem *, 3> m_items {};
    std::function<QSize()> m_designSize;
    TopReach m_reach = TopReach::Design;
    bool m_enlarged = false;
};

} // namespace tessaly
