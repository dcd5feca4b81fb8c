// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours/colourbox.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace tessaly {

// Every named setting of a project. The order is the order of the [Button] section of a
// project file; the names are at once the window's control names, the file keys and the names
// the generator reads.
enum class SettingId : int {
    iButtonWidth,
    iButtonHeight,
    BGColor,
    rgDisplayMenu,
    rbDrawBorder,
    rbDrawBorderho,
    rbDrawBordervi,
    UserMode,
    ImageLink,
    cbUseImageLink,
    rgAppereanceLink,
    rgPositionLink,
    cbPathImage,
    ImageHover,
    cbUseImageHover,
    rgAppereanceHover,
    rgPositionHover,
    cbPathImageHo,
    ImageVisited,
    cbUseImageVisited,
    rgAppereanceVisited,
    rgPositionVisited,
    cbPathImageVi,
    ButtonFontColor,
    ButtonFaceColor,
    ButtonFont,
    ButtonFontSize,
    ButtonFontLetterSpacing,
    ButtonFontWeight,
    ButtonFontAlignment,
    ButtonTextMargin,
    TopBorderColor,
    TopBorderStyle,
    TopBorderWidth,
    LeftBorderColor,
    LeftBorderStyle,
    LeftBorderWidth,
    RightBorderColor,
    RightBorderStyle,
    RightBorderWidth,
    BottomBorderColor,
    BottomBorderStyle,
    BottomBorderWidth,
    BorderColorColl,
    BorderStyleColl,
    BorderWidthColl,
    MenuMargin,
    ButtonFontColorho,
    ButtonFaceColorho,
    ButtonFontLetterSpacingho,
    ButtonFontWeightho,
    ButtonFontAlignmentho,
    ButtonTextMarginHo,
    rbShiftTextDownHo,
    TopBorderColorho,
    TopBorderStyleho,
    TopBorderWidthho,
    LeftBorderColorho,
    LeftBorderStyleho,
    LeftBorderWidthho,
    RightBorderColorho,
    RightBorderStyleho,
    RightBorderWidthho,
    BottomBorderColorho,
    BottomBorderStyleho,
    BottomBorderWidthho,
    BorderColorCollho,
    BorderStyleCollho,
    BorderWidthCollho,
    ButtonFontColorvi,
    ButtonFaceColorvi,
    ButtonFontLetterSpacingvi,
    ButtonFontWeightvi,
    ButtonFontAlignmentvi,
    ButtonTextMarginVi,
    TopBorderColorvi,
    TopBorderStylevi,
    TopBorderWidthvi,
    LeftBorderColorvi,
    LeftBorderStylevi,
    LeftBorderWidthvi,
    RightBorderColorvi,
    RightBorderStylevi,
    RightBorderWidthvi,
    BottomBorderColorvi,
    BottomBorderStylevi,
    BottomBorderWidthvi,
    BorderColorCollvi,
    BorderStyleCollvi,
    BorderWidthCollvi,
    cbWebFocus,
    cbWebNav,
    edWebNavLabel,
    cbWebCurrent,
    cbWebStack,
    edWebStackWidth,
    cbWebCollapse,
    edWebCollapseLabel,
    cbWebForcedColors,
};

inline constexpr int SettingCount = int(SettingId::cbWebForcedColors) + 1;

enum class SettingKind {
    EmNumber, // held as the text its number box shows, in the user's locale
    PxNumber, // a whole number of pixels
    Choice, // index into an item list, shown as a drop-down list
    Radio, // index into an item list, shown as a radio group
    Check, // on or off
    Colour, // a colour box; `colourForm` says which view the file stores
    FontName, // a font family name
    Text, // a line of text
    Image, // full path of an image file, empty when none
    Mode, // UserMode: 0 Simple, 1 Advanced; a menu choice, not a control
};

enum class SettingState { MenuWide, Link, Hover, Visited };

enum class ItemList {
    None,
    BorderStyle,
    FontWeight,
    Alignment,
    DrawBorders,
    DisplayMenu,
    ImageRepeat,
    ImagePosition,
};

enum class ColourForm { Text, Value };

// Where a number box takes its step from.
enum class StepSource { Fixed, Increment };

