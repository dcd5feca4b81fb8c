// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitegeneratorcommand.h"

#include "codegen/pagegenerator.h"
#include "dialogs/sitegeneratorform.h"
#include "document/projectdocument.h"

namespace tessaly {

namespace {

// The menu of the project as it is now, as "Copy CSS/HTML code to Clipboard" copies it.
std::variant<MenuFragments, QString> currentFragments(const ProjectDocument &document)
{
    // The page is generated anew from the document's present settings and buttons on each call, so
    // the form sees edits made since the last one.
    const GeneratedPage page = GeneratePage(document.settings(), document.buttons(),
        document.menuClassName(), document.userMode(), document.decimalSeparator());
    // An empty button list is tested before the general failure so that it gets its own message
    // instead of the generator's error text.
    if (page.status == GeneratedPage::Status::EmptyButtonList)
        return QStringLiteral("The project has no buttons to export.");
    if (!page.ok())
        return page.errorText;
    // Only the menu's part of the generated page and CSS lines is handed on; nullopt means that
    // part was not found.
    std::optional<MenuFragments> fragments
        = menuFragmentsOf(page.lines, page.cssLines(), document.menuClassName());
    if (!fragments)
        return QStringLiteral("The generated code holds no menu.");
    return std::move(*fragments);
}

} // namespace

SiteGeneratorCommand::SiteGeneratorCommand(
    ProjectDocument *document, SettingsFile *settings, DialogService *dialogs, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

void SiteGeneratorCommand::ExportForSiteGenerator()
{
    // The lambda reads the document only when the form invokes it, so it reflects the project at
    // that moment, not when the dialog opened.
    SiteGeneratorForm form(
        m_settings, m_dialogs, [this] { return currentFragments(*m_document); }, m_window);
    // The form runs modally and is destroyed when this method returns.
    form.exec();
}

} // namespace tessaly
