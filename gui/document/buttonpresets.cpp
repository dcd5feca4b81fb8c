// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonpresets.h"

#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "document/shippedimages.h"
#include "projectfiles/projectfile.h"

namespace tessaly {

namespace {

using enum SettingId;

void setColours(ProjectSettings &settings, std::initializer_list<std::pair<SettingId, int>> colours)
{
    for (const auto &[id, value] : colours)
        settings.colour(id).SetColorValue(ColourValue(value));
}

// The menu-wide, font and colour values both presets set, with their own sizes, font and page.
void setSharedValues(ProjectSettings &settings, QChar separator, double width, double height,
    const QString &font, int pageColour)
{
    settings.setEmNumber(iButtonWidth, width, separator);
    settings.setEmNumber(iButtonHeight, height, separator);
    settings.setText(ButtonFont, font);
    settings.setEmNumber(ButtonFontSize, 1, separator);
    setColours(settings,
        { { BGColor, pageColour }, { ButtonFontColor, 0 }, { ButtonFaceColor, 12632256 },
            { ButtonFontColorho, 128 }, { ButtonFaceColorho, 12632256 },
            { ButtonFontColorvi, 12632256 }, { ButtonFaceColorvi, 15066597 } });
    settings.setChecked(cbUseImageVisited, false);
}

// Centred, normal captions with a collective border per state: raised, pressed, flat.
void setDefaultStates(ProjectSettings &settings, QChar separator)
{
    const std::array<int, 3> borderColours = { 16777215, 16777215, 12632256 };
    const std::array<int, 3> borderStyles = { 9, 8, 4 };
    const std::array states = { SettingState::Link, SettingState::Hover, SettingState::Visited };
    for (std::size_t i = 0; i < states.size(); ++i) {
        const StateSettingIds &ids = stateSettings(states[i]);
        settings.setInteger(ids.alignment, 1);
        settings.setInteger(ids.fontWeight, 0);
        settings.setEmNumber(ids.letterSpacing, 0, separator);
        settings.setInteger(ids.drawBorders, 0);
        settings.colour(ids.collectiveColour).SetColorValue(ColourValue(borderColours[i]));
        settings.setInteger(ids.collectiveStyle, borderStyles[i]);
        settings.setInteger(ids.collectiveWidth, 1);
    }
    settings.setChecked(cbUseImageLink, false);
    settings.setChecked(cbUseImageHover, false);
}

// No borders: the shipped images draw the button, raised for a link and pressed under the mouse.
void setHybrideStates(ProjectSettings &settings, const QString &userFolder)
{
    for (SettingId id : { BorderStyleColl, BorderStyleCollho, BorderStyleCollvi })
        settings.setInteger(id, 0);
    settings.setInteger(BorderWidthCollvi, 0);
    settings.setChecked(cbUseImageLink, true);
    settings.setText(ImageLink, userFolder + ShippedImageNames.at(0));
    settings.setChecked(cbUseImageHover, true);
    settings.setText(ImageHover, userFolder + ShippedImageNames.at(1));
}

} // namespace

ButtonList presetSampleRows()
{
    ButtonList rows;
    for (const QString &text : { QStringLiteral("Button one,link one"),
             QStringLiteral("Button two,link two"), QStringLiteral("Button three,link three") })
        rows.append(buttonRowFromText(text));
    return rows;
}

ButtonPresets::ButtonPresets(ProjectDocument *document, ProjectLifecycle *lifecycle,
    DialogService *dialogs, const AppFolders &folders, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_lifecycle(lifecycle)
    , m_dialogs(dialogs)
    , m_folders(folders)
{
}

void ButtonPresets::NewButtonCommand()
{
    if (const std::optional<Preset> preset = m_dialogs->newButtonPreset())
        ApplyPreset(*preset);
}

bool ButtonPresets::ApplyPreset(Preset preset)
{
    if (!m_lifecycle->CloseCommand())
        return false;
    const QChar separator = m_document->decimalSeparator();
    ProjectSettings settings = m_document->settings();
    if (preset == Preset::Default) {
        settings.setInteger(UserMode, 1);
        setSharedValues(settings, separator, 8, 1.5, QStringLiteral("Verdana"), 12704960);
        setDefaultStates(settings, separator);
    } else {
        settings.setInteger(UserMode, 0);
        setSharedValues(settings, separator, 7.79, 1.57, QStringLiteral("Comic Sans MS"), 13291989);
        setHybrideStates(settings, m_folders.userFolder);
    }
    m_document->replaceProject(QStringLiteral("New Buttons"), settings, presetSampleRows());
    return true;
}

} // namespace tessaly
