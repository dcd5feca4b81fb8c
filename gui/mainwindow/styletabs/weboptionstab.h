// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settings.h"

#include <QWidget>

namespace tessaly {

class SettingControls;

// The tab "Web": options of the page around the menu for keyboards, screen readers, phones and
// high-contrast mode, in both user modes. Each option's value box is usable only while the
// option is on, and the Menu button only while the menu stacks on narrow screens.
class WebOptionsTab final : public QWidget
{
    Q_OBJECT

public:
    WebOptionsTab(SettingControls *controls, QWidget *parent);

private:
    void settingShown(SettingId id);
    bool isUsable(SettingId id) const;
    void enableDependentControls();

    SettingControls *m_controls;
};

} // namespace tessaly
