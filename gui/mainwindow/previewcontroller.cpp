// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewcontroller.h"

#include "codegen/pagegenerator.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/previewview.h"
#include "support/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <stdio.h>

namespace tessaly {

namespace {

// The preview page is rewritten on every change and deleted at exit, so it is not flushed to
// disk, which would cost several milliseconds per keystroke for a file nobody needs after a
// crash. Renaming over the old page replaces it in one step: a reader sees the old page or the
// new one, never none or half of one.
bool writePreviewPage(const QString &path, const QStringList &lines, QString *error)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = textFileBytes(lines);
    // A page smaller than the file's buffer only fails when the buffer is flushed.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    file.close();
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    // Swapping the names replaces the page in one step as well, but ext4 flushes a file renamed
    // over another one and not a swapped one. The old page ends up under the temporary name,
    // which the file object removes.
    if (QFileInfo(path).isFile()
        && renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (std::rename(from.constData(), to.constData()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace

PreviewController::PreviewController(ProjectDocument *document, DialogService *dialogs,
    PreviewView *preview, const QString &previewFile, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_preview(preview)
    , m_previewFile(previewFile)
{
    connect(document, &ProjectDocument::edited, this, &PreviewController::UpdatePreview);
}

std::optional<GeneratedPage> PreviewController::generate(EmptyListSaid said)
{
    GeneratedPage page = GeneratePage(m_document->settings(), m_document->buttons(),
        m_document->menuClassName(), m_document->userMode(), m_document->decimalSeparator());
    switch (page.status) {
    case GeneratedPage::Status::EmptyButtonList:
        sayNothingToShow(said);
        return std::nullopt;
    case GeneratedPage::Status::InvalidButtonWidth:
        // Reported in passing: the user is usually still typing into the width box.
        Q_EMIT statusMessage(page.errorText);
        return std::nullopt;
    case GeneratedPage::Status::Generated:
        break;
    }
    m_nothingToShowBoxShown = false;
    return page;
}

// A change the page in view takes goes to the engine first, which makes it in a process of its
// own while the code views and the file follow. The file must hold the page before it is loaded.
void PreviewController::show(const GeneratedPage &page, Show how)
{
    const bool inPlace
        = how == Show::InPlaceWherePossible && m_preview->changeInPlace(m_previewFile, page.lines);
    if (publish(page)) {
        if (!inPlace)
            m_preview->showPage(m_previewFile, page.lines);
        return;
    }
    // The file still holds the page written before: the view loads that one, and the next change
    // loads again rather than change a page the view may not hold.
    m_preview->forgetShownPage();
    m_preview->NavigatePreview(m_previewFile);
}

// A preview file that cannot be written is no reason to stop: the view shows what it can, and the
// status bar says why it may be out of date.
bool PreviewController::publish(const GeneratedPage &page)
{
    Q_EMIT pageGenerated(page);
    QDir().mkpath(QFileInfo(m_previewFile).absolutePath());
    QString reason;
    if (writePreviewPage(m_previewFile, page.lines, &reason))
        return true;
    Q_EMIT statusMessage(
        QStringLiteral("Cannot write the preview page \"%1\": %2").arg(m_previewFile, reason));
    return false;
}

void PreviewController::sayNothingToShow(EmptyListSaid said)
{
    const QStringList lines = nothingToShowLines();
    m_preview->showNotice(lines.join(u'\n'));
    if (said == EmptyListSaid::InThePreviewOnly)
        return;
    if (said == EmptyListSaid::InABox
        || (said == EmptyListSaid::InABoxOnce && !m_nothingToShowBoxShown)) {
        m_nothingToShowBoxShown = true;
        m_dialogs->information(lines.join(QStringLiteral("\r\n")));
        return;
    }
    Q_EMIT statusMessage(lines.first() + QStringLiteral(": ") + lines.mid(1).join(u' '));
}

// A box in the middle of an undo, a redo or a walk through the history would stop it there.
void PreviewController::UpdatePreview()
{
    refresh(Show::InPlaceWherePossible,
        m_document->restoringHistory() ? EmptyListSaid::InPassing : EmptyListSaid::InABoxOnce);
}

// The Refresh command counts as a change, as it always has; edits mark the project through the
// history.
void PreviewController::RefreshPreview()
{
    if (refresh(Show::Reload, EmptyListSaid::InABoxOnce))
        m_document->markChanged();
}

bool PreviewController::refresh(Show how, EmptyListSaid said)
{
    if (m_document->updatesSuspended())
        return false;
    if (const std::optional<GeneratedPage> page = generate(said))
        show(*page, how);
    return true;
}

void PreviewController::btnLoadHTMLClick(EmptyListSaid said)
{
    const std::optional<GeneratedPage> page = generate(said);
    if (!page)
        return;
    show(*page, Show::Reload);
    Q_EMIT previewed();
    m_previewShown = true;
}

void PreviewController::BtnClearHistoryClick()
{
    m_preview->clearHistoryAndCache();
    m_preview->NavigatePreview(m_previewFile);
}

void PreviewController::BtnGoBack() { m_preview->goBack(); }

void PreviewController::BtnGoForward() { m_preview->goForward(); }

} // namespace tessaly
