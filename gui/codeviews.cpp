#include "codeviews.h"

#include "app/rememberedfolders.h"
#include "appactions.h"
#include "codegen/codeoutput.h"
#include "dialogservice.h"
#include "elidedlabel.h"
#include "projectdocument.h"
#include "qscintilla.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly {

struct CodeViews::Output
{
    QsciScintilla *view;
    QString *fileName;
    ElidedLabel *label;
    const char *folderKey;
    const char *filterKey;
    QString title;
    QStringList filters;
    QString suffix;
};

namespace {

QsciScintilla *makeView(const QString &name, QsciLexer *lexer)
{
    auto *view = new QsciScintilla;
    view->setObjectName(name);
    view->setUtf8(true);
    view->setEolMode(QsciScintilla::EolUnix);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    lexer->setParent(view);
    view->setLexer(lexer);
    view->setMarginWidth(0, QStringLiteral("0000"));
    view->setMarginLineNumbers(0, true);
    view->setWrapMode(QsciScintilla::WrapNone);
    return view;
}

QWidget *makePage(QsciScintilla *view, const QList<QAction *> &commands, ElidedLabel *label)
{
    auto *page = new QWidget;
    auto *toolbar = new QToolBar(page);
    toolbar->setIconSize({ 16, 16 });
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions(commands);
    label->setParent(page);
    label->setText(u' ' + NoFile + u' ');

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 4, 0);
    bottom->addWidget(toolbar);
    bottom->addWidget(label, 1);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(view, 1);
    column->addLayout(bottom);
    return page;
}

} // namespace

CodeViews::CodeViews(ProjectDocument *document, DialogService *dialogs, AppActions *actions,
    const QString &settingsFile, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_actions(actions)
    , m_css(makeView(QStringLiteral("CSSCode"), new QsciLexerCSS))
    , m_html(makeView(QStringLiteral("HTMLCode"), new QsciLexerHTML))
    , m_cssLabel(new ElidedLabel)
    , m_htmlLabel(new ElidedLabel)
    , m_settingsFile(settingsFile)
    , m_cssFileName(NoFile)
    , m_htmlFileName(NoFile)
{
    m_cssLabel->setObjectName(QStringLiteral("LLabel5"));
    m_htmlLabel->setObjectName(QStringLiteral("LLabel26"));
    m_cssPage = makePage(
        m_css, { actions->saveCssFile, actions->saveCssFileAs, actions->copyCssText }, m_cssLabel);
    m_htmlPage = makePage(m_html,
        { actions->saveHtmlFile, actions->saveHtmlFileAs, actions->copyHtmlToClipboard },
        m_htmlLabel);

    connect(actions->saveCssFile, &QAction::triggered, this, &CodeViews::SaveCSS);
    connect(actions->saveCssFileAs, &QAction::triggered, this, &CodeViews::SaveCSSas);
    connect(actions->saveHtmlFile, &QAction::triggered, this, &CodeViews::SaveHTML);
    connect(actions->saveHtmlFileAs, &QAction::triggered, this, &CodeViews::SaveHTMLas);
    connect(actions->copyCssToClipboard, &QAction::triggered, this, &CodeViews::CopyCSStoClipboard);
    connect(
        actions->copyHtmlToClipboard, &QAction::triggered, this, &CodeViews::CopyHTMLtoClipboard);
}

void CodeViews::showGeneratedCode(const QStringList &cssLines, const QStringList &pageLines)
{
    m_css->setText(cssLines.join(u'\n'));
    m_html->setText(pageLines.join(u'\n'));
}

bool CodeViews::cssHasCode() const { return m_css->lines() > 1; }

bool CodeViews::htmlHasCode() const { return m_html->lines() > 1; }

void CodeViews::enableOutputCommands()
{
    m_actions->saveCssFile->setEnabled(cssHasCode());
    m_actions->saveCssFileAs->setEnabled(cssHasCode());
    m_actions->saveHtmlFile->setEnabled(htmlHasCode());
    m_actions->saveHtmlFileAs->setEnabled(htmlHasCode());
    enableCopyCommands();
}

void CodeViews::enableCopyCommands()
{
    m_actions->copyCssToClipboard->setEnabled(cssHasCode());
    m_actions->copyHtmlToClipboard->setEnabled(htmlHasCode());
}

void CodeViews::forgetFileNames()
{
    m_cssFileName = NoFile;
    m_htmlFileName = NoFile;
    m_cssLabel->setText(NoFile);
    m_htmlLabel->setText(NoFile);
}

QStringList CodeViews::viewLines(const QsciScintilla *view)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return view->text().split(lineBreak);
}

