// SPDX-License-Identifier: GPL-3.0-or-later
#include "themedialog.h"

#include "browserengine/browserengine.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tessaly {

namespace {

constexpr QSize PictureSize(180, 90);
constexpr int EntryRole = Qt::UserRole;

QLabel *labelFor(QWidget *buddy, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ThemeDialog::ThemeDialog(const QString &title, const QString &acceptText,
    const QList<ThemeDialogEntry> &entries, QWidget *parent)
    : QDialog(parent)
    , m_themes(makeList("ThemeGrid", QStringLiteral("Themes")))
    , m_templates(makeList("TemplateList", QStringLiteral("My templates")))
    , m_previewLabel(new QLabel(QStringLiteral("Your buttons in this look:"), this))
    , m_previewNote(new QLabel(this))
{
    setObjectName(QStringLiteral("Theme_Form"));
    setWindowTitle(title);

    for (int entry = 0; entry < entries.size(); ++entry) {
        const ThemeDialogEntry &shown = entries.at(entry);
        QListWidget *list = shown.ownTemplate ? m_templates : m_themes;
        auto *item = new QListWidgetItem(QIcon(shown.picture), shown.name, list);
        item->setData(EntryRole, entry);
        item->setToolTip(shown.name);
        if (!shown.ownTemplate)
            ++m_themeCount;
    }
    m_templates->setVisible(m_templates->count() > 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ThemeButtons"));
    QPushButton *accept = buttons->button(QDialogButtonBox::Ok);
    accept->setObjectName(QStringLiteral("BtnApplyTheme"));
    accept->setText(acceptText);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_previewNote->setObjectName(QStringLiteral("ThemePreviewNote"));
    m_previewNote->setWordWrap(true);
    m_previewNote->setAlignment(Qt::AlignCenter);
    m_previewNote->setMinimumSize(720, 200);

    // The preview spans the dialog's width, so that a menu that stacks on narrow screens shows
    // as on a wide one.
    auto *layout = new QGridLayout(this);
    layout->addWidget(labelFor(m_themes, QStringLiteral("&Themes:"), this), 0, 0);
    layout->addWidget(m_themes, 1, 0);
    QLabel *templatesLabel = labelFor(m_templates, QStringLiteral("My te&mplates:"), this);
    templatesLabel->setVisible(m_templates->isVisible());
    layout->addWidget(templatesLabel, 2, 0);
    layout->addWidget(m_templates, 3, 0);
    layout->addWidget(m_previewLabel, 4, 0);
    layout->addWidget(m_previewNote, 5, 0);
    layout->addWidget(buttons, 6, 0);
    layout->setRowStretch(1, 4);
    layout->setRowStretch(3, m_templates->isVisible() ? 1 : 0);
    layout->setRowStretch(5, 3);

    for (QListWidget *list : { m_themes, m_templates }) {
        connect(list, &QListWidget::currentItemChanged, this,
            [this, list](QListWidgetItem *item) { select(list, item); });
        connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
    }
    QListWidget *first = m_themes->count() > 0 ? m_themes : m_templates;
    if (first->count() > 0)
        first->setCurrentRow(0);
    first->setFocus();
    accept->setEnabled(first->count() > 0);
    resize(1000, 740);
}

ThemeDialog::~ThemeDialog() = default;

QListWidget *ThemeDialog::makeList(const char *name, const QString &accessibleName)
{
    auto *list = new QListWidget(this);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(PictureSize);
    list->setGridSize(PictureSize + QSize(16, 24));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWrapping(true);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setWordWrap(true);
    return list;
}

int ThemeDialog::currentEntry() const
{
    for (const QListWidget *list : { m_themes, m_templates }) {
        if (const QListWidgetItem *item = list->currentItem(); item && item->isSelected())
            return item->data(EntryRole).toInt();
    }
    return -1;
}

// One selection over both lists: choosing in one clears the other.
void ThemeDialog::select(QListWidget *list, QListWidgetItem *item)
{
    if (!item)
        return;
    QListWidget *other = list == m_themes ? m_templates : m_themes;
    other->clearSelection();
    item->setSelected(true);
    Q_EMIT currentEntryChanged(item->data(EntryRole).toInt());
}

QListWidgetItem *ThemeDialog::itemOf(int entry) const
{
    QListWidget *list = entry < m_themeCount ? m_themes : m_templates;
    const int row = entry < m_themeCount ? entry : entry - m_themeCount;
    return list->item(row);
}

void ThemeDialog::setPicture(int entry, const QPixmap &picture)
{
    if (QListWidgetItem *item = itemOf(entry))
        item->setIcon(QIcon(picture));
}

void ThemeDialog::showPreview(const QUrl &page)
{
    if (!m_preview) {
        QString error;
        BrowserEngine *engine = browserEngine(&error);
        if (!engine) {
            m_previewNote->setText(
                QStringLiteral("The preview needs the browser engine: ") + error);
            return;
        }
        m_preview = engine->createView(this, {});
        m_preview->widget()->setObjectName(QStringLiteral("ThemePreview"));
        m_preview->widget()->setAccessibleName(QStringLiteral("Your buttons in this look"));
        auto *layout = static_cast<QGridLayout *>(this->layout());
        layout->replaceWidget(m_previewNote, m_preview->widget());
        m_previewLabel->setBuddy(m_preview->widget());
        m_previewNote->hide();
    }
    m_preview->load(page);
}

} // namespace tessaly
