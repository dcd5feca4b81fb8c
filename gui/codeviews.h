#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QsciScintilla;
class QWidget;

namespace tessaly {

class AppActions;
class DialogService;
class ElidedLabel;
class ProjectDocument;

// The two code views (`CSSCode`, `HTMLCode`) with the toolbars and path labels below them, and
// the commands that save them and copy the menu's fragments to the clipboard.
class CodeViews final : public QObject
{
    Q_OBJECT

public:
    // The save dialogs remember their folder and filter index in `settingsFile`.
    CodeViews(ProjectDocument *document, DialogService *dialogs, AppActions *actions,
        const QString &settingsFile, QObject *parent = nullptr);

    // The pages of the upper tabs "CSS Code" and "HTML Code"; the window places them.
    QWidget *cssPage() const { return m_cssPage; }
    QWidget *htmlPage() const { return m_htmlPage; }
    QsciScintilla *cssView() const { return m_css; }
    QsciScintilla *htmlView() const { return m_html; }

    // Replaces both views' text with freshly generated code.
    void showGeneratedCode(const QStringList &cssLines, const QStringList &pageLines);

    // "Holds more than one line", the rule that enables the save and copy commands.
    bool cssHasCode() const;
    bool htmlHasCode() const;
    // Enables the save and copy commands after a preview; the copy commands alone on a tab change.
    void enableOutputCommands();
    void enableCopyCommands();

    const QString &CSSFileName() const { return m_cssFileName; }
    const QString &HTMLFileName() const { return m_htmlFileName; }
    // Back to "[none]" (closing a project).
    void forgetFileNames();

    void SaveCSS();
    void SaveCSSas();
    void SaveHTML();
    void SaveHTMLas();
    void CopyCSStoClipboard();
    void CopyHTMLtoClipboard();

    // The lines of a view as the commands read them.
    static QStringList viewLines(const QsciScintilla *view);

private:
    struct Output;
    void save(const Output &output);
    void saveAs(const Output &output);
    bool writeView(const QsciScintilla *view, const QString &path);
    void copyFragment(const QsciScintilla *view, const QString &startMarker,
        const QString &endMarker, const QString &failure, const QString &openingLine = {});

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    AppActions *m_actions;
    QsciScintilla *m_css;
    QsciScintilla *m_html;
    QWidget *m_cssPage;
    QWidget *m_htmlPage;
    ElidedLabel *m_cssLabel;
    ElidedLabel *m_htmlLabel;
    QString m_settingsFile;
    QString m_cssFileName;
    QString m_htmlFileName;
};

} // namespace tessaly
