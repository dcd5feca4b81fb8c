// SPDX-License-Identifier: GPL-3.0-or-later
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
    // remembered in the settings file; ticking it scans the open page again.
    QCheckBox *relativeLinksBox() const { return m_relativeLinks; }
    // "Skip repeated links": Add to Buttons adds each address once, and none that the list
    // already has. On at first, remembered in the settings file.
    QCheckBox *skipRepeatedBox() const { return m_skipRepeated; }

    void BtnOpenHTMLFileClick();
    void BtnAdd2ButtonsClick();
    // Scans the page at `path` into the memo; a file that cannot be read is reported and leaves
    // the memo alone.
    void showLinksOf(const QString &path);

Q_SIGNALS:
    // A line for the status bar: how many links were added and skipped.
    void statusMessage(const QString &text);

private:
    QCheckBox *makeOptionBox(
        const QString &text, const QString &name, QStringView key, bool defaultValue);
    void numberLinesFromZero();
    void relativeLinksToggled();

    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QsciScintilla *m_memo;
    QCheckBox *m_relativeLinks;
    QCheckBox *m_skipRepeated;
    QString m_scannedPath; // the page whose links the memo shows
};

} // namespace tessaly
