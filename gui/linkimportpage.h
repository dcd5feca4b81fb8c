#pragma once

#include <QObject>
#include <QString>

class QsciScintilla;
class QWidget;

namespace tessaly {

class AppActions;
class DialogService;
class ProjectDocument;

// The upper tab "Parse HTML File": reads the links of a page into the editable memo
// `ParsedHTML` and appends its lines to the button list.
class LinkImportPage final : public QObject
{
    Q_OBJECT

public:
    // The open dialog remembers its folder and filter index in `settingsFile`.
    LinkImportPage(ProjectDocument *document, DialogService *dialogs, AppActions *actions,
        const QString &settingsFile, QObject *parent = nullptr);

    QWidget *page() const { return m_page; }
    QsciScintilla *memo() const { return m_memo; }

    void BtnOpenHTMLFileClick();
    void BtnAdd2ButtonsClick();
    // Scans the page at `path` into the memo; a file that cannot be read is reported and leaves
    // the memo alone.
    void ExtractLinks(const QString &path);

private:
    void numberLinesFromZero();

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    QString m_settingsFile;
    QsciScintilla *m_memo;
    QWidget *m_page;
};

} // namespace tessaly
