// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourmenus.h"

#include "dialogs/dialogservice.h"
#include "widgets/colourcombobox.h"

#include <QMenu>

namespace tessaly {

// Both menus are built here; only the CSS one appends "css" to its action names.
ColourMenus::ColourMenus(DialogService *dialogs, QWidget *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
    , m_popupMenuCopy(makeMenu(parent, QStringLiteral("PopupMenuCopy"), QString()))
    , m_popupMenuCopyCss(
          makeMenu(parent, QStringLiteral("PopupMenuCopyCSS"), QStringLiteral("css")))
{
}

QMenu *ColourMenus::makeMenu(QWidget *parent, const QString &name, const QString &actionSuffix)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(name);
    // The order of these items fixes the action indices 0, 1 and 2 connected below.
    const std::pair<const char *, const char *> items[] = {
        { "Act_Copy2Clipboard", "&Copy to Clipboard" },
        { "Act_PastefromClipboard", "&Paste from Clipboard" },
        { "Act_CustumColor", "C&ustom Color ..." },
    };
    for (const auto &[actionName, caption] : items) {
        QAction *action = menu->addAction(QLatin1StringView(caption));
        // For the CSS menu this gives names such as "Act_Copy2Clipboardcss".
        action->setObjectName(QLatin1StringView(actionName) + actionSuffix);
    }
    // Actions are connected by position, so reordering the items changes which slot each one
    // calls.
    connect(menu->actions().at(0), &QAction::triggered, this, &ColourMenus::CopytoClipboard);
    connect(menu->actions().at(1), &QAction::triggered, this, &ColourMenus::PastefromClipboard);
    connect(menu->actions().at(2), &QAction::triggered, this, &ColourMenus::CustomColor);
    return menu;
}

void ColourMenus::attach(ColourComboBox *box)
{
    box->setColourChooser([this](const QColor &initial) { return m_dialogs->colour(initial); });
    // A mouse press makes the box the target, so a later menu choice acts on the box last pressed.
    connect(box, &ColourComboBox::OnMouseDown, this, [this, box] { m_target = box; });
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &position) {
        m_target = box;
        // The box's kind picks the menu: the CSS one for boxes of kind Css, the other for the
        // rest.
        menu(box->state().kind() == ColourBoxKind::Css)->popup(box->mapToGlobal(position));
    });
}

void ColourMenus::CopytoClipboard()
{
    if (m_target)
        m_target->CopyHTMLcolorToClipboard();
}

void ColourMenus::PastefromClipboard()
{
    if (!m_target)
        return;
    // A failed paste only shows a message; colourChanged is still emitted below.
    if (!m_target->PasteHTMLcolorFromClipboard())
        m_dialogs->information(QStringLiteral("There is no color text on the Clipboard"));
    Q_EMIT colourChanged(m_target);
}

void ColourMenus::CustomColor()
{
    if (!m_target)
        return;
    m_target->ChooseCustomColor();
    Q_EMIT colourChanged(m_target);
}

} // namespace tessaly
