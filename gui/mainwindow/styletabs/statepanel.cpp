// SPDX-License-Identifier: GPL-3.0-or-later
#include "statepanel.h"

#include "checks/projectchecks.h"
#include "document/projectdocument.h"
#include "mainwindow/styletabs/pagelayout.h"
#include "mainwindow/styletabs/settingcontrols.h"
#include "widgets/accessibility.h"
#include "widgets/radiogroupbox.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QTextDocumentFragment>

namespace tessaly {

using namespace pagelayout;

// What sets the three state tabs apart beyond the settings table.
struct StateLook
{
    SettingState state;
    // Used in object names and captions, as the examples show, and returned by stateName.
    const char *name; // "Link" in TabSheetLink, BtnGetImageLink and " Link Image "
    const char *tabCaption;
    const char *groupSuffix; // of GroupBoxFontColor and the labels in it
    // Suffix for the border panels and their labels, lower-case unlike groupSuffix.
    const char *panelSuffix; // of BtnCol and BtnSep and the labels in them
    const char *paddingLabel;
    const char *copyCaption;
    // Indices of the other two states the copy button copies to.
    std::array<int, 2> copyTargets;
    // Whether the letter spacing box gets LetterSpacingHint as tool tip; the next flag does the
    // same for its label.
    bool letterSpacingBoxHint;
    bool letterSpacingLabelHint;
    bool detailHints; // weight, alignment and the side widths
};

namespace {

// Indexed by the State value, so the order must be link, hover, visited; only the link entry turns
// every hint on.
const std::array<StateLook, 3> Looks = { {
    { SettingState::Link, "Link", "Link", "", "",
        "Padding [em]:", "Copy Style and Width to Hover and Visited", { 1, 2 }, true, true, true },
    { SettingState::Hover, "Hover", "Link Hover", "Ho", "ho",
        "Padding:", "Copy Style and Width to Links and Visited", { 0, 2 }, false, true, false },
    { SettingState::Visited, "Visited", "Link Visited", "Vi", "vi",
        "Padding:", "Copy Style and Width to Links and Hover", { 0, 1 }, false, false, false },
} };

const QString LetterSpacingHint = QStringLiteral("Letter Spacing in [em]");

// Row tops in the colour group are 17, 41 and 65.
constexpr int FirstRow = 17;
constexpr int RowStep = 24;
// The Draw Borders radio group sits at the top of the middle column; the border panels start just
// below it at 38.
constexpr QRect DrawBordersPlace(BorderX, 0, BorderWidth, 36);
constexpr int BorderPanelTop = 38;

QString latin(const char *text) { return QString::fromLatin1(text); }

} // namespace

// m_ids is built from m_look, which must already be set.
StatePanel::StatePanel(State state, SettingControls *controls, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_look(Looks[std::size_t(state)])
    , m_ids(stateSettings(m_look.state))
    , m_controls(controls)
{
    // The link state gives "TabSheetLink".
    setObjectName(QStringLiteral("TabSheet") + latin(m_look.name));
    buildFontColourGroup();
    buildBorderPanels();
    // Only states whose settings have a text shift get the Text Shift group.
    if (m_ids.hasTextShift)
        buildTextShift();
    // The hint is a child of the colour group, so it is built after that group.
    buildHint();
    // Draw Borders clicks come to rbDrawBorderClick instead of being stored by SettingControls.
    controls->setClickHandler(m_ids.drawBorders, [this](int choice) { rbDrawBorderClick(choice); });
    connect(controls, &SettingControls::settingShown, this, &StatePanel::settingShown);
    // The link tab's hint also tells whether the menu fits a phone, which the buttons change.
    if (m_look.state == SettingState::Link) {
        ProjectDocument *document = controls->document();
        connect(document, &ProjectDocument::edited, this, &StatePanel::showHint);
        connect(document, &ProjectDocument::buttonsReplaced, this, &StatePanel::showHint);
    }
}

// Static and indexed by state number; at() throws outside 0..2.
QString StatePanel::stateName(int state) { return latin(Looks.at(std::size_t(state)).name); }

QString StatePanel::tabCaption() const { return latin(m_look.tabCaption); }

QString StatePanel::copyCaption() const { return latin(m_look.copyCaption); }

std::array<int, 2> StatePanel::copyTargets() const { return m_look.copyTargets; }

void StatePanel::buildFontColourGroup()
{
    const QString suffix = latin(m_look.groupSuffix);
    auto *group = new RoundedGroupBox(QStringLiteral(" Button,  Font, Colors and Position "), this);
    group->setObjectName(QStringLiteral("GroupBoxFontColor") + suffix);
    group->setGeometry(LeftX, 0, LeftWidth, AdvancedGroupHeight);
    m_fontColourGroup = group;

    // Two columns of label and control, three rows.
    struct Cell
    {
        SettingId id;
        QString label;
        QString labelName;
        int column;
        int row;
    };
    const Cell cells[] = {
        { m_ids.fontColour, QStringLiteral("Font Color:"),
            QStringLiteral("LabelFontColor") + suffix, 0, 0 },
        { m_ids.faceColour, QStringLiteral("Face Color:"),
            QStringLiteral("LabelFaceColor") + suffix, 1, 0 },
        { m_ids.letterSpacing, QStringLiteral("LS [em]:"),
            QStringLiteral("LabelLetterSpacing") + suffix, 0, 1 },
        { m_ids.fontWeight, QStringLiteral("Weight:"), QStringLiteral("LabelWeight") + suffix, 1,
            1 },
        { m_ids.alignment, QStringLiteral("Alignment:"), QStringLiteral("LabelAlignment") + suffix,
            0, 2 },
        { m_ids.padding, latin(m_look.paddingLabel), QStringLiteral("LabelPadding") + suffix, 1,
            2 },
    };
    for (const Cell &cell : cells) {
        // Row 2, for example, starts at 17 + 2 * 24 = 65.
        const int top = FirstRow + cell.row * RowStep;
        const int labelX = cell.column == 0 ? 8 : 166;
        const int labelWidth = cell.column == 0 ? 64 : 78;
        // Column 0 has its label at x 8, 64 wide, so its box starts at 74; column 1 has its label
        // at 166, 78 wide, so its box starts at 246.
        QLabel *label = makeLabel(
            cell.label, cell.labelName, group, QRect(labelX, top, labelWidth, RowHeight));
        QWidget *box = m_controls->make(cell.id, group);
        setLabelFor(label, box);
        box->setGeometry(labelX + labelWidth + 2, top,
            settingDef(cell.id).kind == SettingKind::Colour ? 80 : 84, RowHeight);
        // Kept so showPadding can hide the label with its box.
        if (cell.id == m_ids.padding)
            m_paddingLabel = label;
        // These three labels and boxes are hidden in Simple mode by applyUserMode.
        if (cell.id == m_ids.letterSpacing || cell.id == m_ids.fontWeight
            || cell.id == m_ids.alignment)
            m_advancedOnly << label << box;
        if (cell.id == m_ids.letterSpacing) {
            if (m_look.letterSpacingBoxHint)
                box->setToolTip(LetterSpacingHint);
            if (m_look.letterSpacingLabelHint)
                label->setToolTip(LetterSpacingHint);
        }
        if (m_look.detailHints && cell.id == m_ids.fontWeight)
            box->setToolTip(QStringLiteral("Font weight"));
        if (m_look.detailHints && cell.id == m_ids.alignment)
            box->setToolTip(QStringLiteral("Button caption alignment"));
    }
}

void StatePanel::buildBorderPanels()
{
    const QString suffix = latin(m_look.panelSuffix);
    // The cast relies on drawBorders being a radio setting.
    m_drawBorders = qobject_cast<RadioGroupBox *>(m_controls->make(m_ids.drawBorders, this));
    m_drawBorders->setGeometry(DrawBordersPlace);

    auto makePanel = [&](const QString &name, int height) {
        auto *panel = new RoundedGroupBox(QStringLiteral(" Button Borders "), this);
        panel->setObjectName(name + suffix);
        panel->setGeometry(BorderX, BorderPanelTop, BorderWidth, height);
        return panel;
    };
    // Column headers over the colour, style and width boxes.
    constexpr int ColourX = 52, StyleX = 128, WidthX = 204;
    auto addHeaders = [&](RoundedGroupBox *panel, const QString &prefix) {
        makeLabel(QStringLiteral("Color:"), prefix + QStringLiteral("ColorHeader") + suffix, panel,
            QRect(ColourX, 14, 70, 13));
        makeLabel(QStringLiteral("Style:"), prefix + QStringLiteral("StyleHeader") + suffix, panel,
            QRect(StyleX, 14, 70, 13));
        makeLabel(QStringLiteral("Width:"), prefix + QStringLiteral("WidthHeader") + suffix, panel,
            QRect(WidthX, 14, 54, 13));
    };
    // A row's boxes stand under the column headers, so each is named by its row and column.
    auto addRow = [&](RoundedGroupBox *panel, int top, const QString &row, SettingId colour,
                      SettingId style, SettingId width) {
        const struct
        {
            SettingId id;
            int x;
            int width;
            const char *column;
        } cells[] = { { colour, ColourX, 72, "Color" }, { style, StyleX, 72, "Style" },
            { width, WidthX, 54, "Width" } };
        for (const auto &cell : cells) {
            QWidget *box = m_controls->make(cell.id, panel);
            box->setGeometry(cell.x, top, cell.width, RowHeight);
            // Gives names like "Top Border Color"; the collective row has an empty row name, and
            // trimming turns it into "Border Color".
            box->setAccessibleName(QStringList { row, QStringLiteral("Border"), latin(cell.column) }
                                       .join(u' ')
                                       .trimmed());
        }
    };

    // Both panels stand at the same place: the collective one is 56 high, the separate one 146.
    m_collective = makePanel(QStringLiteral("BtnCol"), 56);
    addHeaders(m_collective, QStringLiteral("Col"));
    addRow(m_collective, 29, QString(), m_ids.collectiveColour, m_ids.collectiveStyle,
        m_ids.collectiveWidth);

    m_separate = makePanel(QStringLiteral("BtnSep"), 146);
    addHeaders(m_separate, QStringLiteral("Sep"));
    // Rows top, left, right, bottom; the ids list the sides top, right, bottom, left.
    struct Side
    {
        const char *caption;
        int index;
    };
    // Each row's index picks from the top, right, bottom, left order of the ids: the Left row uses
    // index 3.
    const Side sides[] = { { "Top", 0 }, { "Left", 3 }, { "Right", 1 }, { "Bottom", 2 } };
    for (int row = 0; row < 4; ++row) {
        const Side &side = sides[row];
        const std::size_t i = std::size_t(side.index);
        // Rows start at 28, 50, 72 and 94.
        const int top = 28 + row * 22;
        makeLabel(latin(side.caption), QStringLiteral("LabelSide") + latin(side.caption) + suffix,
            m_separate, QRect(8, top, 42, RowHeight));
        addRow(m_separate, top, latin(side.caption), m_ids.sideColours[i], m_ids.sideStyles[i],
            m_ids.sideWidths[i]);
        if (m_look.detailHints)
            m_controls->control(m_ids.sideWidths[i])
                ->setToolTip(QStringLiteral("Border width in px"));
    }
    // Raised so that, when both are visible, the separate panel is drawn over the collective one.
    m_separate->raise();
}

void StatePanel::buildTextShift()
{
    m_textShift = new RoundedGroupBox(QStringLiteral(" Text Shift "), this);
    m_textShift->setObjectName(QStringLiteral("gbShift"));
    m_textShift->setGeometry(LeftX, AdvancedGroupHeight + 2, LeftWidth, 38);
    auto *shift
        = qobject_cast<QCheckBox *>(m_controls->make(SettingId::rbShiftTextDownHo, m_textShift));
    shift->setText(QStringLiteral("Use Text Shift"));
    shift->move(10, 14);
    shift->adjustSize();
}

void StatePanel::buildHint()
{
    m_hint = new QLabel(m_fontColourGroup);
    m_hint->setObjectName(QStringLiteral("LabelHint") + latin(m_look.groupSuffix));
    // Rich text lets the hint colour its verdict words.
    m_hint->setTextFormat(Qt::RichText);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->setWordWrap(true);
    // Only the link panel gets the phone hint, which affects whether showHint has anything to show
    // for it.
    if (m_look.state == SettingState::Link) {
        m_phoneHint = new QLabel(
            QStringLiteral("Wider than a phone screen: consider Stack on narrow screens"),
            m_fontColourGroup);
        m_phoneHint->setObjectName(QStringLiteral("LabelHintPhone"));
        m_phoneHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_phoneHint->setWordWrap(true);
        m_phoneHint->setToolTip(QStringLiteral("Stack on narrow screens is on the Web tab"));
    }
    // Placed with the current m_userMode; applyUserMode places it again when the mode changes.
    placeHint();
    showHint();
}

// Below the colour boxes: in Advanced mode one line under the last row; in Simple mode several
// lines under the colour row, above the state's image controls, which the group takes in then.
void StatePanel::placeHint()
{
    constexpr int SimpleHintBottom = 100;
    // Mode 1 is Advanced; every other value is treated as Simple.
    const bool advanced = m_userMode == 1;
    // Advanced: top 17 + 72 - 2 = 87 and bottom 106 - 3 = 103, one 16 px line; Simple: top 41,
    // bottom 100.
    const int top = advanced ? FirstRow + 3 * RowStep - 2 : FirstRow + RowStep;
    const int bottom = advanced ? m_fontColourGroup->height() - 3 : SimpleHintBottom;
    m_hint->setGeometry(8, top, LeftWidth - 16, bottom - top);
    if (!m_phoneHint)
        return;
    // Advanced mode has room for two short lines beside the alignment box only.
    constexpr int LineHeight = 17;
    // In Advanced mode this gives x 170, y 63, width 159 and height 87 - 17 - 48 + 20 = 42; in
    // Simple mode the hint starts one line below the main one and is two lines high.
    if (advanced)
        m_phoneHint->setGeometry(
            170, FirstRow + 2 * RowStep - 2, LeftWidth - 178, top - FirstRow - 2 * RowStep + 20);
    else
        m_phoneHint->setGeometry(8, top + LineHeight, LeftWidth - 16, 2 * LineHeight);
}

// Colours change every contrast; the visited list compares the visited with the link settings.
bool StatePanel::affectsHint(SettingId id) const
{
    const SettingDef &def = settingDef(id);
    // Any colour change may change the contrast of any state.
    if (def.kind == SettingKind::Colour)
        return true;
    return m_look.state == SettingState::Visited
        && (def.state == SettingState::Link || def.state == SettingState::Visited);
}

namespace {

// The hint's contrast part: a plain line (to measure its width), the label's rich text and the
// tool tip.
struct ContrastHint
{
    QString plain;
    QString text;
    QString tip;
};

ContrastHint contrastHint(const StateContrast &contrast)
{
    // Without a measured ratio the hint shows only the red No CSS colour text.
    if (!contrast.measured) {
        return { QStringLiteral("No CSS colour"),
            QStringLiteral("<b style=\"color:#B42318\">No CSS colour</b>"),
            QStringLiteral("A colour of this state or the page is no CSS colour; browsers "
                           "ignore it") };
    }
    // A ratio below MinimumContrast is marked low, any other one pass.
    const bool low = contrast.ratio < MinimumContrast;
    const QString ratio = contrastText(contrast.ratio);
    const QString plain = QStringLiteral("Contrast ") + ratio
        + (low ? QStringLiteral(" low") : QStringLiteral(" pass"));
    const QString text = QStringLiteral("Contrast <b>") + ratio
        + (low ? QStringLiteral("</b> <b style=\"color:#B42318\">low</b>")
               : QStringLiteral("</b> <b style=\"color:#1A7F37\">pass</b>"));
    const QString tip = plain + QStringLiteral(" (text against ")
        + (contrast.backgroundIsPage ? QStringLiteral("the page background")
                                     : QStringLiteral("the face"))
        + QStringLiteral("; 4.5 is the least for reading, 7 the enhanced level)");
    return { plain, text, tip };
}

} // namespace

void StatePanel::showHint()
{
    const ProjectSettings &settings = m_controls->document()->settings();
    const StateContrast contrast = stateContrast(settings, m_look.state);
    const ContrastHint hint = contrastHint(contrast);
    const QString &plain = hint.plain;
    QString text = hint.text;
    QString tip = hint.tip;
    if (m_look.state == SettingState::Visited) {
        // The transparency note goes into the tool tip only, not into the label.
        const QStringList opacity = ignoredVisitedTransparency(settings);
        if (!opacity.isEmpty()) {
            tip += QStringLiteral("\nBrowsers take a visited link's transparency from the link "
                                  "state; they ignore the transparency of: ")
                + opacity.join(QStringLiteral(", "));
        }
        const QStringList ignored = ignoredVisitedSettings(settings, m_userMode);
        if (!ignored.isEmpty()) {
            const QString list
                = QStringLiteral(" \u00B7 Ignored: ") + ignored.join(QStringLiteral(", "));
            tip += QStringLiteral("\nBrowsers apply only colours to visited links; they ignore: ")
                + ignored.join(QStringLiteral(", "));
            // One line in Advanced mode: the count where the list does not fit.
            const bool fits = m_userMode != 1
                || QFontMetrics(m_hint->font()).horizontalAdvance(plain + list) <= m_hint->width();
            // The list is HTML-escaped because the label shows rich text.
            text += fits ? list.toHtmlEscaped()
                         : QStringLiteral(" \u00B7 Ignored: %1 settings").arg(ignored.size());
        }
    }
    if (m_phoneHint)
        m_phoneHint->setVisible(menuOverflowsPhone(settings, m_controls->document()->buttons()));
    // Text and tool tip are set only when they differ from what the label already holds.
    if (m_hint->text() != text)
        m_hint->setText(text);
    // announceChange receives the label's text with its markup removed.
    announceChange(m_hint, QTextDocumentFragment::fromHtml(text).toPlainText());
    if (m_hint->toolTip() != tip)
        m_hint->setToolTip(tip);
}

void StatePanel::rbDrawBorderClick(int choice)
{
    const SettingId id = m_ids.drawBorders;
    // push keeps the radio group that was just clicked from being read back.
    m_controls->push(id, [&] { m_controls->document()->setInteger(id, choice); });
}

void StatePanel::settingShown(SettingId id)
{
    // The hint is refreshed first; then the border panels or the padding follow the setting that
    // changed.
    if (affectsHint(id))
        showHint();
    if (id == m_ids.drawBorders)
        showBorderPanels();
    else if (id == m_ids.alignment)
        showPadding();
}

void StatePanel::showBorderPanels()
{
    // Choice 0 shows the collective panel; 1 shows the separate one in Advanced mode and the
    // collective one in Simple mode; 2 shows neither.
    const int choice = m_controls->document()->settings().integer(m_ids.drawBorders);
    // The separate panel covers the collective one, which is hidden under it.
    m_separate->setVisible(m_userMode == 1 && choice == 1);
    // isHidden reads the flag just set, whereas isVisible would also depend on whether the parent
    // is shown.
    m_collective->setVisible(choice != 2 && m_separate->isHidden());
}

// Centred captions need no padding.
void StatePanel::showPadding()
{
    const bool shown
        = m_userMode == 1 && m_controls->document()->settings().integer(m_ids.alignment) != 1;
    m_controls->control(m_ids.padding)->setVisible(shown);
    m_paddingLabel->setVisible(shown);
}

void StatePanel::applyUserMode(int mode)
{
    m_userMode = mode;
    const bool advanced = mode == 1;
    // The colour group is 106 px high in Advanced mode and 148 in Simple mode, where it also takes
    // in the image controls.
    m_fontColourGroup->resize(LeftWidth, advanced ? AdvancedGroupHeight : SimpleGroupHeight);
    m_drawBorders->setVisible(advanced);
    if (m_textShift)
        m_textShift->setVisible(advanced);
    for (QWidget *widget : std::as_const(m_advancedOnly))
        widget->setVisible(advanced);
    // The mode is stored before these calls because each of them reads m_userMode.
    showBorderPanels();
    showPadding();
    placeHint();
    showHint();
}

} // namespace tessaly
