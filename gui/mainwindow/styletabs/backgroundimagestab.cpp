// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgroundimagestab.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/styletabs/pagelayout.h"
#include "mainwindow/styletabs/settingcontrols.h"
#include "mainwindow/styletabs/statepanel.h"
#include "support/paths.h"
#include "widgets/roundedgroupbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <optional>

namespace tessaly {

namespace {

// The two JPEG entries come twice: the filter index remembered in the settings file counts them.
const QString ImageFilters[] = {
    QStringLiteral("All (*.png *.gif *.jpg *.jpeg)"),
    QStringLiteral("Portable Network Graphics (*.png)"),
    QStringLiteral("GIF Image (*.gif)"),
    QStringLiteral("JPEG Image File (*.jpg)"),
    QStringLiteral("JPEG Image File (*.jpeg)"),
    QStringLiteral("JPEG Image File (*.jpg)"),
    QStringLiteral("JPEG Image File (*.jpeg)"),
};

// Indexed by the tab's state number: 0 link, 1 hover, 2 visited, the same order as m_states and
// m_rememberedImages.
const SettingState States[] = { SettingState::Link, SettingState::Hover, SettingState::Visited };

bool sameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // Files of different sizes count as different without being read; a file that fails to open
    // also counts as different.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // Both files are read whole into memory for the comparison.
    return a.readAll() == b.readAll();
}

} // namespace

BackgroundImagesTab::BackgroundImagesTab(
    SettingControls *controls, DialogService *dialogs, const QString &imageFolder, QWidget *parent)
    : QWidget(parent)
    , m_controls(controls)
    , m_dialogs(dialogs)
    , m_imageFolder(WithTrailingSlash(imageFolder))
{
    setObjectName(QStringLiteral("TabSheetImages"));
    // One group per state, built in state order so each can find its StateImage and settings by
    // index.
    for (int state = 0; state < 3; ++state)
        buildStateGroup(state);
}

void BackgroundImagesTab::buildStateGroup(int state)
{
    // at() throws for a state outside 0..2.
    StateImage &image = m_states.at(std::size_t(state));
    image.ids = &stateSettings(States[state]);
    const StateSettingIds &ids = *image.ids;
    const QString name = StatePanel::stateName(state);
    auto *group = new RoundedGroupBox(QLatin1Char(' ') + name + QStringLiteral(" Image "), this);
    group->setObjectName(QStringLiteral("GroupBoxImage") + name);
    // The groups stand side by side, 245 px apart: the hover group starts at 5 + 245 = 250, and
    // each is 241 wide, leaving a 4 px gap.
    group->setGeometry(pagelayout::LeftX + state * 245, 0, 241, 221);
    image.group = group;

    image.getImage = new QPushButton(QStringLiteral("Get Image"), group);
    image.getImage->setObjectName(QStringLiteral("BtnGetImage") + name);
    connect(
        image.getImage, &QPushButton::clicked, this, [this, state] { BtnGetImageClick(state); });

    // The cast relies on useImage being a check setting, for which make returns a QCheckBox.
    auto *use = qobject_cast<QCheckBox *>(m_controls->make(ids.useImage, group));
    use->setText(QStringLiteral("Use Image"));
    use->adjustSize();
    // A click on Use Image goes to cbImageClick instead of SettingControls storing it directly, so
    // the refresh can depend on the image existing.
    m_controls->setClickHandler(
        ids.useImage, [this, state](int checked) { cbImageClick(state, checked != 0); });
    m_controls->make(ids.image, group);
    // The image controls start in this tab's group; Simple mode later moves them into a colour
    // group through placeImageControls.
    placeImageControls(state, nullptr);

    m_controls->make(ids.imageRepeat, group)->setGeometry(6, 60, 229, 58);
    m_controls->make(ids.imagePosition, group)->setGeometry(6, 122, 229, 72);
    auto *inFolder = qobject_cast<QCheckBox *>(m_controls->make(ids.imageInIndexFolder, group));
    inFolder->setText(QStringLiteral("Image in Index Folder"));
    inFolder->move(8, 198);
    inFolder->adjustSize();
}

void BackgroundImagesTab::placeImageControls(int state, QWidget *colourGroup)
{
    const StateImage &image = m_states.at(std::size_t(state));
    // A null colourGroup means the tab's own group for the state.
    QWidget *parent = colourGroup ? colourGroup : image.group;
    QWidget *use = m_controls->control(image.ids->useImage);
    QWidget *path = m_controls->control(image.ids->image);
    for (QWidget *widget : { static_cast<QWidget *>(image.getImage), use, path }) {
        // Only widgets whose parent differs are moved, which avoids needless reparenting.
        if (widget->parentWidget() != parent)
            widget->setParent(parent);
    }
    // The colour group has other controls above, so the three sit lower there (button at y 103)
    // than in the tab's group (y 15).
    if (colourGroup) {
        image.getImage->setGeometry(6, 103, 105, 22);
        use->move(119, 108);
        path->setGeometry(8, 129, 180, 14);
    } else {
        image.getImage->setGeometry(8, 15, 105, 22);
        use->move(116, 18);
        path->setGeometry(8, 42, 180, 14);
    }
    for (QWidget *widget : { static_cast<QWidget *>(image.getImage), use, path })
        widget->show();
}

QString BackgroundImagesTab::rememberedFileKey(int state)
{
    // Key for state 0 is "lfnim1", for state 2 "lfnim3": the suffix counts from 1.
    return QStringLiteral("lfnim%1").arg(state + 1);
}

