// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAction;
class QsciLexer;
class QsciScintilla;

namespace tessaly {

class AppActions;
class DialogService;
class ElidedLabel;
class ProjectDocument;
class SettingsFile;
struct GeneratedPage;

// An upper tab of generated code: the view (`CSSCode`, `HTMLCode`), the toolbar below it and
// the path of the file the code was last saved to. The user may edit the text; saving and
// copying take it as it stands.
class CodePage : public QWidget
{
    Q_OBJECT

public:
    QsciScintilla *view() const { return m_view; }

    // Replaces the text with the page's part that this tab shows.
    void showPage(const tessaly::GeneratedPage &page);
    // "Holds more than one line", the rule that enables the save and copy commands.
    bool hasCode() const;
    // Enables the save and copy commands after a preview; the copy command alone on a tab
    // change.
    void enableOutputCommands();
    void enableCopyCommand();

    // Back to "[none]" (closing a project).
    void forgetFileName();

protected:
    // What sets the CSS and the HTML page apart.
    struct Output
    {
        const char *viewName;
        const char *labelName;
        const char *folderKey; // of the settings file: where the save dialog starts
        const char *filterKey;
        QString title;
        QStringList filters;
        QString suffix;
        QString copyFailure;
        QString spokenName; // of the view, for assistive tools
    };
    // The commands the page enables and the ones its toolbar shows.
    struct Commands
    {
        QAction *save;
        QAction *saveAs;
        QAction *copy;
        QList<QAction *> toolbar;
    };

    CodePage(const Output &output, QsciLexer *lexer, const Commands &commands,
        ProjectDocument *document, SettingsFile *settings, DialogService *dialogs, QWidget *parent);

    virtual QStringList codeOf(const GeneratedPage &page) const = 0;

    ProjectDocument *document() const { return m_document; }
    const QString &fileName() const { return m_fileName; }
    void save();
    void saveAs();
    // Copies the menu's fragment that `fragmentOf` finds in the view's lines for the menu's
    // class name.
    using FragmentOf = std::optional<QString> (*)(const QStringList &, const QString &);
    void copyFragment(FragmentOf fragmentOf);

private:
    bool writeView(const QString &path);

    Output m_output;
    Commands m_commands;
    ProjectDocument *m_document;
    SettingsFile *m_settings;
    DialogService *m_dialogs;
    QsciScintilla *m_view;
    ElidedLabel *m_label;
    QString m_fileName;
};

// The upper tab "CSS Code".
class CssCodePage final : public CodePage
{
    Q_OBJECT

public:
    // The save dialog remembers its folder and filter index in the settings file.
    CssCodePage(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        AppActions *actions, QWidget *parent = nullptr);

    const QString &CSSFileName() const { return fileName(); }

    void SaveCSS();
    void SaveCSSas();
    void CopyCSStoClipboard();

private:
    QStringList codeOf(const GeneratedPage &page) const override;
};

// The upper tab "HTML Code".
class HtmlCodePage final : public CodePage
{
    Q_OBJECT

public:
    // The save dialog remembers its folder and filter index in the settings file.
    HtmlCodePage(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        AppActions *actions, QWidget *parent = nullptr);

    const QString &HTMLFileName() const { return fileName(); }

    void SaveHTML();
    void SaveHTMLas();
    void CopyHTMLtoClipboard();

private:
    QStringList codeOf(const GeneratedPage &page) const override;
};

} // namespace tessaly
