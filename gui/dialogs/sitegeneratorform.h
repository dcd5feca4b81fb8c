// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codegen/codeoutput.h"
#include "site/generatorinclude.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <variant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tessaly {

class DialogService;
class SettingsFile;

// "Export for Site Generator…": writes the menu and its style as the two includes of a Hugo,
// Jekyll or Eleventy site and shows the lines that call them from the site's layout, with a
// button that copies them. What an export did, or why it could not, is said in the dialog,
// which stays open. The site folder and the generator are remembered in the settings file.
class SiteGeneratorForm final : public QDialog
{
    Q_OBJECT

public:
    // The menu as "Copy CSS/HTML code to Clipboard" copies it at the moment of the export, or
    // why there is none.
    using FragmentsSource = std::function<std::variant<MenuFragments, QString>()>;

    SiteGeneratorForm(SettingsFile *settings, DialogService *dialogs, FragmentsSource fragments,
        QWidget *parent = nullptr);

private:
    SiteGenerator generator() const;
    void showLayoutLines();
    void BtnBrowseSiteClick();
    void BtnCopyLinesClick();
    void BtnExportClick();
    QString exportToSite(const QString &site);
    void report(const QString &text);

    SettingsFile *m_settings;
    DialogService *m_dialogs;
    FragmentsSource m_fragments;
    QComboBox *m_generator;
    QLineEdit *m_site;
    QPlainTextEdit *m_lines;
    QLabel *m_result;
};

} // namespace tessaly
