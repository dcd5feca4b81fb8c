// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainstatusbar.h"

#include "widgets/elidedlabel.h"

#include <QLabel>
#include <QPainter>

namespace tessaly {

namespace {

enum StateImage { ChangedImage, UnchangedImage, NoStateImage };

QPixmap stateImage(StateImage image)
{
    static const QColor colours[]
        = { QColor(0xD0, 0x30, 0x20), QColor(0x30, 0xA0, 0x40), QColor(0xA0, 0xA0, 0xA0) };
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours[image].darker(140));
    painter.setBrush(colours[image]);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return pixmap;
}

} // namespace

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    const int widths[] = { 20, 80, 80, 400 };
    for (int i = 0; i < 4; ++i) {
        QLabel *panel = i == 3 ? new ElidedLabel(this) : new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            panel->setFixedWidth(widths[i]);
            panel->setAlignment(Qt::AlignCenter);
        } else {
            panel->setMinimumWidth(widths[i]);
        }
        addWidget(panel, i == 3 ? 1 : 0);
        m_panels.append(panel);
    }
    showNoProject();
    m_panels[2]->setText(QStringLiteral("mode"));
}

void MainStatusBar::showProjectState(bool changed, const QString &path)
{
    if (changed) {
        m_panels[1]->setText(QStringLiteral("changed"));
        m_panels[0]->setPixmap(stateImage(ChangedImage));
        return;
    }
    m_panels[1]->setText(QStringLiteral("not changed "));
    m_panels[0]->setPixmap(stateImage(UnchangedImage));
    m_panels[3]->setText(path);
}

void MainStatusBar::showNoProject() { m_panels[0]->setPixmap(stateImage(NoStateImage)); }

void MainStatusBar::showProjectPath(const QString &path) { m_panels[3]->setText(path); }

void MainStatusBar::showUserMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    m_panels[2]->setText(mode == 0 ? QStringLiteral("Simple") : QStringLiteral("Advanced"));
}

} // namespace tessaly
