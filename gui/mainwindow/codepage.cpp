// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepage.h"

#include "app/settingsfile.h"
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/appactions.h"
#include "widgets/codeeditor.h"
#include "widgets/elidedlabel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly {

// Setting up the view comes first: name, encoding, lexer, margin, wrapping. The toolbar row goes
// below it. `m_fileName` starts as `NoFile`, so the first Save goes through Save As.
CodePage::CodePage(const Output &output, QsciLexer *lexer, const Commands &commands,
    ProjectDocument *document, SettingsFile *settings, DialogService *dialogs, QWidget *parent)
    : QWidget(parent)
    , m_output(output)
    , m_commands(commands)
    , m_document(document)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_view(new CodeView(output.spokenName, this))
    , m_label(new ElidedLabel(this))
    , m_fileName(NoFile)
{
    m_view->setObjectName(QLatin1String(output.viewName));
    m_view->setUtf8(true);
    m_view->setEolMode(QsciScintilla::EolUnix);
    lexer->setDefaultFont(codeFont());
    lexer->setFont(codeFont());
    // Parenting the lexer to the view ties its lifetime to the view, so the lexer that the
    // subclasses create with `new` is deleted along with it.
    lexer->setParent(m_view);
    m_view->setLexer(lexer);
    // The margin is sized from a four-digit sample text, so line numbers up to 9999 fit without
    // being clipped.
    m_view->setMarginWidth(0, QStringLiteral("0000"));
    m_view->setMarginLineNumbers(0, true);
    m_view->setWrapMode(QsciScintilla::WrapNone);

    auto *toolbar = new QToolBar(this);
    toolbar->setIconSize({ 16, 16 });
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions(commands.toolbar);
    m_label->setObjectName(QLatin1String(output.labelName));
    m_label->setText(u' ' + NoFile + u' ');

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 4, 0);
    bottom->addWidget(toolbar);
    // Stretch factor 1 gives the label all of the row's width that the toolbar leaves over.
    bottom->addWidget(m_label, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The view takes all spare height; the toolbar row keeps only the height it needs.
    column->addWidget(m_view, 1);
    column->addLayout(bottom);
}

// `codeOf` picks the part of the page that this tab shows (CSS lines or HTML lines). Joining with
// '\n' matches the Unix line ends set on the view. Any edits the user made are replaced.
void CodePage::showPage(const GeneratedPage &page) { m_view->setText(codeOf(page).join(u'\n')); }

// QScintilla counts an empty text as one line, so both an empty view and a single-line text count
// as having no code.
bool CodePage::hasCode() const { return m_view->lines() > 1; }

void CodePage::enableOutputCommands()
{
    m_commands.save->setEnabled(hasCode());
    m_commands.saveAs->setEnabled(hasCode());
    enableCopyCommand();
}

void CodePage::enableCopyCommand() { m_commands.copy->setEnabled(hasCode()); }

// With the path gone, the next Save asks for a file name again.
void CodePage::forgetFileName()
{
    m_fileName = NoFile;
    m_label->setText(NoFile);
}

void CodePage::save()
{
    if (m_fileName == NoFile) {
        saveAs();
        return;
    }
    // The result is dropped because `writeView` has already shown any error, and the file name
    // stays as it was.
    writeView(m_fileName);
}

void CodePage::saveAs()
{
    // The keys come from `Output`; for the CSS page they are "lopcss" and "ficss", which keeps
    // each page's remembered folder and filter apart.
    const QLatin1String folderKey(m_output.folderKey);
    const QLatin1String filterKey(m_output.filterKey);
    FileDialogRequest request;
    request.title = m_output.title;
    request.filters = m_output.filters;
    request.filterIndex = m_settings->filterIndex(filterKey);
    request.folder = userFileFolder(m_settings->remembered(folderKey), m_document->projectPath());
    request.defaultSuffix = m_output.suffix;
    const FileDialogResult chosen = m_dialogs->saveFileName(request);
    // On Cancel nothing changes: the file name, the label and the settings stay as they were.
    if (!chosen.accepted())
        return;
    if (!writeView(chosen.path))
        return;
    // The folder and the filter index are remembered only after a successful write. The chosen
    // path then becomes the one that a later Save writes to without asking.
    m_settings->storeFolder(chosen.path, folderKey);
    m_settings->storeFilterIndex(chosen.filterIndex, filterKey);
    m_fileName = chosen.path;
    m_label->setText(QStringLiteral("  ") + chosen.path);
}

