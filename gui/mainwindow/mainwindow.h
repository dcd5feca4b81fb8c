#pragma once

#include "app/folders.h"

#include <QMainWindow>

class QTabWidget;

namespace tessaly {

class AppActions;
class ButtonListEditor;
class ButtonPresets;
class ButtonListView;
class ColourTemplates;
class CssCodePage;
class DialogService;
class HtmlCodePage;
class LinkImportPage;
class MainStatusBar;
class PreviewController;
class PortableMode;
class PreviewView;
class ProjectDocument;
class ProjectLifecycle;
class RecentProjects;
class SettingsFile;
class StyleTabs;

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

    // The window writes the preview page into the given folders and looks for images there;
    // its dialogs remember their folders in the settings file.
    MainWindow(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders, QWidget *parent = nullptr);
    ~MainWindow() override;

    ProjectDocument *document() const { return m_document; }
    AppActions *actions() const { return m_actions; }
    ButtonListEditor *buttonEditor() const { return m_buttons; }
    CssCodePage *cssPage() const { return m_cssPage; }
    HtmlCodePage *htmlPage() const { return m_htmlPage; }
    LinkImportPage *linkImport() const { return m_linkImport; }
    PreviewController *previewController() const { return m_previewController; }
    PreviewView *preview() const { return m_preview; }
    QTabWidget *topTabs() const { return m_pcTop; }
    StyleTabs *styleTabs() const { return m_pcBottom; }
    MainStatusBar *mainStatusBar() const { return m_statusBar; }
    ProjectLifecycle *lifecycle() const { return m_lifecycle; }
    ColourTemplates *colourTemplates() const { return m_templates; }
    ButtonPresets *buttonPresets() const { return m_presets; }
    PortableMode *portableMode() const { return m_portable; }
    RecentProjects *recentProjects() const { return m_recent; }

    bool isEnlarged() const { return m_enlarged; }

    void PCTopChange(int index);
    void BtnPlusMinClick();
    void BtnSelectFont();
    // The window caption: the title ("[P]" in portable mode) and the project's file name without
    // folder and extension.
    void UpdateCaption(const QString &path);

    // Arranges the window for Simple (0) or Advanced (1) mode without refreshing; other values
    // change nothing.
    void ApplyUserMode(int mode);
    void SimpleMode1Click();
    void AdvancedMode1Click();

    // Lets the desktop open project files with this program, for this user; a folder that
    // cannot be written is reported in an error box.
    void registerFileType();

Q_SIGNALS:
    // The close query agreed: the window is about to close, still visible.
    void closeAccepted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void buildToolbars();
    void layOutCentralArea();
    void connectAreas();
    void connectFolders();
    void layoutStyleTabs();
    void setClientTop(QWidget *area, int clientTop);
    void setEnlarged(bool enlarged);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    AppActions *m_actions;
    QWidget *m_central;
    StyleTabs *m_pcBottom;
    QTabWidget *m_pcTop;
    ButtonListView *m_list;
    ButtonListEditor *m_buttons;
    PreviewView *m_preview;
    CssCodePage *m_cssPage;
    HtmlCodePage *m_htmlPage;
    LinkImportPage *m_linkImport;
    PreviewController *m_previewController;
    MainStatusBar *m_statusBar;
    ProjectLifecycle *m_lifecycle;
    ColourTemplates *m_templates;
    ButtonPresets *m_presets;
    PortableMode *m_portable;
    RecentProjects *m_recent;
    bool m_enlarged = false;
};

} // namespace tessaly
