// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QUrl>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tessaly {

class BrowserView;

// One look the dialog offers: a shipped theme or one of the user's own colour templates.
struct ThemeDialogEntry
{
    QString name;
    bool ownTemplate = false;
    QPixmap picture;
};

// "New from Theme" and "Apply Theme": the shipped themes as a grid of pictures and the user's
// templates under "My templates", and a preview of the user's buttons in the look selected. The
// dialog knows nothing of the project: its owner shows the pictures and pages it is given.
class ThemeDialog final : public QDialog
{
    Q_OBJECT

public:
    // Entries in their order: the themes, then the templates. The first is selected.
    ThemeDialog(const QString &title, const QString &acceptText,
        const QList<ThemeDialogEntry> &entries, QWidget *parent);
    ~ThemeDialog() override;

    // The index of the entry selected, -1 when none.
    int currentEntry() const;
    void setPicture(int entry, const QPixmap &picture);
    // Shows a page in the preview; without the browser engine the preview says why instead.
    void showPreview(const QUrl &page);

    QListWidget *themeGrid() const { return m_themes; }
    QListWidget *templateList() const { return m_templates; }

Q_SIGNALS:
    void currentEntryChanged(int entry);

private:
    QListWidget *makeList(const char *name, const QString &accessibleName);
    void select(QListWidget *list, QListWidgetItem *item);
    QListWidgetItem *itemOf(int entry) const;

    QListWidget *m_themes;
    QListWidget *m_templates;
    QLabel *m_previewLabel;
    QLabel *m_previewNote;
    BrowserView *m_preview = nullptr;
    int m_themeCount = 0;
};

} // namespace tessaly