bool CodePage::writeView(const QString &path)
{
    // When `maySaveOver` returns false, nothing is written and no error box follows.
    if (!maySaveOver(*m_dialogs, path))
        return false;
    QString reason;
    // The view's current lines are written, so edits the user made to the generated code are saved
    // too. `reason` is only read when the write fails.
    if (writeTextLines(path, editorLines(m_view), &reason))
        return true;
    m_dialogs->error(QStringLiteral("Cannot write the file \"%1\":\n%2").arg(path, reason));
    return false;
}

void CodePage::copyFragment(FragmentOf fragmentOf)
{
    // `fragmentOf` searches the view's current text for the fragment that belongs to the project's
    // menu class name. An empty result means no fragment was found, and the clipboard is left as
    // it was.
    const std::optional<QString> fragment
        = fragmentOf(editorLines(m_view), m_document->menuClassName());
    if (!fragment) {
        m_dialogs->warning(m_output.copyFailure);
        return;
    }
    QGuiApplication::clipboard()->setText(*fragment);
}

// `Commands` holds Save, Save As and Copy, which `hasCode` enables, followed by the list the
// toolbar shows.
CssCodePage::CssCodePage(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
    AppActions *actions, QWidget *parent)
    : CodePage({ "CSSCode", "LLabel5", "lopcss", "ficss", QStringLiteral("Save CSS file"),
                   { QStringLiteral("CSS File (*.css)"), QStringLiteral("All Files (*)") },
                   QStringLiteral("css"), QStringLiteral("Cannot copy CSS text to Clipboard"),
                   QStringLiteral("CSS code") },
        new QsciLexerCSS,
        { actions->saveCssFile, actions->saveCssFileAs, actions->copyCssToClipboard,
            { actions->saveCssFile, actions->saveCssFileAs, actions->copyCssText } },
        document, settings, dialogs, parent)
{
    connect(actions->saveCssFile, &QAction::triggered, this, &CssCodePage::SaveCSS);
    connect(actions->saveCssFileAs, &QAction::triggered, this, &CssCodePage::SaveCSSas);
    connect(
        actions->copyCssToClipboard, &QAction::triggered, this, &CssCodePage::CopyCSStoClipboard);
}

// The CSS tab shows only the page's CSS lines.
QStringList CssCodePage::codeOf(const GeneratedPage &page) const { return page.cssLines(); }

void CssCodePage::SaveCSS() { save(); }

void CssCodePage::SaveCSSas() { saveAs(); }

void CssCodePage::CopyCSStoClipboard() { copyFragment(MenuCssFragment); }

HtmlCodePage::HtmlCodePage(ProjectDocument *document, SettingsFile *settings,
    DialogService *dialogs, AppActions *actions, QWidget *parent)
    : CodePage({ "HTMLCode", "LLabel26", "lophtml", "fihtml", QStringLiteral("Save HTML file"),
                   { QStringLiteral("HTML File (*.htm*)"), QStringLiteral("All Files (*)") },
                   QStringLiteral("html"), QStringLiteral("Cannot copy HTML text to Clipboard"),
                   QStringLiteral("HTML code") },
        new QsciLexerHTML,
        { actions->saveHtmlFile, actions->saveHtmlFileAs, actions->copyHtmlToClipboard,
            { actions->saveHtmlFile, actions->saveHtmlFileAs, actions->copyHtmlToClipboard } },
        document, settings, dialogs, parent)
{
    connect(actions->saveHtmlFile, &QAction::triggered, this, &HtmlCodePage::SaveHTML);
    connect(actions->saveHtmlFileAs, &QAction::triggered, this, &HtmlCodePage::SaveHTMLas);
    connect(actions->copyHtmlToClipboard, &QAction::triggered, this,
        &HtmlCodePage::CopyHTMLtoClipboard);
}

// The HTML tab shows the page's full lines.
QStringList HtmlCodePage::codeOf(const GeneratedPage &page) const { return page.lines; }

void HtmlCodePage::SaveHTML() { save(); }

void HtmlCodePage::SaveHTMLas() { saveAs(); }

void HtmlCodePage::CopyHTMLtoClipboard() { copyFragment(MenuHtmlFragment); }

} // namespace tessaly
