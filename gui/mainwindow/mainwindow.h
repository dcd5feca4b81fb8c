#pragma once

#include "app/folders.h"

#include <QMainWindow>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace tessaly {

class AppActions;
class ButtonListEditor;
class CodeViews;
class LinkImportPage;
class DialogService;
class PreviewController;
class ProjectDocument;
class SettingsFile;
class StyleTabs;
class PreviewView;

// The main window: it lays the areas out, connects them and rearranges the upper tabs. Each
// area owns its controls and handlers.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    // Geometry of the client area below the menu bar, in pixels.
    static constexpr int WindowWidth = 745;
    static constexpr int WindowHeight = 550;
    static constexpr int DockHeight = 26;
    static constexpr int TopTabsHeight = 136;
    static constexpr int EditGroupTop = 163;
    static constexpr int EditGroupHeight = 91;
    static constexpr int StyleTabsTop = 256;
    static constexpr int EnlargedEditGroupTop = 386;
    static constexpr int EnlargedTopTabsHeight = 350;

    enum TopTab { ButtonCaptionsTab, PreviewTab, CssTab, HtmlTab, ParseHtmlTab };

    // The window writes the preview page into the given folders; its dialogs remember their
    // folders in the settings file.
    MainWindow(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders, QWidget *parent = nullptr);
    ~MainWindow() override;

    ProjectDocument *document() const { return m_document; }
    DialogService *dialogs() const { return m_dialogs; }
    const AppFolders &folders() const { return m_folders; }
    AppActions *actions() const { return m_actions; }
    ButtonListEditor *buttonEditor() const { return m_buttons; }
    CodeViews *codeViews() const { return m_code; }
    LinkImportPage *linkImport() const { return m_linkImport; }
    PreviewController *previewController() const { return m_previewController; }
    PreviewView *preview() const { return m_preview; }
    QTabWidget *topTabs() const { return m_pcTop; }
    QTabWidget *bottomTabs() const { return m_pcBottom; }
    StyleTabs *styleTabs() const;
    QGroupBox *editGroup() const;
    // Status bar panels, counted from 0: state image, changed text, mode text, project path.
    QLabel *statusPanel(int index) const { return m_statusPanels.at(index); }

    bool isEnlarged() const { return m_enlarged; }

    // Positions in client coordinates (below the menu bar), as the layout rules state them.
    QRect clientGeometry(const QWidget *area) const;

    void PCTopChange(int index);
    void BtnPlusMinClick();
    void BtnSelectFont();
    // The window caption: the title and the project's file name without folder and extension.
    void UpdateCaption(const QString &path);

    // Arranges the window for Simple (0) or Advanced (1) mode without refreshing; other values
    // change nothing.
    void ApplyUserMode(int mode);
    void SimpleMode1Click();
    void AdvancedMode1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutStyleTabs();
    void buildMenus();
    void buildToolbars();
    void buildCentralArea();
    void buildStatusBar();
    QTabWidget *createStyleTabs(QWidget *parent);
    void showProjectState(bool changed, const QString &path);
    void showUserMode(int mode);
    void setClientTop(QWidget *area, int clientTop);
    void setPlusMin(bool enlarged);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    AppFolders m_folders;
    AppActions *m_actions;
    ButtonListEditor *m_buttons;
    CodeViews *m_code;
    LinkImportPage *m_linkImport;
    PreviewView *m_preview;
    PreviewController *m_previewController;
    QWidget *m_central = nullptr;
    QTabWidget *m_pcTop = nullptr;
    QTabWidget *m_pcBottom = nullptr;
    QList<QLabel *> m_statusPanels;
    bool m_enlarged = false;
};

} // namespace tessaly
