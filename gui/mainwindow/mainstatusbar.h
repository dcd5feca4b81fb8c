// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace tessaly {

// The status bar of the main window: four panels, counted from 0, for the state image, the
// changed text, the mode text and the project path; passing messages show over them.
class MainStatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    QLabel *panel(int index) const { return m_panels.at(index); }

    void showProjectState(bool changed, const QString &path);
    // The state image of a window without a project state: before the first one and after a
    // project was closed.
    void showNoProject();
    // The path of a project taken up with its changes unsaved (recovered work), which the state
    // alone shows only once it is unchanged.
    void showProjectPath(const QString &path);
    // Simple (0) or Advanced (1); other values change nothing.
    void showUserMode(int mode);

private:
    QList<QLabel *> m_panels;
};

} // namespace tessaly
