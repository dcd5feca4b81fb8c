// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkimportpage.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "linkimport/linkextractor.h"
#include "mainwindow/appactions.h"
#include "widgets/codeeditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const QString FolderKey = QStringLiteral("LOPxyz");
const QString FilterKey = QStringLiteral("FI1");
constexpr QStringView OptionsSection = u"Options";
constexpr QStringView RelativeLinksKey = u"lRelativeLinks";
constexpr QStringView SkipRepeatedKey = u"lSkipRepeated";

// The rows whose link is neither in `existing` nor in an earlier row.
ButtonList withoutRepeatedLinks(const ButtonList &rows, const ButtonList &existing)
{
    QSet<QString> seen;
    for (const ButtonRow &row : existing)
        seen.insert(row.link);
    ButtonList kept;
    for (const ButtonRow &row : rows) {
        if (seen.contains(row.link))
            continue;
        seen.insert(row.link);
        kept.append(row);
    }
    return kept;
}

QString countOf(qsizetype count, const QString &one, const QString &many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

LinkImportPage::LinkImportPage(ProjectDocument *document, SettingsFile *settings,
    DialogService *dialogs, AppActions *actions, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_memo(new CodeView(QStringLiteral("Links of the HTML file"), this))
    , m_relativeLinks(makeOptionBox(QStringLiteral("Include relative links"),
          QStringLiteral("cbRelativeLinks"), RelativeLinksKey, false))
    , m_skipRepeated(makeOptionBox(QStringLiteral("Skip repeated links"),
          QStringLiteral("cbSkipRepeated"), SkipRepeatedKey, true))
{
    m_memo->setObjectName(QStringLiteral("ParsedHTML"));
    m_memo->setUtf8(true);
    m_memo->setEolMode(QsciScintilla::EolUnix);
    m_memo->setFont(codeFont());
    m_memo->setMarginType(0, QsciScintilla::TextMargin);
    m_memo->setMarginWidth(0, QStringLiteral("0000"));
    connect(m_memo, &QsciScintilla::linesChanged, this, &LinkImportPage::numberLinesFromZero);
    numberLinesFromZero();

    auto *toolbar = new QToolBar(this);
    toolbar->setIconSize({ 16, 16 });
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions({ actions->openHtmlForLinks, actions->addLinksToButtons });
    toolbar->addSeparator();
    m_relativeLinks->setToolTip(
        QStringLiteral("Also take the links of the page that have no scheme (\"pages/a.html\")"));
    toolbar->addWidget(m_relativeLinks);
    m_skipRepeated->setToolTip(
        QStringLiteral("Add each address once, and none that the button list already has"));
    toolbar->addWidget(m_skipRepeated);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_memo, 1);
    column->addWidget(toolbar);

    connect(actions->openHtmlForLinks, &QAction::triggered, this,
        &LinkImportPage::BtnOpenHTMLFileClick);
    connect(actions->addLinksToButtons, &QAction::triggered, this,
        &LinkImportPage::BtnAdd2ButtonsClick);
    connect(m_relativeLinks, &QCheckBox::toggled, this, &LinkImportPage::relativeLinksToggled);
}

// A check box of the tab's toolbar whose state is kept in [Options] under `key`.
QCheckBox *LinkImportPage::makeOptionBox(
    const QString &text, const QString &name, QStringView key, bool defaultValue)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(m_settings->ini().readFlag(OptionsSection, key, defaultValue));
    // Like the dialog's folder, a store that cannot be written costs only the remembered choice.
    connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
        m_settings->update(
            [key, on](IniFile &ini) { ini.setValue(OptionsSection, key, on ? u"1" : u"0"); });
    });
    return box;
}

void LinkImportPage::relativeLinksToggled()
{
    if (!m_scannedPath.isEmpty())
        showLinksOf(m_scannedPath);
}

void LinkImportPage::numberLinesFromZero()
{
    const int lines = m_memo->lines();
    for (int line = 0; line < lines; ++line)
        m_memo->setMarginText(line, QString::number(line), QsciScintillaBase::STYLE_LINENUMBER);
}

void LinkImportPage::BtnOpenHTMLFileClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open HTML file");
    request.filters = { QStringLiteral("HTML File (*.htm*)"), QStringLiteral("All Files (*)") };
    request.folder = m_settings->remembered(FolderKey);
    request.filterIndex = m_settings->filterIndex(FilterKey);
    const FileDialogResult chosen = m_dialogs->openFileName(request);
    if (!chosen.accepted())
        return;
    m_settings->storeFilterIndex(chosen.filterIndex, FilterKey);
    m_settings->storeFolder(chosen.path, FolderKey);
    showLinksOf(chosen.path);
}

void LinkImportPage::showLinksOf(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A large page takes a moment: the scan shows its progress and can be cancelled, keeping
    // the lines found so far.
    QProgressDialog progress(
        QStringLiteral("Extracting links ..."), QStringLiteral("Cancel"), 0, 1000, window());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    LinkScanHooks hooks;
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    hooks.progress = [&progress](qsizetype scanned, qsizetype total) {
        progress.setValue(total > 0 ? int(scanned * 1000 / total) : 0);
        return !progress.wasCanceled();
    };
    QString reason;
    const RelativeLinks relative
        = m_relativeLinks->isChecked() ? RelativeLinks::Include : RelativeLinks::Skip;
    const std::optional<QStringList> lines = ExtractLinksFromFile(path, hooks, &reason, relative);
    progress.reset();
    QApplication::restoreOverrideCursor();
    if (!lines) {
        m_dialogs->error(QStringLiteral("Cannot read the file \"%1\":\n%2").arg(path, reason));
        return;
    }
    m_memo->setText(lines->join(u'\n'));
    m_scannedPath = path;
}

void LinkImportPage::BtnAdd2ButtonsClick()
{
    if (m_memo->text().isEmpty()) {
        m_dialogs->information(QStringLiteral("Nothing to do"));
        return;
    }
    const ButtonList rows = ButtonRowsFromLinkLines(editorLines(m_memo));
    if (!m_skipRepeated->isChecked()) {
        if (!rows.isEmpty())
            m_document->appendButtons(rows);
        return;
    }
    const ButtonList added = withoutRepeatedLinks(rows, m_document->buttons());
    if (!added.isEmpty())
        m_document->appendButtons(added);
    Q_EMIT statusMessage(
        QStringLiteral("Added %1, skipped %2")
            .arg(countOf(added.size(), QStringLiteral("button"), QStringLiteral("buttons")),
                countOf(rows.size() - added.size(), QStringLiteral("repeated link"),
                    QStringLiteral("repeated links"))));
}

} // namespace tessaly
