#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

class CodeViews;
class DialogService;
class ProjectDocument;
class TPreviewHTML;

// The refresh of the generated code and the preview after each change, the Preview command and
// the preview's navigation commands.
class PreviewController final : public QObject
{
    Q_OBJECT

public:
    PreviewController(ProjectDocument *document, DialogService *dialogs, CodeViews *code,
        TPreviewHTML *preview, const QString &previewFile, QObject *parent = nullptr);

    const QString &PreviewFile() const { return m_previewFile; }
    bool PreviewShown() const { return m_previewShown; }
    // Cleared when a project is closed, so the next visit of the preview tab previews again.
    void setPreviewShown(bool shown) { m_previewShown = shown; }

    // Regenerates the code and reloads the preview, marking the project changed.
    void UpdatePreview();
    // The Preview command: regenerates, reloads and enables the code output commands.
    void btnLoadHTMLClick();
    void BtnClearHistoryClick();
    void BtnGoBack();
    void BtnGoForward();

Q_SIGNALS:
    // A problem the user should see without being stopped, for the status bar.
    void statusMessage(const QString &text);

private:
    bool generate();
    void sayNothingToShow();

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    CodeViews *m_code;
    TPreviewHTML *m_preview;
    QString m_previewFile;
    bool m_previewShown = false;
    // The modal "Nothing to Show" box has been shown since the list last had buttons.
    bool m_nothingToShowBoxShown = false;
};

} // namespace tessaly