QString BackgroundImagesTab::rememberedFilterKey(int state)
{
    return QStringLiteral("fiim%1").arg(state + 1);
}

void BackgroundImagesTab::setRememberedImage(int state, const RememberedImage &image)
{
    m_rememberedImages.at(std::size_t(state)) = image;
}

void BackgroundImagesTab::setSettingsFile(SettingsFile *settings)
{
    m_settings = settings;
    // Replaces every remembered value, including those set earlier through setRememberedImage;
    // settings must not be null.
    for (int state = 0; state < 3; ++state) {
        m_rememberedImages.at(std::size_t(state))
            = { settings->remembered(rememberedFileKey(state)),
                  settings->filterIndex(rememberedFilterKey(state)) };
    }
}

void BackgroundImagesTab::BtnGetImageClick(int state)
{
    const StateSettingIds &ids = *m_states.at(std::size_t(state)).ids;
    RememberedImage &remembered = m_rememberedImages.at(std::size_t(state));
    FileDialogRequest request;
    request.title = QStringLiteral("Get Image");
    // All seven entries go in, in order, so the remembered 1-based filter index points at the same
    // entry as before.
    request.filters = QStringList(std::begin(ImageFilters), std::end(ImageFilters));
    request.filterIndex = remembered.filterIndex;
    request.folder = m_imageFolder;
    request.fileName = remembered.fileName;
    request.imagePreview = true;
    const FileDialogResult result = m_dialogs->openFileName(request);
    // A cancelled dialog changes neither the image nor the remembered values.
    if (!result.accepted())
        return;
    // Images are referred to by their name inside the image folder.
    const QString name = fileNamePart(result.path);
    // The copy is offered before the setting changes, but the setting takes the name in the image
    // folder whether or not the copy happened.
    offerCopyIntoImageFolder(result.path, name);
    setImageAndRefresh(ids.image, m_imageFolder + name,
        m_controls->document()->settings().isChecked(ids.useImage));
    remembered = { name, result.filterIndex };
    // Without a settings file the choice is kept only in m_rememberedImages.
    if (m_settings) {
        m_settings->storeFileName(name, rememberedFileKey(state));
        m_settings->storeFilterIndex(result.filterIndex, rememberedFilterKey(state));
    }
}

void BackgroundImagesTab::offerCopyIntoImageFolder(const QString &picked, const QString &name)
{
    const QString target = m_imageFolder + name;
    // Picking the very file already in the image folder asks nothing.
    if (QFileInfo(picked) == QFileInfo(target))
        return;
    const bool targetExists = QFileInfo(target).isFile();
    // An identical copy already in the folder needs no question either.
    if (targetExists && sameContent(picked, target))
        return;
    const QString folder = QDir::toNativeSeparators(m_imageFolder);
    const QString willNotShow
        = QStringLiteral("The picture \"%1\" will not show until a file of that name is in the "
                         "image folder %2.")
              .arg(name, folder);
    // Declining the copy leaves the setting pointing at a name that may not exist in the folder,
    // so the user is told.
    if (!m_dialogs->question(QStringLiteral("The picture \"%1\" lies outside the image folder "
                                            "%2, where the buttons look for their images.\n\n"
                                            "Copy it into the image folder?")
                                 .arg(QDir::toNativeSeparators(picked), folder))) {
        m_dialogs->information(willNotShow);
        return;
    }
    // The replace question comes only when a different file of that name is already there.
    if (targetExists
        && !m_dialogs->question(QStringLiteral("The image folder already holds a different file "
                                               "named \"%1\".\n\nReplace it?")
                                    .arg(name))) {
        m_dialogs->information(
            QStringLiteral("The image folder keeps its own \"%1\"; the buttons show that file, "
                           "not the picture you chose.")
                .arg(name));
        return;
    }
    QString reason;
    // On failure the reason from CopyFileOverwrite is shown, followed by the note that the picture
    // will not show.
    if (!CopyFileOverwrite(picked, target, &reason)) {
        m_dialogs->error(QStringLiteral("Could not copy \"%1\" into the image folder %2:\n%3\n\n")
                             .arg(QDir::toNativeSeparators(picked), folder, reason)
            + willNotShow);
    }
}

void BackgroundImagesTab::cbImageClick(int state, bool checked)
{
    ProjectDocument *document = m_controls->document();
    const StateSettingIds &ids = *m_states.at(std::size_t(state)).ids;
    // Without an existing image the check only changes the record: no refresh, and the
    // project is not marked as changed.
    const bool refresh = QFileInfo(document->settings().text(ids.image)).isFile();
    std::optional<SuspendUpdates> suspend;
    // The SuspendUpdates held in the optional lasts until this method returns, so it covers the
    // push below.
    if (!refresh)
        suspend.emplace(*document);
    // Going through push keeps the just-clicked box from being read back.
    m_controls->push(ids.useImage, [&] { document->setChecked(ids.useImage, checked); });
}

void BackgroundImagesTab::setImageAndRefresh(SettingId image, const QString &path, bool refresh)
{
    ProjectDocument *document = m_controls->document();
    std::optional<SuspendUpdates> suspend;
    // Same scoped suspension as in cbImageClick: it ends when the method returns, after setText.
    if (!refresh)
        suspend.emplace(*document);
    document->setText(image, path);
}

} // namespace tessaly
