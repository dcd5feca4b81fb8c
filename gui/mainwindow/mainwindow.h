// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/folders.h"

#include <QMainWindow>

class QScrollArea;
class QMenu;
class QTabWidget;

namespace tessaly {

class AppActions;
class ButtonListEditor;
class ClientAreaLayout;
class ButtonPresets;
class ThemeCommands;
class ButtonListView;
class ColourTemplates;
class CssCodePage;
class DialogService;
class HelpCommands;
class HistoryDock;
class ExternalBrowsers;
class FileTypeCommands;
class HtmlCodePage;
class LinkImportPage;
class LinkOpeners;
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
    // The design size of the window, its default; it may grow and shrink from there. The areas
    // below the toolbar dock are placed by ClientAreaLayout.
    static constexpr int WindowWidth = 745;
    static constexpr int WindowHeight = 550;
    static constexpr int DockHeight = 26;

    enum TopTab { ButtonCaptionsTab, PreviewTab, CssTab, HtmlTab, ParseHtmlTab };

    // The window writes the preview page into the given folders and looks for images there;
    // its dialogs remember their folders in the settings file.
    MainWindow(ProjectDocument *document, SettingsFile *settings, DialogService *dialogs,
        const AppFolders &folders, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The areas, for the start-up and the tests; the document layer is given none of them.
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
    ThemeCommands *themeCommands() const { return m_themes; }
    PortableMode *portableMode() const { return m_portable; }
    RecentProjects *recentProjects() const { return m_recent; }
    HelpCommands *helpCommands() const { return m_help; }
    HistoryDock *historyDock() const { return m_history; }

    // "Start with last used Project", kept for the exit and the next start.
    bool startWithLastUsed() const { return m_startWithLastUsed; }
    void setStartWithLastUsed(bool on) { m_startWithLastUsed = on; }
    // Opens "Settings ..." modally; after OK a typed class name is taken over and previewed at
    // once, even when it did not change.
    void Setting1Click();
    ExternalBrowsers *externalBrowsers() const { return m_browsers; }
    LinkOpeners *linkOpeners() const { return m_linkOpeners; }
    // The settings dialog's file association commands.
    FileTypeCommands *fileTypeCommands() const { return m_fileTypes; }

    bool isEnlarged() const { return m_enlarged; }
    // Scrolls the style tabs when the window is lower or narrower than its design size.
    QScrollArea *styleArea() const { return m_styleArea; }

    void PCTopChange(int index);
    void BtnPlusMinClick();
    void BtnSelectFont();
    // The window caption: the title ("[P]" in portable mode) and the project's file name without
    // folder and extension, then the mark of unsaved changes (`windowModified`).
    void UpdateCaption(const QString &path);

    // Arranges the window for Simple (0) or Advanced (1) mode without refreshing; other values
    // change nothing.
    void ApplyUserMode(int mode);
    void SimpleMode1Click();
    void AdvancedMode1Click();

Q_SIGNALS:
    // The close query agreed: the window is about to close, still visible.
    void closeAccepted();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void addMenuKeys();
    void openFocusContextMenu();
    void buildToolbars();
    void layOutCentralArea();
    void connectAreas();
    void connectProjectCommands();
    void connectFolders();
    void connectSettingsAndHelp(const AppFolders &folders);
    void addBrowserCommands(SettingsFile *settings, const AppFolders &folders);
    void setEnlarged(bool enlarged);
    void switchUserMode(int mode);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    AppActions *m_actions;
    QWidget *m_central;
    QTabWidget *m_pcTop;
    ButtonListView *m_list;
    ButtonListEditor *m_buttons;
    PreviewView *m_preview;
    CssCodePage *m_cssPage;
    HtmlCodePage *m_htmlPage;
    LinkImportPage *m_linkImport;
    StyleTabs *m_pcBottom;
    QScrollArea *m_styleArea;
    PreviewController *m_previewController;
    MainStatusBar *m_statusBar;
    ProjectLifecycle *m_lifecycle;
    ColourTemplates *m_templates;
    ButtonPresets *m_presets;
    ThemeCommands *m_themes;
    PortableMode *m_portable;
    RecentProjects *m_recent;
    HistoryDock *m_history;
    ClientAreaLayout *m_layout = nullptr;
    bool m_enlarged = false;
    SettingsFile *m_settings = nullptr;
    HelpCommands *m_help = nullptr;
    FileTypeCommands *m_fileTypes = nullptr;
    bool m_startWithLastUsed = false;
    QMenu *m_viewMenu = nullptr;
    ExternalBrowsers *m_browsers = nullptr;
    LinkOpeners *m_linkOpeners = nullptr;
};

} // namespace tessaly
