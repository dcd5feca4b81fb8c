// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace tessaly {

class ColourMenus;
class ColourPickerPanel;
class DialogService;
class BackgroundImagesTab;
class ProjectDocument;
class RadioGroupBox;
class SettingControls;
class StatePanel;

// The lower page control: the style panels of the link, hover and visited states, the
// background images and the options of the page around the menu ("Web"). Every value control is
// named after its setting and edits it through the document. The link tab also holds the settings
// of the whole menu; the shared panel with the button size, the increment and the page colour, and
// the copy button, move to the state tab in view.
class StyleTabs final : public QTabWidget
{
    Q_OBJECT

public:
    enum Tab { LinkTab, HoverTab, VisitedTab, ImagesTab, WebTab };

    // Images are referred to by their name inside `imageFolder`.
    StyleTabs(ProjectDocument *document, DialogService *dialogs, const QString &imageFolder,
        QWidget *parent = nullptr);
    ~StyleTabs() override;

    BackgroundImagesTab *imagesTab() const { return m_images; }
    ColourMenus *colourMenus() const { return m_colourMenus; }
    // The "Click + Drag" screen colour picker on the shared panel.
    ColourPickerPanel *colourPicker() const { return m_colorPanel; }

    // The increment choice of the em boxes (an index into incrementItems()).
    int incrementIndex() const;
    void setIncrementIndex(int index);
    void ApplyIncrement();

    // Arranges the tabs for Simple (0) or Advanced (1) mode; other values change nothing.
    void applyUserMode(int mode);

    void PCBottomChange(int index);
    void BtnCopyStylesWidthsClick();
    void Alignment2All(int alignment);
    void Padding2All();
    // Which state's padding box the padding menu acts on (0 link, 1 hover, 2 visited).
    int paddingMenuState() const { return m_paddingMenuState; }

    QMenu *alignmentMenu() const { return m_pmAlignment; }
    QMenu *paddingMenu() const { return m_pmPadding; }

Q_SIGNALS:
    // Something the user should see in passing, for the status bar.
    void statusMessage(const QString &text);

private:
    void buildMenus();
    void buildMenuWidePanels(QWidget *page);
    void buildSharedPanel(QWidget *page);
    void attachStateMenus(int state);
    void orderTabStops();

    ProjectDocument *m_document;
    ColourMenus *m_colourMenus;
    SettingControls *m_controls;
    std::array<StatePanel *, 3> m_states {};
    std::array<bool, 3> m_menusAttached {};
    BackgroundImagesTab *m_images = nullptr;
    QFrame *m_panel1 = nullptr;
    QComboBox *m_increment = nullptr;
    ColourPickerPanel *m_colorPanel = nullptr;
    QPushButton *m_copyButton = nullptr;
    RadioGroupBox *m_displayMenu = nullptr;
    QLabel *m_fontSizeLabel = nullptr;
    QMenu *m_pmAlignment = nullptr;
    QMenu *m_pmPadding = nullptr;
    int m_paddingMenuState = 0;
};

} // namespace tessaly
