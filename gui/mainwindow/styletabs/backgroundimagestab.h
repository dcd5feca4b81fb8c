// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settings.h"
#include "support/paths.h"

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

namespace tessaly {

class DialogService;
class RoundedGroupBox;
class SettingControls;
class SettingsFile;

// What a "Get Image" dialog proposes next time for one state.
struct RememberedImage
{
    QString fileName; // without its folder
    int filterIndex = 0; // 1-based as the dialog reports it; 0 when never chosen
};

// The tab "Background Images": one group per state with the image, its use, repetition and
// position. In Simple mode the tab is hidden and the image, its button and its check box show
// in the state's colour group instead.
class BackgroundImagesTab final : public QWidget
{
    Q_OBJECT

public:
    // Images are referred to by their name inside `imageFolder`.
    BackgroundImagesTab(SettingControls *controls, DialogService *dialogs,
        const QString &imageFolder, QWidget *parent);

    // The image folder moves with the user folder.
    void setImageFolder(const QString &folder) { m_imageFolder = WithTrailingSlash(folder); }

    // Puts the state's Get Image button, Use Image box and image name into `colourGroup`, or
    // back into the state's group on this tab when it is null.
    void placeImageControls(int state, QWidget *colourGroup);

    // The dialog values remembered per state (0 link, 1 hover, 2 visited), with the keys under
    // which the settings file keeps them.
    RememberedImage rememberedImage(int state) const
    {
        return m_rememberedImages.at(std::size_t(state));
    }
    void setRememberedImage(int state, const RememberedImage &image);
    // Reads the remembered names and filters from the settings file and stores each new choice
    // there; without a file they last only while the program runs.
    void setSettingsFile(SettingsFile *settings);
    static QString rememberedFileKey(int state);
    static QString rememberedFilterKey(int state);

    void BtnGetImageClick(int state);
    void cbImageClick(int state, bool checked);

private:
    struct StateImage
    {
        const StateSettingIds *ids = nullptr;
        RoundedGroupBox *group = nullptr;
        QPushButton *getImage = nullptr;
    };

    void buildStateGroup(int state);
    // Images are looked up in the image folder: offers to copy a picture picked elsewhere there,
    // and says so when it will not show.
    void offerCopyIntoImageFolder(const QString &picked, const QString &name);
    void setImageAndRefresh(SettingId image, const QString &path, bool refresh);

    SettingControls *m_controls;
    DialogService *m_dialogs;
    QString m_imageFolder;
    std::array<StateImage, 3> m_states;
    std::array<RememberedImage, 3> m_rememberedImages;
    SettingsFile *m_settings = nullptr;
};

} // namespace tessaly