struct SettingDef
{
    SettingId id;
    const char *name; // control name (also the file key, see key)
    const char *key; // file key
    SettingKind kind;
    SettingState state;
    ItemList items = ItemList::None;
    ColourForm colourForm = ColourForm::Text;
    ColourBoxKind colourBoxKind = ColourBoxKind::Css;
    double minimum = 0;
    double maximum = 0;
    StepSource stepSource = StepSource::Fixed;
    double step = 1;
    // The default: a number for em, px, index and check settings (check: 0 off, 1 on), the
    // colour value for value-form colours; text for text-form colours and the font name.
    double defaultNumber = 0;
    const char *defaultText = nullptr;
    // What a project file stores in Simple mode instead of the control's state; null when the
    // setting is written as it is.
    const char *simpleModeText = nullptr;
    // Set for the options of the page around the menu: the check box that turns the option on.
    // They are stored only while that box is on or once a file holds them, so files of projects
    // without them stay as they were; colour templates do not carry them.
    std::optional<SettingId> pageOptionSwitch = std::nullopt;
};

const std::array<SettingDef, SettingCount> &settingTable();
const SettingDef &settingDef(SettingId id);
// Looks a setting up by its control name or file key, case-insensitively; null when unknown.
const SettingDef *findSetting(QStringView name);

QStringList itemTexts(ItemList list);

// Item lists of the settings file rather than of a project.
QStringList targetItems();
// The increment list's entries ("0,01" … "0,75") with the given decimal separator.
QStringList incrementItems(QChar decimalSeparator);
// The step of the em number boxes for an increment index (0.01 … 0.75); index 0 when out of range.
double incrementStep(int index);

// The text an em number box shows for a number set from code: clamped to the limits, two
// decimals rounded to nearest from the binary value, no sign for a value that shows as zero,
// the given decimal separator and no group separator.
QString emNumberText(double value, double minimum, double maximum, QChar decimalSeparator);

struct EmNumber
{
    QString text; // what the box shows (what the user typed, while typing)
    double value = 0; // the box's numeric value

    bool operator==(const EmNumber &) const = default;
};

// The settings that play the same role in each of the three link states.
struct StateSettingIds
{
    SettingId useImage, image, imageRepeat, imagePosition, imageInIndexFolder;
    SettingId faceColour, fontColour, fontWeight, alignment, letterSpacing, padding;
    SettingId drawBorders, collectiveColour, collectiveStyle, collectiveWidth;
    // Sides in the order top, right, bottom, left.
    std::array<SettingId, 4> sideColours, sideStyles, sideWidths;
    bool hasTextShift; // only the hover state has rbShiftTextDownHo
};

const StateSettingIds &stateSettings(SettingState state);

// The named settings of a project, as a plain value. The window mirrors it in its controls.
class ProjectSettings final
{
public:
    // The settings of a first start, em numbers written with the given decimal separator.
    static ProjectSettings defaults(QChar decimalSeparator);

    const EmNumber &em(SettingId id) const;
    // Puts a number into an em box from code (clamped and formatted as emNumberText does).
    void setEmNumber(SettingId id, double value, QChar decimalSeparator);
    // Sets what the user typed, with the box's current numeric value.
    void setEmText(SettingId id, const QString &text, double value);

    // Px numbers, choice and radio indexes, and UserMode.
    int integer(SettingId id) const;
    // Px numbers are clamped to their limits; indexes are stored as given.
    void setInteger(SettingId id, int value);

    bool isChecked(SettingId id) const;
    void setChecked(SettingId id, bool checked);

    const ColourBox &colour(SettingId id) const;
    ColourBox &colour(SettingId id);

    // Font name, image path and text.
    const QString &text(SettingId id) const;
    void setText(SettingId id, const QString &text);

    bool operator==(const ProjectSettings &) const = default;

private:
    struct Slot
    {
        EmNumber em;
        int integer = 0;
        ColourBox colour;
        QString text;

        bool operator==(const Slot &) const = default;
    };

    Slot &slot(SettingId id) { return m_slots[std::size_t(id)]; }
    const Slot &slot(SettingId id) const { return m_slots[std::size_t(id)]; }

    std::array<Slot, SettingCount> m_slots;
};

// What a state rule declares for its borders: per side width and style, or nothing at all
// when the state draws no border declaration.
struct BorderLook
{
    bool declared = false;
    std::array<int, 4> widths {};
    std::array<int, 4> styles {};

    // Whether a side is drawn: a style other than none or hidden, wider than 0.
    bool visible() const;
    bool operator==(const BorderLook &) const = default;
};

// The borders of a state's rule; separate sides are written in the advanced mode only.
BorderLook borderLook(const ProjectSettings &settings, SettingState state, bool advanced);

} // namespace tessaly
