// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkopeners.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "dialogs/favform.h"
#include "support/paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

namespace {

QToolButton *makeButton(const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setFixedSize(20, 20);
    button->setIconSize({ 14, 14 });
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

LinkOpeners::LinkOpeners(
    QLineEdit *editLink, SettingsFile *settings, DialogService *dialogs, QWidget *window)
    : QObject(window)
    , m_link(editLink)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_openLink(makeButton("BtnOpenLink", QStringLiteral("Open link"), QStyle::SP_FileIcon))
    , m_openFavs(makeButton("RbButton1", QStringLiteral("Open favs"), QStyle::SP_DirLinkIcon))
    , m_locations(FavouriteLocations::ofUser())
{
    connect(m_openLink, &QToolButton::clicked, this, &LinkOpeners::BtnOpenLinkClick);
    connect(m_openFavs, &QToolButton::clicked, this, &LinkOpeners::RbButton1Click);
}

void LinkOpeners::BtnOpenLinkClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open File to Link");
    request.filters = { QStringLiteral("HTML Files (*.*htm*)"), QStringLiteral("All Files (*)") };
    request.filterIndex = m_settings->filterIndex("FI31");
    request.folder = m_settings->remembered("SP31");
    const FileDialogResult chosen = m_dialogs->openFileName(request);
    if (!chosen.accepted())
        return;
    m_settings->storeFilterIndex(chosen.filterIndex, "FI31");
    m_settings->storeFolder(chosen.path, "SP31");
    // Only the name: the link is relative to the page's own folder.
    m_link->setText(fileNamePart(chosen.path));
}

void LinkOpeners::RbButton1Click()
{
    FavForm form(startReadingFavourites(m_locations), m_dialogs, m_window);
    if (form.exec() == QDialog::Accepted && !form.chosenAddress().isEmpty())
        m_link->setText(form.chosenAddress());
}

} // namespace tessaly
