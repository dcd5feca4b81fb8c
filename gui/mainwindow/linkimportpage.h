#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QsciScintilla;

namespace tessaly {

class AppActions;
class DialogService;
class ProjectDocument;
class SettingsFile;

// The upper tab "Parse HTML File": reads the links of a page into the editable memo
// `ParsedHTML` and appends its lines to the button list.
class LinkImportPage final : public QWidget
{
    Q_OBJECT

public:
    // The open dialog remembers its folder and filter index in the settings file.
    LinkImportPage(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        AppActions *actions, QWidget *parent = nullptr);

    QsciScintilla *memo() const { return m_memo; }
    // "Include relative links": the scan also takes anchors' relative addresses. Off at first,
    // remembered in the settings file.
    QCheckBox *relativeLinksBox() const { return m_relativeLinks; }

    void BtnOpenHTMLFileClick();
    void BtnAdd2ButtonsClick();
    // Scans the page at `path` into the memo; a file that cannot be read is reported and leaves
    // the memo alone.
    void showLinksOf(const QString &path);

private:
    void numberLinesFromZero();
    void storeRelativeLinks(bool include);

    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QsciScintilla *m_memo;
    QCheckBox *m_relativeLinks;
};

} // namespace tessaly