void CodeViews::SaveCSS()
{
    save({ m_css, &m_cssFileName, m_cssLabel, "lopcss", "ficss", QStringLiteral("Save CSS file"),
        { QStringLiteral("CSS File (*.css)"), QStringLiteral("All Files (*)") },
        QStringLiteral("css") });
}

void CodeViews::SaveCSSas()
{
    saveAs({ m_css, &m_cssFileName, m_cssLabel, "lopcss", "ficss", QStringLiteral("Save CSS file"),
        { QStringLiteral("CSS File (*.css)"), QStringLiteral("All Files (*)") },
        QStringLiteral("css") });
}

void CodeViews::SaveHTML()
{
    save({ m_html, &m_htmlFileName, m_htmlLabel, "lophtml", "fihtml",
        QStringLiteral("Save HTML file"),
        { QStringLiteral("HTML File (*.htm*)"), QStringLiteral("All Files (*)") },
        QStringLiteral("html") });
}

void CodeViews::SaveHTMLas()
{
    saveAs({ m_html, &m_htmlFileName, m_htmlLabel, "lophtml", "fihtml",
        QStringLiteral("Save HTML file"),
        { QStringLiteral("HTML File (*.htm*)"), QStringLiteral("All Files (*)") },
        QStringLiteral("html") });
}

void CodeViews::save(const Output &output)
{
    if (*output.fileName == NoFile) {
        saveAs(output);
        return;
    }
    writeView(output.view, *output.fileName);
}

void CodeViews::saveAs(const Output &output)
{
    FileDialogRequest request;
    request.title = output.title;
    request.filters = output.filters;
    request.filterIndex = ReadFilterIndex(QLatin1String(output.filterKey), m_settingsFile);
    request.folder = ReadRemembered(QLatin1String(output.folderKey), m_settingsFile);
    request.defaultSuffix = output.suffix;
    const FileDialogResult chosen = m_dialogs->saveFileName(request);
    if (!chosen.accepted())
        return;
    if (!writeView(output.view, chosen.path))
        return;
    StoreFolder(chosen.path, QLatin1String(output.folderKey), m_settingsFile);
    StoreFilterIndex(chosen.filterIndex, QLatin1String(output.filterKey), m_settingsFile);
    *output.fileName = chosen.path;
    output.label->setText(QStringLiteral("  ") + chosen.path);
}

bool CodeViews::writeView(const QsciScintilla *view, const QString &path)
{
    QString reason;
    if (writeTextLines(path, viewLines(view), &reason))
        return true;
    m_dialogs->error(QStringLiteral("Cannot write the file \"%1\":\n%2").arg(path, reason));
    return false;
}

void CodeViews::CopyCSStoClipboard()
{
    const QString &name = m_document->menuClassName();
    // The menu's rules open with its division's rule; a fixed rule of the same name does not.
    copyFragment(m_css, QStringLiteral("/* begin ") + name + QStringLiteral(" */"),
        QStringLiteral("} /* end ") + name + QStringLiteral(" */"),
        QStringLiteral("Cannot copy CSS text to Clipboard"), QStringLiteral("div.") + name);
}

void CodeViews::CopyHTMLtoClipboard()
{
    const QString &name = m_document->menuClassName();
    copyFragment(m_html, QStringLiteral("<!-- begin class ") + name + QStringLiteral(" -->"),
        QStringLiteral("<!-- end class ") + name + QStringLiteral(" -->"),
        QStringLiteral("Cannot copy HTML text to Clipboard"));
}

void CodeViews::copyFragment(const QsciScintilla *view, const QString &startMarker,
    const QString &endMarker, const QString &failure, const QString &openingLine)
{
    const std::optional<QString> fragment
        = MarkedFragment(viewLines(view), startMarker, endMarker, openingLine);
    if (!fragment) {
        m_dialogs->warning(failure);
        return;
    }
    QGuiApplication::clipboard()->setText(*fragment);
}

} // namespace tessaly
