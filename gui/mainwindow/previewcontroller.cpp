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

#include <cstdio>

namespace tessaly {

namespace {

// The preview page is rewritten on every change and deleted at exit, so it is not flushed to
// disk, which would cost several milliseconds per keystroke for a file nobody needs after a
// crash.
bool writePreviewPage(const QString &path, const QStringList &lines)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    const QByteArray bytes = textFileBytes(lines);
    if (file.write(bytes) != bytes.size())
        return false;
    file.close();
    // Renaming over the old page makes ext4 flush the new one first; removing the old page
    // beforehand avoids that. A reader sees the old page, the new one or, for a moment, none,
    // never half a page.
    QFile::remove(path);
    if (std::rename(
            QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return false;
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

bool PreviewController::generate()
{
    const GeneratedPage page = GeneratePage(m_document->settings(), m_document->buttons(),
        m_document->menuClassName(), m_document->userMode(), m_document->decimalSeparator());
    switch (page.status) {
    case GeneratedPage::Status::EmptyButtonList:
        m_dialogs->information(nothingToShowLines().join(QStringLiteral("\r\n")));
        return false;
    case GeneratedPage::Status::InvalidButtonWidth:
        // Reported in passing: the user is usually still typing into the width box.
        Q_EMIT statusMessage(page.errorText);
        return false;
    case GeneratedPage::Status::Generated:
        break;
    }
    Q_EMIT pageGenerated(page);
    // A preview file that cannot be written is no reason to stop: the view shows what it can.
    QDir().mkpath(QFileInfo(m_previewFile).absolutePath());
    writePreviewPage(m_previewFile, page.lines);
    return true;
}

void PreviewController::UpdatePreview()
{
    if (m_document->updatesSuspended())
        return;
    const bool generated = generate();
    if (generated)
        m_preview->NavigatePreview(m_previewFile);
    m_document->markChanged(generated);
}

void PreviewController::btnLoadHTMLClick()
{
    if (!generate())
        return;
    m_preview->NavigatePreview(m_previewFile);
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
