#pragma once

#include "model/settings.h"

#include <QHash>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace tessaly {

class DialogService;
class ElidedLabel;
class EmNumberBox;
class ProjectDocument;
class TQORColorComboBox;
class TqorGroupBox;
class TqorRBRadioGroup;

// What a "Get Image" dialog proposes next time for one state.
struct RememberedImage
{
    QString fileName; // without its folder
    int filterIndex = 0; // 1-based as the dialog reports it; 0 when never chosen
};

// The lower page control: the style panels of the link, hover and visited states and the
// background images. The three state tabs are built by one routine from the settings table;
// every value control is named after its setting and edits it through the document.
class StyleTabs final : public QTabWidget
{
    Q_OBJECT

public:
    enum Tab { LinkTab, HoverTab, VisitedTab, ImagesTab };

    StyleTabs(ProjectDocument *document, DialogService *dialogs, QWidget *parent);
    ~StyleTabs() override;

    // The folder images are expected in; a chosen image is referred to by its name inside it.
    void setImageFolder(const QString &folder);
    const QString &imageFolder() const { return m_imageFolder; }

    // The increment choice of the em boxes (an index into incrementItems()).
    int incrementIndex() const;
    void setIncrementIndex(int index);
    void ApplyIncrement();

    // The dialog values remembered per state (0 link, 1 hover, 2 visited), with the keys under
    // which the settings file keeps them.
    RememberedImage rememberedImage(int state) const
    {
        return m_rememberedImages.at(std::size_t(state));
    }
    void setRememberedImage(int state, const RememberedImage &image);
    static QString rememberedFileKey(int state);
    static QString rememberedFilterKey(int state);

    // Arranges the tabs for Simple (0) or Advanced (1) mode; other values change nothing.
    void applyUserMode(int mode);

    // Handlers of the tabs' events.
    void PCBottomChange(int index);
    // The draw-borders click of one state: shows the state's border panels for its choice.
    void rbDrawBorderClick(int state, int choice);
    void BtnCopyStylesWidthsClick();
    void Alignment2All(int alignment);
    void Padding2All();
    void BtnGetImageClick(int state);
    void cbImageClick(int state, bool checked);
    // Which state's padding box the padding menu acts on (0 link, 1 hover, 2 visited).
    int paddingMenuState() const { return m_paddingMenuState; }

    // The colour box the colour menus act on; null until one was pressed.
    TQORColorComboBox *colourMenuTarget() const { return m_colourTarget; }
    void CopytoClipboard();
    void PastefromClipboard();
    void CustomColor();

    QMenu *alignmentMenu() const { return m_pmAlignment; }
    QMenu *paddingMenu() const { return m_pmPadding; }
    QMenu *colourMenu(bool css) const { return css ? m_popupMenuCopyCss : m_popupMenuCopy; }

Q_SIGNALS:
    // Something the user should see in passing, for the status bar.
    void statusMessage(const QString &text);

private:
    struct StatePanels;

    QWidget *buildStateTab(int state);
    void buildFontColourGroup(StatePanels &panels);
    void buildBorderPanels(StatePanels &panels);
    void buildMenuWidePanels(QWidget *page);
    void buildSharedPanel();
    void buildImagesTab();
    void buildMenus();

    QWidget *makeControl(SettingId id, QWidget *parent);
    QLabel *makeLabel(
        const QString &text, const QString &name, QWidget *parent, const QRect &place);
    void place(SettingId id, const QRect &geometry);
    QWidget *control(SettingId id) const { return m_controls.value(id); }

    // The user's click on a radio group or a check box of a setting.
    void radioClicked(SettingId id, int index);
    void checkClicked(SettingId id, bool checked);
    void readControl(SettingId id);
    void readAllControls();
    void settingEdited(SettingId id);
    void settingShown(SettingId id);
    // Runs a user change of one setting without reading that control back.
    void push(SettingId id, const std::function<void()> &change);

    void showBorderPanels(int state);
    void showPaddingBoxes();
    void showImagePath(int state);
    void placeImageControls(int state, bool inColourGroup);
    void attachStateMenus(int state);
    void recordColourTarget(TQORColorComboBox *box);
    void setImageAndRefresh(SettingId image, const QString &path, bool refresh);

    ProjectDocument *m_document;
    DialogService *m_dialogs;
    QHash<SettingId, QWidget *> m_controls;
    std::array<std::unique_ptr<StatePanels>, 3> m_states;
    QList<EmNumberBox *> m_incrementBoxes;
    QFrame *m_panel1 = nullptr;
    QComboBox *m_increment = nullptr;
    QPushButton *m_copyButton = nullptr;
    TqorGroupBox *m_fontGroup = nullptr;
    TqorRBRadioGroup *m_displayMenu = nullptr;
    QLabel *m_fontSizeLabel = nullptr;
    QMenu *m_pmAlignment = nullptr;
    QMenu *m_pmPadding = nullptr;
    QMenu *m_popupMenuCopy = nullptr;
    QMenu *m_popupMenuCopyCss = nullptr;
    TQORColorComboBox *m_colourTarget = nullptr;
    int m_paddingMenuState = 0;
    int m_userMode = 1;
    std::optional<SettingId> m_pushing;
    QString m_imageFolder;
    std::array<RememberedImage, 3> m_rememberedImages;
};

} // namespace tessaly
