// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace tessaly {

namespace {

using enum SettingId;
using K = SettingKind;
using S = SettingState;
using L = ItemList;

// Smallest em value the button width and height boxes accept. Together with EmWidthMax it bounds
// what setEmNumber stores for those settings.
constexpr double EmWidthMin = 0.05;
// Upper em limit shared by the button size boxes and edWebStackWidth.
constexpr double EmWidthMax = 100000;
// Largest pixel count of every px setting. Their minimum stays at the SettingDef default of 0, so
// setInteger clamps them to 0…99999.
constexpr double PxMax = 99999;

// Builds an em entry whose name is also its file key. A Fixed box steps by 0.05, and an Increment
// box is given 0.01, the first entry of IncrementSteps. simple is the text stored in Simple mode,
// or null when the value is written as it is.
constexpr SettingDef em(SettingId id, const char *name, S state, double min, double max,
    StepSource stepSource, double defaultValue, const char *simple = nullptr)
{
    SettingDef d { id, name, name, K::EmNumber, state };
    d.minimum = min;
    d.maximum = max;
    d.stepSource = stepSource;
    d.step = stepSource == StepSource::Fixed ? 0.05 : 0.01;
    d.defaultNumber = defaultValue;
    d.simpleModeText = simple;
    return d;
}

// Px entries keep minimum 0 and step 1 from the SettingDef defaults, so only the maximum and the
// default are set here.
constexpr SettingDef px(SettingId id, const char *name, S state, double defaultValue)
{
    SettingDef d { id, name, name, K::PxNumber, state };
    d.maximum = PxMax;
    d.defaultNumber = defaultValue;
    return d;
}

// Shared by Choice, Radio and Mode settings. defaultNumber holds an index into items; for example,
// 1 picks "center" from the Alignment list.
constexpr SettingDef index(SettingId id, const char *name, K kind, S state, L items,
    int defaultValue, const char *simple = nullptr)
{
    SettingDef d { id, name, name, kind, state, items };
    d.defaultNumber = defaultValue;
    d.simpleModeText = simple;
    return d;
}

// key replaces the file key when given, while name stays the control name, and findSetting matches
// either. The bool default is stored as 1 or 0, the same encoding setChecked writes.
constexpr SettingDef check(SettingId id, const char *name, S state, bool defaultValue,
    const char *simple = nullptr, const char *key = nullptr)
{
    SettingDef d { id, name, key ? key : name, K::Check, state };
    d.defaultNumber = defaultValue ? 1 : 0;
    d.simpleModeText = simple;
    return d;
}

// A text-form colour keeps its default as text, which defaults() hands to SetHTMLcolor. box
// chooses the kind of colour box built for it.
constexpr SettingDef colourText(
    SettingId id, const char *name, S state, ColourBoxKind box, const char *defaultText)
{
    SettingDef d { id, name, name, K::Colour, state };
    d.colourForm = ColourForm::Text;
    d.colourBoxKind = box;
    d.defaultText = defaultText;
    return d;
}

// A value-form colour always gets a Css box. Its default colour travels in defaultNumber until
// defaults() passes it to SetColorValue.
constexpr SettingDef colourValue(SettingId id, const char *name, S state, ColourValue defaultValue)
{
    SettingDef d { id, name, name, K::Colour, state };
    d.colourForm = ColourForm::Value;
    d.colourBoxKind = ColourBoxKind::Css;
    d.defaultNumber = defaultValue;
    return d;
}

// Used for FontName, Text and Image settings, whose default defaults() copies from defaultText.
// The image entries default to an empty path.
constexpr SettingDef text(SettingId id, const char *name, K kind, S state, const char *defaultText)
{
    SettingDef d { id, name, name, kind, state };
    d.defaultText = defaultText;
    return d;
}

// Marks a setting as a page option that is stored only while optionSwitch is on; a page switch
// names itself.
constexpr SettingDef pageOption(SettingDef def, SettingId optionSwitch)
{
    def.pageOptionSwitch = optionSwitch;
    return def;
}

// Must be applied after em(), so the whole-number step overrides the 0.05 or 0.01 that em() chose.
constexpr SettingDef wholeSteps(SettingDef def)
{
    def.step = 1;
    return def;
}

// A page switch is a menu-wide check box, off by default. It is its own pageOptionSwitch and is
// saved under key rather than under its control name.
constexpr SettingDef pageSwitch(SettingId id, const char *name, const char *key)
{
    return pageOption(check(id, name, S::MenuWide, false, nullptr, key), id);
}

// Short names for the step sources and colour box kinds, so the table rows below stay short.
constexpr auto Fixed = StepSource::Fixed;
constexpr auto Increment = StepSource::Increment;
constexpr auto Css = ColourBoxKind::Css;
constexpr auto Ex = ColourBoxKind::Ex;

// The border settings of one state, in file order: top, left, right, bottom, then collective.
#define TESSALY_SIDE_BORDERS(suffix, state)                                                        \
    colourValue(TopBorderColor##suffix, "TopBorderColor" #suffix, state, 0),                       \
        index(TopBorderStyle##suffix, "TopBorderStyle" #suffix, K::Choice, state, L::BorderStyle,  \
            0),                                                                                    \
        px(TopBorderWidth##suffix, "TopBorderWidth" #suffix, state, 1),                            \
        colourValue(LeftBorderColor##suffix, "LeftBorderColor" #suffix, state, 0),                 \
        index(LeftBorderStyle##suffix, "LeftBorderStyle" #suffix, K::Choice, state,                \
            L::BorderStyle, 0),                                                                    \
        px(LeftBorderWidth##suffix, "LeftBorderWidth" #suffix, state, 1),                          \
        colourValue(RightBorderColor##suffix, "RightBorderColor" #suffix, state, 0),               \
        index(RightBorderStyle##suffix, "RightBorderStyle" #suffix, K::Choice, state,              \
            L::BorderStyle, 0),                                                                    \
        px(RightBorderWidth##suffix, "RightBorderWidth" #suffix, state, 1),                        \
        colourValue(BottomBorderColor##suffix, "BottomBorderColor" #suffix, state, 0),             \
        index(BottomBorderStyle##suffix, "BottomBorderStyle" #suffix, K::Choice, state,            \
            L::BorderStyle, 0),                                                                    \
        px(BottomBorderWidth##suffix, "BottomBorderWidth" #suffix, state, 1)

// Entry i must describe the SettingId whose value is i, because settingDef indexes this array by
// id; the static_assert below rejects any other order at compile time. Each TESSALY_SIDE_BORDERS
// expands to twelve entries matching the enum's top, left, right, bottom run.
constexpr std::array<SettingDef, SettingCount> Table = {
    em(iButtonWidth, "iButtonWidth", S::MenuWide, EmWidthMin, EmWidthMax, Increment, 10),
    em(iButtonHeight, "iButtonHeight", S::MenuWide, EmWidthMin, EmWidthMax, Increment, 1.5),
    colourText(BGColor, "BGColor", S::MenuWide, Ex, "#C0C0C0"),
    index(rgDisplayMenu, "rgDisplayMenu", K::Radio, S::MenuWide, L::DisplayMenu, 0),
    index(rbDrawBorder, "rbDrawBorder", K::Radio, S::Link, L::DrawBorders, 0),
    index(rbDrawBorderho, "rbDrawBorderho", K::Radio, S::Hover, L::DrawBorders, 0),
    index(rbDrawBordervi, "rbDrawBordervi", K::Radio, S::Visited, L::DrawBorders, 0),
    index(UserMode, "UserMode", K::Mode, S::MenuWide, L::None, 1),

    text(ImageLink, "ImageLink", K::Image, S::Link, ""),
    check(cbUseImageLink, "cbUseImageLink", S::Link, false),
    index(rgAppereanceLink, "rgAppereanceLink", K::Radio, S::Link, L::ImageRepeat, 1, "0"),
    index(rgPositionLink, "rgPositionLink", K::Radio, S::Link, L::ImagePosition, 1, "1"),
    check(cbPathImage, "cbPathImage", S::Link, true, "1"),
    text(ImageHover, "ImageHover", K::Image, S::Hover, ""),
    check(cbUseImageHover, "cbUseImageHover", S::Hover, false),
    index(rgAppereanceHover, "rgAppereanceHover", K::Radio, S::Hover, L::ImageRepeat, 1, "0"),
    index(rgPositionHover, "rgPositionHover", K::Radio, S::Hover, L::ImagePosition, 1, "1"),
    check(cbPathImageHo, "cbPathImageHo", S::Hover, true, "1"),
    text(ImageVisited, "ImageVisited", K::Image, S::Visited, ""),
    check(cbUseImageVisited, "cbUseImageVisited", S::Visited, false),
    index(rgAppereanceVisited, "rgAppereanceVisited", K::Radio, S::Visited, L::ImageRepeat, 1, "0"),
    index(rgPositionVisited, "rgPositionVisited", K::Radio, S::Visited, L::ImagePosition, 1, "1"),
    check(cbPathImageVi, "cbPathImageVi", S::Visited, true, "1"),

    colourText(ButtonFontColor, "ButtonFontColor", S::Link, Ex, "#000"),
    colourValue(ButtonFaceColor, "ButtonFaceColor", S::Link, 16777215),
    text(ButtonFont, "ButtonFont", K::FontName, S::MenuWide, "Arial"),
    // The box shows two decimals, so 0.01 is its smallest font size that is not zero.
    em(ButtonFontSize, "ButtonFontSize", S::MenuWide, 0.01, 99999, Increment, 1, "1"),
    em(ButtonFontLetterSpacing, "ButtonFontLetterSpacing", S::Link, -100, 100, Increment, 0, "0"),
    index(ButtonFontWeight, "ButtonFontWeight", K::Choice, S::Link, L::FontWeight, 0, "0"),
    index(ButtonFontAlignment, "ButtonFontAlignment", K::Choice, S::Link, L::Alignment, 1, "1"),
    em(ButtonTextMargin, "ButtonTextMargin", S::Link, 0, 100, Increment, 1, "4,0"),
    TESSALY_SIDE_BORDERS(, S::Link),
    colourText(BorderColorColl, "BorderColorColl", S::Link, Css, "#000000"),
    index(BorderStyleColl, "BorderStyleColl", K::Choice, S::Link, L::BorderStyle, 0),
    px(BorderWidthColl, "BorderWidthColl", S::Link, 1),
    px(MenuMargin, "MenuMargin", S::MenuWide, 10),

    colourText(ButtonFontColorho, "ButtonFontColorho", S::Hover, Ex, "#123"),
    colourValue(ButtonFaceColorho, "ButtonFaceColorho", S::Hover, 12632256),
    em(ButtonFontLetterSpacingho, "ButtonFontLetterSpacingho", S::Hover, -1, 100, Increment, 0),
    index(ButtonFontWeightho, "ButtonFontWeightho", K::Choice, S::Hover, L::FontWeight, 0),
    index(ButtonFontAlignmentho, "ButtonFontAlignmentho", K::Choice, S::Hover, L::Alignment, 1),
    em(ButtonTextMarginHo, "ButtonTextMarginHo", S::Hover, 0, 100, Fixed, 1),
    check(rbShiftTextDownHo, "rbShiftTextDownHo", S::Hover, false, nullptr, "rbShiftTextDownho"),
    TESSALY_SIDE_BORDERS(ho, S::Hover),
    colourValue(BorderColorCollho, "BorderColorCollho", S::Hover, 0),
    index(BorderStyleCollho, "BorderStyleCollho", K::Choice, S::Hover, L::BorderStyle, 0),
    px(BorderWidthCollho, "BorderWidthCollho", S::Hover, 1),

    colourText(ButtonFontColorvi, "ButtonFontColorvi", S::Visited, Ex, "#101010"),
    colourValue(ButtonFaceColorvi, "ButtonFaceColorvi", S::Visited, 12632256),
    em(ButtonFontLetterSpacingvi, "ButtonFontLetterSpacingvi", S::Visited, -100, 100, Increment, 0),
    index(ButtonFontWeightvi, "ButtonFontWeightvi", K::Choice, S::Visited, L::FontWeight, 0),
    index(ButtonFontAlignmentvi, "ButtonFontAlignmentvi", K::Choice, S::Visited, L::Alignment, 1),
    em(ButtonTextMarginVi, "ButtonTextMarginVi", S::Visited, 0, 100, Fixed, 1),
    TESSALY_SIDE_BORDERS(vi, S::Visited),
    colourValue(BorderColorCollvi, "BorderColorCollvi", S::Visited, 0),
    index(BorderStyleCollvi, "BorderStyleCollvi", K::Choice, S::Visited, L::BorderStyle, 0),
    px(BorderWidthCollvi, "BorderWidthCollvi", S::Visited, 1),

    pageSwitch(cbWebFocus, "cbWebFocus", "lWebFocus"),
    pageSwitch(cbWebNav, "cbWebNav", "lWebNav"),
    pageOption(text(edWebNavLabel, "edWebNavLabel", K::Text, S::MenuWide, "Main menu"), cbWebNav),
    pageSwitch(cbWebCurrent, "cbWebCurrent", "lWebCurrent"),
    pageSwitch(cbWebStack, "cbWebStack", "lWebStack"),
    // A screen width moves in whole em, not by the increment of the button's fine measures.
    pageOption(
        wholeSteps(em(edWebStackWidth, "edWebStackWidth", S::MenuWide, 1, EmWidthMax, Fixed, 40)),
        cbWebStack),
    pageSwitch(cbWebCollapse, "cbWebCollapse", "lWebCollapse"),
    pageOption(text(edWebCollapseLabel, "edWebCollapseLabel", K::Text, S::MenuWide, "Menu"),
        cbWebCollapse),
    pageSwitch(cbWebForcedColors, "cbWebForcedColors", "lWebForcedColors"),
};

#undef TESSALY_SIDE_BORDERS

// Runs at compile time. A misplaced entry makes it return false, and so does a missing one, which
// leaves a value-initialised element with id 0 at the end.
constexpr bool tableIsInIdOrder()
{
    for (int i = 0; i < SettingCount; ++i) {
        if (int(Table[i].id) != i)
            return false;
    }
    return true;
}
// Guards settingDef and ProjectSettings::slot, which both treat the id as the array position.
static_assert(tableIsInIdOrder(), "the settings table must list every setting in file order");

// Side arrays here run top, right, bottom, left, unlike the table's top, left, right, bottom;
// borderLook fills BorderLook's sides in this order. hasTextShift is false because
// rbShiftTextDownHo exists only for hover.
constexpr StateSettingIds LinkSettings {
    cbUseImageLink,
    ImageLink,
    rgAppereanceLink,
    rgPositionLink,
    cbPathImage,
    ButtonFaceColor,
    ButtonFontColor,
    ButtonFontWeight,
    ButtonFontAlignment,
    ButtonFontLetterSpacing,
    ButtonTextMargin,
    rbDrawBorder,
    BorderColorColl,
    BorderStyleColl,
    BorderWidthColl,
    { TopBorderColor, RightBorderColor, BottomBorderColor, LeftBorderColor },
    { TopBorderStyle, RightBorderStyle, BottomBorderStyle, LeftBorderStyle },
    { TopBorderWidth, RightBorderWidth, BottomBorderWidth, LeftBorderWidth },
    false,
};

// The only set with hasTextShift on, matching the hover-only rbShiftTextDownHo.
constexpr StateSettingIds HoverSettings {
    cbUseImageHover,
    ImageHover,
    rgAppereanceHover,
    rgPositionHover,
    cbPathImageHo,
    ButtonFaceColorho,
    ButtonFontColorho,
    ButtonFontWeightho,
    ButtonFontAlignmentho,
    ButtonFontLetterSpacingho,
    ButtonTextMarginHo,
    rbDrawBorderho,
    BorderColorCollho,
    BorderStyleCollho,
    BorderWidthCollho,
    { TopBorderColorho, RightBorderColorho, BottomBorderColorho, LeftBorderColorho },
    { TopBorderStyleho, RightBorderStyleho, BottomBorderStyleho, LeftBorderStyleho },
    { TopBorderWidthho, RightBorderWidthho, BottomBorderWidthho, LeftBorderWidthho },
    true,
};

// Mirrors LinkSettings with the vi settings and, like it, has no text shift.
constexpr StateSettingIds VisitedSettings {
    cbUseImageVisited,
    ImageVisited,
    rgAppereanceVisited,
    rgPositionVisited,
    cbPathImageVi,
    ButtonFaceColorvi,
    ButtonFontColorvi,
    ButtonFontWeightvi,
    ButtonFontAlignmentvi,
    ButtonFontLetterSpacingvi,
    ButtonTextMarginVi,
    rbDrawBordervi,
    BorderColorCollvi,
    BorderStyleCollvi,
    BorderWidthCollvi,
    { TopBorderColorvi, RightBorderColorvi, BottomBorderColorvi, LeftBorderColorvi },
    { TopBorderStylevi, RightBorderStylevi, BottomBorderStylevi, LeftBorderStylevi },
    { TopBorderWidthvi, RightBorderWidthvi, BottomBorderWidthvi, LeftBorderWidthvi },
    false,
};

// Converts each literal from Latin-1, so the item lists given to it must hold only Latin-1 text.
QStringList latin1List(std::initializer_list<const char *> items)
{
    QStringList list;
    list.reserve(int(items.size()));
    for (const char *item : items)
        list.append(QString::fromLatin1(item));
    return list;
}

} // namespace

// The reference stays valid for the whole program, since Table is a namespace-scope constant.
const std::array<SettingDef, SettingCount> &settingTable() { return Table; }

// Relies on the table being in id order, so Table[id].id equals id.
const SettingDef &settingDef(SettingId id) { return Table[std::size_t(id)]; }

// Scans linearly in table order. For each entry it tries the control name before the key, both
// case-insensitively, so "lwebfocus" finds cbWebFocus and "rbshifttextdownho" finds
// rbShiftTextDownHo. The first matching entry wins.
const SettingDef *findSetting(QStringView name)
{
    for (const SettingDef &def : Table) {
        if (name.compare(QLatin1StringView(def.name), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1StringView(def.key), Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

// MenuWide has no per-state set of its own and gets the link ids, just as Link does.
const StateSettingIds &stateSettings(SettingState state)
{
    switch (state) {
    case SettingState::Hover:
        return HoverSettings;
    case SettingState::Visited:
        return VisitedSettings;
    case SettingState::Link:
    case SettingState::MenuWide:
        break;
    }
    // Also reached for a value outside the enum, so a reference is always returned.
    return LinkSettings;
}

// Style indexes follow the BorderStyle item list, where 0 is "none" and 1 is "hidden". A later
// style together with a width above 0 on one and the same side makes the border visible. For
// example, styles {4,0,0,0} with widths {0,2,2,2} are not visible, because the solid side is 0
// wide and the wide sides draw nothing.
bool BorderLook::visible() const
{
    constexpr int HiddenStyle = 1; // "none" and "hidden" draw nothing
    for (std::size_t side = 0; side < widths.size(); ++side) {
        if (styles[side] > HiddenStyle && widths[side] > 0)
            return true;
    }
    return false;
}

BorderLook borderLook(const ProjectSettings &settings, SettingState state, bool advanced)
{
    const StateSettingIds &ids = stateSettings(state);
    // An index into the DrawBorders list: 0 is Collectively, 1 is Separately and 2 is None.
    const int drawBorders = settings.integer(ids.drawBorders);
    BorderLook look;
    // Separate sides are read only in the advanced mode. With advanced false, a Separately choice
    // falls through to the collective values below.
    if (drawBorders == 1 && advanced) {
        look.declared = true;
        // Copies the sides in StateSettingIds order (top, right, bottom, left), so the arrays of
        // look use that order too.
        for (std::size_t side = 0; side < 4; ++side) {
            look.widths[side] = settings.integer(ids.sideWidths[side]);
            look.styles[side] = settings.integer(ids.sideStyles[side]);
        }
        return look;
    }
    // None, or any index outside the list, leaves declared false with zero widths and styles.
    if (drawBorders != 0 && drawBorders != 1)
        return look;
    // Covers Collectively, and Separately outside the advanced mode: every side gets the
    // collective width and style. For example, width 3 and style 4 give widths {3,3,3,3} and
    // styles {4,4,4,4}.
    look.declared = true;
    look.widths.fill(settings.integer(ids.collectiveWidth));
    look.styles.fill(settings.integer(ids.collectiveStyle));
    return look;
}

// A Choice or Radio setting's integer is an index into the list returned here. ImagePosition holds
// "Center" at both index 1 and index 4, so there a text does not identify an index.
QStringList itemTexts(ItemList list)
{
    switch (list) {
    case ItemList::None:
        return {};
    case ItemList::BorderStyle:
        return latin1List({ "none", "hidden", "dotted", "dashed", "solid", "double", "groove",
            "ridge", "inset", "outset" });
    case ItemList::FontWeight:
        return latin1List({ "normal", "bold" });
    case ItemList::Alignment:
        return latin1List({ "left", "center", "right" });
    case ItemList::DrawBorders:
        return latin1List({ "Collectively", "Separately", "None" });
    case ItemList::DisplayMenu:
        return latin1List({ "Vertically", "Horizontally" });
    case ItemList::ImageRepeat:
        return latin1List({ "No Repeat", "Repeat", "Repeat - X", "Repeat - Y" });
    case ItemList::ImagePosition:
        return latin1List({ "Top", "Center", "Bottom", "Left", "Center", "Right" });
    }
    // Reached only for a value outside the enum, and gives an empty list, as None does.
    return {};
}

QStringList targetItems() { return latin1List({ "none", "_blank", "_self", "_parent", "_top" }); }

// Entry i of the list from incrementItems maps to entry i here, so both follow this one array's
// length and order.
constexpr std::array<double, 11> IncrementSteps
    = { 0.01, 0.02, 0.03, 0.04, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.75 };

// QString::number drops trailing zeros, so with a comma separator 0.1 becomes "0,1" rather than
// "0,10".
QStringList incrementItems(QChar decimalSeparator)
{
    QStringList items;
    for (const double step : IncrementSteps)
        items.append(QString::number(step).replace(u'.', decimalSeparator));
    return items;
}

// Any index outside 0…10, such as -1 or 11, falls back to index 0 and returns 0.01.
double incrementStep(int index)
{
    if (index < 0 || index >= int(IncrementSteps.size()))
        index = 0;
    return IncrementSteps[std::size_t(index)];
}

// Requires minimum <= maximum, as std::clamp does.
QString emNumberText(double value, double minimum, double maximum, QChar decimalSeparator)
{
    // std::clamp would pass NaN through unchanged, since every comparison with NaN is false, so
    // NaN is mapped to the minimum first.
    if (std::isnan(value))
        value = minimum;
    value = std::clamp(value, minimum, maximum);
    // Rounds to nearest from the binary value as printf does (QLocale would round ties away
    // from zero), but unlike printf it ignores the C locale, which QCoreApplication sets from
    // the environment.
    char buffer[400];
    // to_chars with fixed precision 2 writes no terminator, so the length comes from written.ptr.
    // 400 chars hold the widest fixed form of any double (over 300 integer digits) plus sign,
    // point and two decimals. For example, 1.005 is stored slightly below 1.005 and prints "1.00".
    const std::to_chars_result written
        = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, 2);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    // A small negative value such as -0.004 rounds to "-0.00". The sign is removed so that a zero
    // never shows as negative.
    if (text == QLatin1StringView("-0.00"))
        text = QStringLiteral("0.00");
    // Done last so the formatting above always works with "."; a comma separator then turns
    // "12.50" into "12,50".
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text;
}

// Walks the table once, so every setting gets the default from its own entry. Em defaults go
// through setEmNumber, so they are clamped and formatted like values set from code.
ProjectSettings ProjectSettings::defaults(QChar decimalSeparator)
{
    ProjectSettings settings;
    for (const SettingDef &def : Table) {
        switch (def.kind) {
        case SettingKind::EmNumber:
            settings.setEmNumber(def.id, def.defaultNumber, decimalSeparator);
            break;
        case SettingKind::PxNumber:
        case SettingKind::Choice:
        case SettingKind::Radio:
        case SettingKind::Mode:
        case SettingKind::Check:
            // Check defaults arrive as 0 or 1 and UserMode as 1. Truncating the double to int is
            // exact for these whole defaults.
            settings.slot(def.id).integer = int(def.defaultNumber);
            break;
        case SettingKind::Colour: {
            ColourBox &box = settings.slot(def.id).colour;
            // The slot's box is replaced by one of the entry's kind before the colour goes in, so
            // the default is applied to a box of that kind.
            box = ColourBox(def.colourBoxKind);
            if (def.colourForm == ColourForm::Text)
                box.SetHTMLcolor(QString::fromLatin1(def.defaultText));
            else
                box.SetColorValue(ColourValue(def.defaultNumber));
            break;
        }
        case SettingKind::FontName:
        case SettingKind::Text:
        case SettingKind::Image:
            settings.slot(def.id).text = QString::fromLatin1(def.defaultText);
            break;
        }
    }
    return settings;
}

const EmNumber &ProjectSettings::em(SettingId id) const { return slot(id).em; }

// Stores the number the text shows, not the one passed in. With separator ',', 1.234 gives value
// 1.23 and text "1,23", and 250 on a 0…100 box gives 100 and "100,00".
void ProjectSettings::setEmNumber(SettingId id, double value, QChar decimalSeparator)
{
    const SettingDef &def = settingDef(id);
    EmNumber &number = slot(id).em;
    // The box's value is the number it shows, read before the separator goes in: a separator
    // such as "-" or a digit would make the text ambiguous.
    const QString dotted = emNumberText(value, def.minimum, def.maximum, u'.');
    // Parsing the '.' form needs no locale and yields exactly the rounded, clamped value.
    number.value = dotted.toDouble();
    number.text = dotted;
    if (decimalSeparator != u'.')
        number.text.replace(u'.', decimalSeparator);
}

// Stores text and value as given, with no clamping or formatting; nothing here checks that the two
// agree.
void ProjectSettings::setEmText(SettingId id, const QString &text, double value)
{
    slot(id).em = EmNumber { text, value };
}

int ProjectSettings::integer(SettingId id) const { return slot(id).integer; }

// Only PxNumber settings are clamped, to their 0…PxMax range, so -5 becomes 0 and 120000 becomes
// 99999. Indexes and UserMode are stored unchanged, even outside their item list.
void ProjectSettings::setInteger(SettingId id, int value)
{
    const SettingDef &def = settingDef(id);
    if (def.kind == SettingKind::PxNumber)
        value = std::clamp(value, int(def.minimum), int(def.maximum));
    slot(id).integer = value;
}

// Any nonzero integer reads as checked, although setChecked and defaults write only 0 and 1.
bool ProjectSettings::isChecked(SettingId id) const { return slot(id).integer != 0; }

void ProjectSettings::setChecked(SettingId id, bool checked) { slot(id).integer = checked ? 1 : 0; }

const ColourBox &ProjectSettings::colour(SettingId id) const { return slot(id).colour; }

// The non-const overload lets callers change the colour box in place instead of replacing it.
ColourBox &ProjectSettings::colour(SettingId id) { return slot(id).colour; }

const QString &ProjectSettings::text(SettingId id) const { return slot(id).text; }

// The text is stored as given, with no kind check, so the text slot of any setting can be written.
void ProjectSettings::setText(SettingId id, const QString &text) { slot(id).text = text; }

} // namespace tessaly
