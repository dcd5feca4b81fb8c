// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codegen/pagegenerator.h"
#include "mainwindow/previewview.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class DialogService;
class ProjectDocument;

// The refresh of the generated code and the preview after each change, the Preview command and
// the preview's navigation commands. Whoever shows the code listens to pageGenerated.
class PreviewController final : public QObject
{
    Q_OBJECT

public:
    PreviewController(ProjectDocument *document, DialogService *dialogs, PreviewView *preview,
        const QString &previewFile, QObject *parent = nullptr);

    // The page file moves with the user folder.
    void setPreviewFile(const QString &path) { m_previewFile = path; }
    const QString &previewFile() const { return m_previewFile; }

    bool PreviewShown() const { return m_previewShown; }
    // Cleared when a project is closed, so the next visit of the preview tab previews again.
    void setPreviewShown(bool shown) { m_previewShown = shown; }

    // Where an empty list is told, besides the preview's own notice.
    enum class EmptyListSaid {
        // The user asked for the page: the Preview button.
        InABox,
        // In a box once, until the list has buttons again, then in the status bar: every change
        // refreshes, and a box each time would stop the user at every step of setting up the
        // look before adding buttons.
        InABoxOnce,
        // In the status bar: the history shows a state again, and a box would stop it there.
        InPassing,
        // The preview is in view: its notice says it.
        InThePreviewOnly,
    };

    // Regenerates the code and shows it in the preview, in place when only the stylesheet or
    // only the menu's items changed.
    void UpdatePreview();
    // The Refresh command: as UpdatePreview, but always reloads the page and marks the project
    // changed.
    void RefreshPreview();
    // The Preview command: regenerates, reloads and enables the code output commands.
    void btnLoadHTMLClick(EmptyListSaid said = EmptyListSaid::InABoxOnce);
    void BtnClearHistoryClick();
    void BtnGoBack();
    void BtnGoForward();

Q_SIGNALS:
    // A page was generated from the document, before it is written to the file.
    void pageGenerated(const tessaly::GeneratedPage &page);
    // The Preview command showed a fresh page: the code's save and copy commands follow it.
    void previewed();
    // A problem the user should see without being stopped, for the status bar.
    void statusMessage(const QString &text);

private:
    enum class Show {
        // Changes the page in view where the preview can, else loads it.
        InPlaceWherePossible,
        Reload,
    };
    // The page generated, or nothing when there is none.
    std::optional<GeneratedPage> generate(EmptyListSaid said);
    // Shows the page in the preview and the code views and writes it to the file.
    void show(const GeneratedPage &page, Show how);
    // Announces the page and writes it; false when the file keeps the page before.
    bool publish(const GeneratedPage &page);
    // False when updates are suspended and nothing was done.
    bool refresh(Show how, EmptyListSaid said);
    void sayNothingToShow(EmptyListSaid said);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    PreviewView *m_preview;
    QString m_previewFile;
    bool m_previewShown = false;
    // The modal "Nothing to Show" box has been shown since the list last had buttons.
    bool m_nothingToShowBoxShown = false;
};

} // namespace tessaly
