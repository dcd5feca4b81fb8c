// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/browserlist.h"

#include <QDialog>
#include <QStringList>

class QTreeWidget;

namespace tessaly {

class DialogService;
class SettingsFile;

// "Add Browser": the working copy of the registered browsers. Programs are chosen as files or
// from the browsers installed on this machine; only OK writes the list to the browsers file.
class AddBrowserForm final : public QDialog
{
    Q_OBJECT

public:
    AddBrowserForm(SettingsFile *settings, DialogService *dialogs, const QString &browsersFile,
        QWidget *parent = nullptr);

    const BrowserList &list() const { return m_list; }
    // Where "Detect ..." looks for desktop entries, the most preferred first.
    void setApplicationFolders(const QStringList &folders) { m_applicationFolders = folders; }

    // Adds the browsers of the file that are not listed.
    void FormActivate();
    // Remembers where the dialog stands.
    void FormDeactivate();
    void BtnChooseBrowserClick();
    void BtnDetectClick();
    void BtnRemObBrowClick();
    void LVBrowserKeyUp(int key);
    void BtnOkClick();

    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showList();

    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QString m_browsersFile;
    QStringList m_applicationFolders;
    BrowserList m_list;
    QTreeWidget *m_view;
};

} // namespace tessaly
