// SPDX-License-Identifier: GPL-3.0-or-later
#include "detectbrowsersdialog.h"

#include "widgets/colourscheme.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr QSize IconSize(24, 24);

// A picture smaller than the list's icon size would be drawn small: every icon is scaled to it.
QIcon browserIcon(const QString &icon)
{
    const QIcon found = QFileInfo(icon).isAbsolute()
        ? QIcon(icon)
        : QIcon::fromTheme(icon, QIcon::fromTheme(QStringLiteral("web-browser")));
    const QPixmap pixmap = found.pixmap(IconSize);
    if (pixmap.isNull() || pixmap.deviceIndependentSize().toSize() == IconSize)
        return found;
    return QIcon(pixmap.scaled(
        IconSize * pixmap.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

DetectBrowsersDialog::DetectBrowsersDialog(const QList<DetectedBrowser> &browsers, QWidget *parent)
    : QDialog(parent)
    , m_browsers(browsers)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("DetectBrowsers"));
    setWindowTitle(QStringLiteral("Installed Browsers"));
    m_list->setObjectName(QStringLiteral("LVDetected"));
    m_list->setIconSize(IconSize);
    for (const DetectedBrowser &browser : browsers) {
        auto *item = new QListWidgetItem(browserIcon(browser.icon),
            browser.name + QStringLiteral("\n") + browser.command, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(browser.entryFile);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton *button : buttons->buttons())
        applyButtonTheme(button);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Check the browsers to add:"), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(420, 300);
    ApplyColourScheme(this);
}

QStringList DetectBrowsersDialog::chosenEntries() const
{
    QStringList entries;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            entries.append(m_browsers.at(row).entryFile);
    }
    return entries;
}

} // namespace tessaly
