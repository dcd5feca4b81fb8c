/*
 * Builds the tab widget in which the button styles are edited: one tab per link state with colour,
 * font and border controls, and a tab for background images. makeControl creates each control from
 * its setting definition and sends its edits through push into the ProjectDocument. The document's
 * settingEdited comes back to readControl and settingShown, and the id marked by push keeps the
 * editing control from being rewritten. One shared panel and the copy button move onto whichever
 * state tab is current. User mode 1 (advanced) or 0 resizes groups, moves the image controls and
 * hides the advanced ones. The constructor must build the state panels before the panels and tab
 * that read m_states.
 */
#include "styletabs.h"

#include "colorcombobox.h"
#include "dialogservice.h"
#include "elidedlabel.h"
#include "numberbox.h"
#include "projectdocument.h"
#include "qorgroupbox.h"
#include "qorrbradiogroup.h"
#include "support/fontfamilies.h"
#include "support/paths.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace tessaly {

namespace {

// What sets the three state tabs apart beyond the settings table.
struct StateLook
{
    SettingState state;
    const char *tabCaption;
    const char *groupSuffix; // of GroupBoxFontColor
    const char *panelSuffix; // of BtnCol and BtnSep
    const char *paddingLabel;
    const char *imageName; // "Link" in BtnGetImageLink and " Link Image "
    const char *copyCaption;
    // Indices into Looks and m_states of the two other states that the copy button writes to. Each
    // entry lists every state except its own.
    std::array<int, 2> copyTargets;
    bool letterSpacingBoxHint;
    bool letterSpacingLabelHint;
    bool detailHints; // weight, alignment and the side widths
};

// The array order is the tab order: addTab is called for entries 0, 1, 2 in turn, and tab indices
// then serve directly as indices here and into m_states.
const std::array<StateLook, 3> Looks = { {
    { SettingState::Link, "Link", "", "", "Padding [em]:", "Link",
        "Copy Style and Width to Hover and Visited", { 1, 2 }, true, true, true },
    { SettingState::Hover, "Link Hover", "Ho", "ho", "Padding:", "Hover",
        "Copy Style and Width to Links and Visited", { 0, 2 }, false, true, false },
    { SettingState::Visited, "Link Visited", "Vi", "vi", "Padding:", "Visited",
        "Copy Style and Width to Links and Hover", { 0, 1 }, false, false, false },
} };

const QString LetterSpacingHint = QStringLiteral("Letter Spacing in [em]");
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

// Caption and number of columns of the radio group made for one item list.
struct RadioLook
{
    ItemList items;
    const char *caption;
    int columns;
};

const RadioLook RadioLooks[] = {
    { ItemList::DrawBorders, " Draw Borders ", 3 },
    { ItemList::DisplayMenu, " Display Menu ", 2 },
    { ItemList::ImageRepeat, " Appereance ", 2 },
    { ItemList::ImagePosition, " Position ", 2 },
};

// A linear search. An item list without an entry falls back to the first look, with the Draw
// Borders caption and three columns.
const RadioLook &radioLook(ItemList items)
{
    for (const RadioLook &look : RadioLooks) {
        if (look.items == items)
            return look;
    }
    return RadioLooks[0];
}

QString latin(const char *text) { return QString::fromLatin1(text); }

// Layout of a tab page, in pixels. The left column holds the state's colour group, the right
// one its border panels and the shared panel.
constexpr int LeftX = 5;
constexpr int LeftWidth = 337;
constexpr int BorderX = 346;
constexpr int BorderWidth = 266;
constexpr int SharedX = 616;
constexpr int SharedWidth = 121;
// The colour group is taller in simple mode to make room for the image controls that
// placeImageControls moves into it, placed between y 103 and 143.
constexpr int AdvancedGroupHeight = 106;
constexpr int SimpleGroupHeight = 148;
constexpr int RowHeight = 21;
// The colour group's rows start at y 17 and step by 24, so rows 0, 1, 2 sit at 17, 41, 65.
constexpr int FirstRow = 17;
constexpr int RowStep = 24;

// The draw-borders choice takes the top of the border column. The border panels start just below
// it, at BorderPanelTop.
constexpr QRect DrawBordersPlace(BorderX, 0, BorderWidth, 36);
constexpr int BorderPanelTop = 38;

// Rows of the font list: the family's name, then a sample sentence in that family.
class FontSampleDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int NameWidth = 150;
    // The dropped-down list is 480 px wide: a 150 px name column, then the sample.
    static constexpr int SampleListWidth = NameWidth + 330;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(
            option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString family = index.data(Qt::DisplayRole).toString();
        const QRect name = option.rect.adjusted(4, 0, 0, 0);
        // Adjusting the right edge by NameWidth minus the width leaves a rect exactly NameWidth
        // wide. The name is elided to 8 px less than that.
        painter->drawText(name.adjusted(0, 0, NameWidth - name.width(), 0),
            Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(family, Qt::ElideRight, NameWidth - 8));
        QFont sample(family);
        // The sample is 2 px larger than the view's font when that font has a pixel size. A font
        // given in points reports -1, so 13 px is used instead.
        sample.setPixelSize(option.font.pixelSize() > 0 ? option.font.pixelSize() + 2 : 13);
        painter->setFont(sample);
        // The sample area starts 4 px after the name column and stops 4 px before the right edge.
        const QRect text = option.rect.adjusted(NameWidth + 4, 0, -4, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(sample).elidedText(FontSample, Qt::ElideRight, text.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every row asks for the full list width, and a height of at least 20 px.
        return { SampleListWidth,
            std::max(QStyledItemDelegate::sizeHint(option, index).height(), 20) };
    }

private:
    const QString FontSample = QStringLiteral("The quick brown fox jumps over the lazy dog");
};

// The font family box: the installed families by their plain names, the names a stylesheet can
// use. Its dropped-down list is wide enough for the samples.
class FontNameBox final : public QComboBox
{
public:
    explicit FontNameBox(QWidget *parent)
        : QComboBox(parent)
    {
        // The box is editable so a family that is not installed can be typed, and NoInsert keeps
        // typed names out of the list.
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setItemDelegate(new FontSampleDelegate(this));
        listFamilies();
        // When fonts are installed or removed, the list is rebuilt. The box's signals are blocked
        // meanwhile and the shown text is put back, so the rebuild commits no edit.
        connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
            const QSignalBlocker blocker(this);
            const QString shown = currentText();
            listFamilies();
            setEditText(shown);
        });
    }

    void showPopup() override
    {
        // The list's own window; its width otherwise follows the longest family name.
        view()->window()->setMinimumWidth(FontSampleDelegate::SampleListWidth);
        QComboBox::showPopup();
    }

private:
    void listFamilies()
    {
        // Private families are dropped before plainFontFamilies turns the rest into the names a
        // stylesheet uses.
        QStringList families = QFontDatabase::families();
        families.removeIf(
            [](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
        clear();
        addItems(plainFontFamilies(families));
    }
};

} // namespace

// The widgets of one state tab that are needed after building. The pointers do not own anything;
// the widgets belong to their Qt parents.
struct StyleTabs::StatePanels
{
    int index = 0;
    const StateLook *look = nullptr;
    const StateSettingIds *ids = nullptr;
    QWidget *page = nullptr;
    TqorGroupBox *fontColourGroup = nullptr;
    TqorRBRadioGroup *drawBorders = nullptr;
    TqorGroupBox *collective = nullptr;
    TqorGroupBox *separate = nullptr;
    TqorGroupBox *textShift = nullptr;
    QLabel *paddingLabel = nullptr;
    QList<QWidget *> advancedOnly; // letter spacing, weight and alignment with their labels
    TqorGroupBox *imageGroup = nullptr;
    QPushButton *getImage = nullptr;
    // Set by attachStateMenus, so each state's context menus are connected only once.
    bool menusAttached = false;
};

StyleTabs::StyleTabs(ProjectDocument *document, DialogService *dialogs, QWidget *parent)
    : QTabWidget(parent)
    , m_document(document)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PCBottom"));
    buildMenus();
    for (int state = 0; state < 3; ++state)
        addTab(buildStateTab(state), latin(Looks[std::size_t(state)].tabCaption));
    // The menu-wide panels exist once, on the link tab's page.
    buildMenuWidePanels(widget(LinkTab));
    buildSharedPanel();
    buildImagesTab();

    // The controls are filled from the document before the first PCBottomChange, which reads the
    // page colour from the settings.
    readAllControls();
    ApplyIncrement();
    setCurrentIndex(LinkTab);
    // currentChanged is connected only below, so the first tab's set-up runs through this direct
    // call.
    PCBottomChange(LinkTab);

    connect(this, &QTabWidget::currentChanged, this, &StyleTabs::PCBottomChange);
    // Each edit the document reports comes back to settingEdited, including edits this widget
    // pushed.
    connect(document, &ProjectDocument::settingEdited, this, &StyleTabs::settingEdited);
    // A wholesale replacement of the settings refreshes every control.
    connect(document, &ProjectDocument::settingsReplaced, this, &StyleTabs::readAllControls);
    connect(document, &ProjectDocument::userModeChanged, this, &StyleTabs::applyUserMode);
}

StyleTabs::~StyleTabs() = default;

// ---------------------------------------------------------------------------------------------
// Building

QWidget *StyleTabs::makeControl(SettingId id, QWidget *parent)
{
    // Builds the widget for the setting's kind, connects its edits to the document and records it
    // in m_controls under id. A Mode setting gets no control and is not recorded.
    const SettingDef &def = settingDef(id);
    QWidget *widget = nullptr;
    switch (def.kind) {
    case SettingKind::EmNumber: {
        auto *box = new EmNumberBox(def, m_document->decimalSeparator(), parent);
        // Both the typed text and its value go to the document, so the text kept is the one the
        // user typed.
        connect(box, &EmNumberBox::edited, this, [this, id](const QString &text, double value) {
            push(id, [&] { m_document->setEmText(id, text, value); });
        });
        connect(box, &EmNumberBox::refused, this, &StyleTabs::statusMessage);
        // Boxes whose step follows the increment combo are collected for ApplyIncrement.
        if (def.stepSource == StepSource::Increment)
            m_incrementBoxes.append(box);
        widget = box;
        break;
    }
    case SettingKind::PxNumber: {
        auto *box = new PxNumberBox(def, parent);
        connect(box, &PxNumberBox::edited, this,
            [this, id](int value) { push(id, [&] { m_document->setInteger(id, value); }); });
        connect(box, &PxNumberBox::refused, this, &StyleTabs::statusMessage);
        widget = box;
        break;
    }
    case SettingKind::Choice: {
        auto *box = new QComboBox(parent);
        box->addItems(itemTexts(def.items));
        // activated fires only on a user's choice, not on the setCurrentIndex of readControl, so
        // reading the document back pushes nothing.
        connect(box, &QComboBox::activated, this,
            [this, id](int index) { push(id, [&] { m_document->setInteger(id, index); }); });
        widget = box;
        break;
    }
    case SettingKind::Radio: {
        const RadioLook &look = radioLook(def.items);
        auto *group = new TqorRBRadioGroup(latin(look.caption), parent);
        group->setItems(itemTexts(def.items));
        group->setColumns(look.columns);
        // Radio clicks go through radioClicked, which gives the draw-borders groups their own
        // path.
        connect(group, &TqorRBRadioGroup::OnClick, this,
            [this, id](int index) { radioClicked(id, index); });
        widget = group;
        break;
    }
    case SettingKind::Check: {
        auto *box = new QCheckBox(parent);
        // clicked, unlike toggled, is not emitted by setChecked, so readControl does not echo a
        // value back to the document.
        connect(box, &QCheckBox::clicked, this,
            [this, id](bool checked) { checkClicked(id, checked); });
        widget = box;
        break;
    }
    case SettingKind::Colour: {
        TQORColorComboBox *box = nullptr;
        if (def.colourBoxKind == ColourBoxKind::Css) {
            box = new TQORColorComboBoxCSS(m_dialogs, parent);
            box->setShowText(true);
        } else {
            box = new TQORColorComboBoxEX(m_dialogs, parent);
        }
        // The three collective border colour boxes get a 55 px colour rectangle, all the others 50
        // px.
        const bool collective = id == SettingId::BorderColorColl
            || id == SettingId::BorderColorCollho || id == SettingId::BorderColorCollvi;
        box->setRectWidth(collective ? 55 : 50);
        connect(box, &TQORColorComboBox::OnChange, this,
            [this, id, box] { push(id, [&] { m_document->setColour(id, box->state()); }); });
        // Both a mouse press and a context-menu request record the box as m_colourTarget, the box
        // the colour menu actions act on.
        connect(
            box, &TQORColorComboBox::OnMouseDown, this, [this, box] { recordColourTarget(box); });
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &position) {
                recordColourTarget(box);
                // The menu is chosen by whether the box's current state is of the CSS kind.
                colourMenu(box->state().kind() == ColourBoxKind::Css)
                    ->popup(box->mapToGlobal(position));
            });
        widget = box;
        break;
    }
    case SettingKind::FontName: {
        auto *box = new FontNameBox(parent);
        // Pushes only when the family differs from the stored text, so picking the same family
        // again or leaving the field unchanged makes no edit.
        auto commit = [this, id, box] {
            // A name typed as Qt lists it, with its foundry, goes in as the plain family.
            const QString family = plainFontFamily(box->currentText());
            if (family != box->currentText())
                box->setEditText(family);
            if (family != m_document->settings().text(id))
                push(id, [&] { m_document->setText(id, family); });
        };
        // A choice from the list and the end of typing both commit.
        connect(box, &QComboBox::activated, this, commit);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, commit);
        widget = box;
        break;
    }
    case SettingKind::Image:
        // Image settings get a label for display only; showImagePath fills it.
        widget = new ElidedLabel(parent);
        break;
    case SettingKind::Mode:
        return nullptr;
    }
    // The object name comes from the setting's definition, as does every control's.
    widget->setObjectName(latin(def.name));
    m_controls.insert(id, widget);
    return widget;
}

QLabel *StyleTabs::makeLabel(
    const QString &text, const QString &name, QWidget *parent, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

void StyleTabs::place(SettingId id, const QRect &geometry) { control(id)->setGeometry(geometry); }

QWidget *StyleTabs::buildStateTab(int state)
{
    const StateLook &look = Looks[std::size_t(state)];
    // The state's panels are created before its controls because each builder writes its widgets
    // into them.
    m_states[std::size_t(state)] = std::make_unique<StatePanels>();
    StatePanels *panels = m_states[std::size_t(state)].get();
    panels->index = state;
    panels->look = &look;
    panels->ids = &stateSettings(look.state);
    panels->page = new QWidget;
    // The page is named TabSheet plus the state's image name, for example TabSheetHover.
    panels->page->setObjectName(QStringLiteral("TabSheet") + latin(look.imageName));

    buildFontColourGroup(*panels);
    buildBorderPanels(*panels);

    if (panels->ids->hasTextShift) {
        panels->textShift = new TqorGroupBox(QStringLiteral(" Text Shift "), panels->page);
        panels->textShift->setObjectName(QStringLiteral("gbShift"));
        // Same place and size as the display-menu group on the link tab.
        panels->textShift->setGeometry(LeftX, AdvancedGroupHeight + 2, LeftWidth, 38);
        auto *shift = qobject_cast<QCheckBox *>(
            makeControl(SettingId::rbShiftTextDownHo, panels->textShift));
        shift->setText(QStringLiteral("Use Text Shift"));
        shift->move(10, 14);
        shift->adjustSize();
    }
    return panels->page;
}

void StyleTabs::buildFontColourGroup(StatePanels &panels)
{
    const StateLook &look = *panels.look;
    const StateSettingIds &ids = *panels.ids;
    // The suffix is empty for the link state and Ho or Vi for the others, so object names read,
    // for example, GroupBoxFontColorHo.
    const QString suffix = latin(look.groupSuffix);
    auto *group
        = new TqorGroupBox(QStringLiteral(" Button,  Font, Colors and Position "), panels.page);
    group->setObjectName(QStringLiteral("GroupBoxFontColor") + suffix);
    group->setGeometry(LeftX, 0, LeftWidth, AdvancedGroupHeight);
    panels.fontColourGroup = group;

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
        { ids.fontColour, QStringLiteral("Font Color:"), QStringLiteral("LabelFontColor") + suffix,
            0, 0 },
        { ids.faceColour, QStringLiteral("Face Color:"), QStringLiteral("LabelFaceColor") + suffix,
            1, 0 },
        { ids.letterSpacing, QStringLiteral("LS [em]:"),
            QStringLiteral("LabelLetterSpacing") + suffix, 0, 1 },
        { ids.fontWeight, QStringLiteral("Weight:"), QStringLiteral("LabelWeight") + suffix, 1, 1 },
        { ids.alignment, QStringLiteral("Alignment:"), QStringLiteral("LabelAlignment") + suffix, 0,
            2 },
        { ids.padding, latin(look.paddingLabel), QStringLiteral("LabelPadding") + suffix, 1, 2 },
    };
    for (const Cell &cell : cells) {
        // Example: padding sits in column 1, row 2, so it gets top 65, a label at x 166 that is 78
        // wide, and a box at x 246 that is 84 wide, since padding is not a colour.
        const int top = FirstRow + cell.row * RowStep;
        const int labelX = cell.column == 0 ? 8 : 166;
        const int labelWidth = cell.column == 0 ? 64 : 78;
        QLabel *label = makeLabel(
            cell.label, cell.labelName, group, QRect(labelX, top, labelWidth, RowHeight));
        QWidget *box = makeControl(cell.id, group);
        box->setGeometry(labelX + labelWidth + 2, top,
            settingDef(cell.id).kind == SettingKind::Colour ? 80 : 84, RowHeight);
        // The padding label is kept for showPaddingBoxes. A mouse press on the box records its
        // state as the source for the padding menu.
        if (cell.id == ids.padding) {
            panels.paddingLabel = label;
            const int state = panels.index;
            connect(qobject_cast<EmNumberBox *>(box), &EmNumberBox::OnMouseDown, this,
                [this, state] { m_paddingMenuState = state; });
        }
        // These three controls and their labels are shown only in advanced mode.
        if (cell.id == ids.letterSpacing || cell.id == ids.fontWeight || cell.id == ids.alignment)
            panels.advancedOnly << label << box;
        if (cell.id == ids.letterSpacing) {
            if (look.letterSpacingBoxHint)
                box->setToolTip(LetterSpacingHint);
            if (look.letterSpacingLabelHint)
                label->setToolTip(LetterSpacingHint);
        }
        if (look.detailHints && cell.id == ids.fontWeight)
            box->setToolTip(QStringLiteral("Font weight"));
        if (look.detailHints && cell.id == ids.alignment)
            box->setToolTip(QStringLiteral("Button caption alignment"));
    }
}

void StyleTabs::buildBorderPanels(StatePanels &panels)
{
    const StateLook &look = *panels.look;
    const StateSettingIds &ids = *panels.ids;
    const QString suffix = latin(look.panelSuffix);

    // The draw-borders choice is a radio group, which makeControl builds for this setting kind.
    panels.drawBorders
        = qobject_cast<TqorRBRadioGroup *>(makeControl(ids.drawBorders, panels.page));
    panels.drawBorders->setGeometry(DrawBordersPlace);

    auto makePanel = [&](const QString &name, int height) {
        auto *panel = new TqorGroupBox(QStringLiteral(" Button Borders "), panels.page);
        panel->setObjectName(name + suffix);
        panel->setGeometry(BorderX, BorderPanelTop, BorderWidth, height);
        return panel;
    };
    // Column headers over the colour, style and width boxes.
    constexpr int ColourX = 52, StyleX = 128, WidthX = 204;
    auto addHeaders = [&](TqorGroupBox *panel, const QString &prefix) {
        makeLabel(QStringLiteral("Color:"), prefix + QStringLiteral("ColorHeader") + suffix, panel,
            QRect(ColourX, 14, 70, 13));
        makeLabel(QStringLiteral("Style:"), prefix + QStringLiteral("StyleHeader") + suffix, panel,
            QRect(StyleX, 14, 70, 13));
        makeLabel(QStringLiteral("Width:"), prefix + QStringLiteral("WidthHeader") + suffix, panel,
            QRect(WidthX, 14, 54, 13));
    };
    auto addRow
        = [&](TqorGroupBox *panel, int top, SettingId colour, SettingId style, SettingId width) {
              makeControl(colour, panel)->setGeometry(ColourX, top, 72, RowHeight);
              makeControl(style, panel)->setGeometry(StyleX, top, 72, RowHeight);
              makeControl(width, panel)->setGeometry(WidthX, top, 54, RowHeight);
          };

    // Both panels share one top edge. The collective panel holds one row, the separate panel four
    // sides plus room for the copy button.
    panels.collective = makePanel(QStringLiteral("BtnCol"), 56);
    addHeaders(panels.collective, QStringLiteral("Col"));
    addRow(panels.collective, 29, ids.collectiveColour, ids.collectiveStyle, ids.collectiveWidth);

    panels.separate = makePanel(QStringLiteral("BtnSep"), 146);
    addHeaders(panels.separate, QStringLiteral("Sep"));
    // Rows top, left, right, bottom; the ids list the sides top, right, bottom, left.
    struct Side
    {
        const char *caption;
        int index;
    };
    // Rows are listed top, left, right, bottom. Example: row 1 (Left) takes index 3 of the side
    // arrays.
    const Side sides[] = { { "Top", 0 }, { "Left", 3 }, { "Right", 1 }, { "Bottom", 2 } };
    for (int row = 0; row < 4; ++row) {
        const Side &side = sides[row];
        const std::size_t i = std::size_t(side.index);
        // The side rows sit at y 28, 50, 72 and 94. PCBottomChange puts the copy button below
        // them, at 118.
        const int top = 28 + row * 22;
        makeLabel(latin(side.caption), QStringLiteral("LabelSide") + latin(side.caption) + suffix,
            panels.separate, QRect(8, top, 42, RowHeight));
        addRow(panels.separate, top, ids.sideColours[i], ids.sideStyles[i], ids.sideWidths[i]);
        if (look.detailHints)
            control(ids.sideWidths[i])->setToolTip(QStringLiteral("Border width in px"));
    }
    // Where both panels are visible, the separate one is drawn over the collective one.
    panels.separate->raise();
}

void StyleTabs::buildMenuWidePanels(QWidget *page)
{
    // This group is later moved by applyUserMode, between its advanced place and the draw-borders
    // place.
    m_displayMenu = qobject_cast<TqorRBRadioGroup *>(makeControl(SettingId::rgDisplayMenu, page));
    m_displayMenu->setGeometry(LeftX, AdvancedGroupHeight + 2, LeftWidth, 38);

    m_fontGroup = new TqorGroupBox(QStringLiteral(" Font "), page);
    m_fontGroup->setObjectName(QStringLiteral("GroupBoxFont"));
    m_fontGroup->setGeometry(LeftX, 150, LeftWidth, 46);
    makeLabel(QStringLiteral("Font:"), QStringLiteral("LabelFont"), m_fontGroup,
        QRect(8, 17, 30, RowHeight));
    QWidget *font = makeControl(SettingId::ButtonFont, m_fontGroup);
    font->setGeometry(40, 17, 172, RowHeight);
    m_fontSizeLabel = makeLabel(QStringLiteral("Size [em]:"), QStringLiteral("LabelFontSize"),
        m_fontGroup, QRect(220, 17, 56, RowHeight));
    QWidget *size = makeControl(SettingId::ButtonFontSize, m_fontGroup);
    size->setGeometry(276, 17, 54, RowHeight);
    size->setToolTip(QStringLiteral("Font size in [em]"));

    auto *margin = new TqorGroupBox(QStringLiteral(" Margin "), page);
    margin->setObjectName(QStringLiteral("GroupBoxMargin"));
    // Placed at y 186, just below the separate panel, which ends at 184.
    margin->setGeometry(BorderX, 186, BorderWidth, 36);
    makeLabel(QStringLiteral("Button Bottom:"), QStringLiteral("LabelMenuMargin"), margin,
        QRect(8, 13, 86, RowHeight));
    QWidget *space = makeControl(SettingId::MenuMargin, margin);
    space->setGeometry(96, 13, 64, RowHeight);
    space->setToolTip(QStringLiteral("Space between the buttons"));
    makeLabel(QStringLiteral("px"), QStringLiteral("LabelMenuMarginUnit"), margin,
        QRect(164, 13, 20, RowHeight));
}

void StyleTabs::buildSharedPanel()
{
    // The shared panel starts without a parent; PCBottomChange moves it onto each state page in
    // turn.
    m_panel1 = new QFrame;
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameShape(QFrame::StyledPanel);
    m_panel1->setFrameShadow(QFrame::Raised);
    m_panel1->setGeometry(SharedX, 0, SharedWidth, 140);

    auto *sizeLabel = makeLabel(QStringLiteral("Button Width Height [em]:"),
        QStringLiteral("LabelButtonSize"), m_panel1, QRect(4, 3, 113, 28));
    sizeLabel->setWordWrap(true);
    for (SettingId id : { SettingId::iButtonWidth, SettingId::iButtonHeight }) {
        auto *box = qobject_cast<EmNumberBox *>(makeControl(id, m_panel1));
        // The width and height boxes clamp their value when they lose focus.
        box->setClampOnFocusOut(true);
    }
    place(SettingId::iButtonWidth, QRect(4, 32, 55, RowHeight));
    place(SettingId::iButtonHeight, QRect(62, 32, 55, RowHeight));

    // Labels above their boxes: the panel is narrow.
    makeLabel(QStringLiteral("Increment:"), QStringLiteral("LabelIncrement"), m_panel1,
        QRect(4, 58, 110, 14));
    // The increment index is not a project setting: it is read and set through incrementIndex and
    // setIncrementIndex.
    m_increment = new QComboBox(m_panel1);
    m_increment->setObjectName(QStringLiteral("cbIncrement"));
    m_increment->addItems(incrementItems(m_document->decimalSeparator()));
    m_increment->setGeometry(4, 73, 60, RowHeight);
    connect(m_increment, &QComboBox::activated, this, &StyleTabs::ApplyIncrement);

    makeLabel(QStringLiteral("bg Color:"), QStringLiteral("LabelBGColor"), m_panel1,
        QRect(4, 99, 110, 14));
    // A single page-colour control serves all three tabs, inside the shared panel.
    makeControl(SettingId::BGColor, m_panel1)->setGeometry(4, 114, 76, RowHeight);
}

void StyleTabs::buildImagesTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetImages"));
    addTab(page, QStringLiteral("Background Images"));
    for (const auto &panels : m_states) {
        const StateSettingIds &ids = *panels->ids;
        const QString name = latin(panels->look->imageName);
        auto *group = new TqorGroupBox(QLatin1Char(' ') + name + QStringLiteral(" Image "), page);
        group->setObjectName(QStringLiteral("GroupBoxImage") + name);
        // The three image groups stand side by side, 245 px apart, at x 5, 250 and 495.
        group->setGeometry(LeftX + panels->index * 245, 0, 241, 221);
        panels->imageGroup = group;

        panels->getImage = new QPushButton(QStringLiteral("Get Image"), group);
        panels->getImage->setObjectName(QStringLiteral("BtnGetImage") + name);
        const int state = panels->index;
        connect(panels->getImage, &QPushButton::clicked, this,
            [this, state] { BtnGetImageClick(state); });

        auto *use = qobject_cast<QCheckBox *>(makeControl(ids.useImage, group));
        use->setText(QStringLiteral("Use Image"));
        use->adjustSize();
        makeControl(ids.image, group);
        // The button, the check box and the path label start in the image group. applyUserMode
        // moves them into the colour group in simple mode.
        placeImageControls(state, false);

        makeControl(ids.imageRepeat, group)->setGeometry(6, 60, 229, 58);
        makeControl(ids.imagePosition, group)->setGeometry(6, 122, 229, 72);
        auto *inFolder = qobject_cast<QCheckBox *>(makeControl(ids.imageInIndexFolder, group));
        inFolder->setText(QStringLiteral("Image in Index Folder"));
        inFolder->move(8, 198);
        inFolder->adjustSize();
    }
}

void StyleTabs::buildMenus()
{
    m_pmAlignment = new QMenu(this);
    m_pmAlignment->setObjectName(QStringLiteral("pmAlignment"));
    const char *alignments[] = { "Left to Link, Hover and Visited",
        "Center to Link, Hover and Visited", "Right to Link, Hover and Visisted" };
    // Action i sets all three states' alignment to choice i through Alignment2All.
    for (int i = 0; i < 3; ++i) {
        QAction *action = m_pmAlignment->addAction(latin(alignments[i]));
        connect(action, &QAction::triggered, this, [this, i] { Alignment2All(i); });
    }

    m_pmPadding = new QMenu(this);
    m_pmPadding->setObjectName(QStringLiteral("pmPadding"));
    connect(m_pmPadding->addAction(QStringLiteral("Add Value to Link, Hover and Visited")),
        &QAction::triggered, this, &StyleTabs::Padding2All);

    // The two colour menus carry the same three actions, told apart by the css suffix on the
    // action names, and are connected by position.
    auto makeColourMenu = [this](const QString &name, const QString &suffix) {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        const std::pair<const char *, const char *> items[] = {
            { "Act_Copy2Clipboard", "Copy to Clipboard" },
            { "Act_PastefromClipboard", "Paste from Clipboard" },
            { "Act_CustumColor", "Custum Color" },
        };
        for (const auto &[actionName, caption] : items) {
            QAction *action = menu->addAction(latin(caption));
            action->setObjectName(latin(actionName) + suffix);
        }
        connect(menu->actions().at(0), &QAction::triggered, this, &StyleTabs::CopytoClipboard);
        connect(menu->actions().at(1), &QAction::triggered, this, &StyleTabs::PastefromClipboard);
        connect(menu->actions().at(2), &QAction::triggered, this, &StyleTabs::CustomColor);
        return menu;
    };
    m_popupMenuCopy = makeColourMenu(QStringLiteral("PopupMenuCopy"), QString());
    m_popupMenuCopyCss = makeColourMenu(QStringLiteral("PopupMenuCopyCSS"), QStringLiteral("css"));

    // The copy button starts without a parent; PCBottomChange gives it the current state's
    // separate panel.
    m_copyButton = new QPushButton;
    m_copyButton->setObjectName(QStringLiteral("BtnCopyStylesWidths"));
    connect(m_copyButton, &QPushButton::clicked, this, &StyleTabs::BtnCopyStylesWidthsClick);
}

// ---------------------------------------------------------------------------------------------
// Controls and the document

void StyleTabs::push(SettingId id, const std::function<void()> &change)
{
    // Marks id as the setting being pushed while change runs, so a settingEdited for it arriving
    // during the call skips readControl. This relies on the document emitting settingEdited
    // synchronously, as a direct connection delivers it.
    m_pushing = id;
    change();
    m_pushing.reset();
}

void StyleTabs::settingEdited(SettingId id)
{
    // settingShown still runs for a pushed id, so panels that depend on the value update.
    if (m_pushing != id)
        readControl(id);
    settingShown(id);
}

void StyleTabs::radioClicked(SettingId id, int index)
{
    // Draw-borders ids go to rbDrawBorderClick, other radio settings straight to the document;
    // both end in push.
    for (const auto &panels : m_states) {
        if (id == panels->ids->drawBorders)
            return rbDrawBorderClick(panels->index, index);
    }
    push(id, [&] { m_document->setInteger(id, index); });
}

void StyleTabs::checkClicked(SettingId id, bool checked)
{
    // Use-image ids go to cbImageClick, which may suspend the document's updates first.
    for (const auto &panels : m_states) {
        if (id == panels->ids->useImage)
            return cbImageClick(panels->index, checked);
    }
    push(id, [&] { m_document->setChecked(id, checked); });
}

void StyleTabs::readAllControls()
{
    // Every recorded control is refreshed, then whatever depends on its value.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        readControl(it.key());
        settingShown(it.key());
    }
}

void StyleTabs::readControl(SettingId id)
{
    QWidget *widget = control(id);
    // Ids without a recorded control, such as Mode settings, are skipped.
    if (!widget)
        return;
    const ProjectSettings &settings = m_document->settings();
    const SettingDef &def = settingDef(id);
    switch (def.kind) {
    case SettingKind::EmNumber:
        qobject_cast<EmNumberBox *>(widget)->showNumber(settings.em(id));
        break;
    case SettingKind::PxNumber:
        qobject_cast<PxNumberBox *>(widget)->showNumber(settings.integer(id));
        break;
    case SettingKind::Choice:
        qobject_cast<QComboBox *>(widget)->setCurrentIndex(settings.integer(id));
        break;
    case SettingKind::Radio:
        qobject_cast<TqorRBRadioGroup *>(widget)->setItemIndex(settings.integer(id));
        break;
    case SettingKind::Check:
        qobject_cast<QCheckBox *>(widget)->setChecked(settings.isChecked(id));
        break;
    case SettingKind::Colour:
        qobject_cast<TQORColorComboBox *>(widget)->setState(settings.colour(id));
        break;
    case SettingKind::FontName: {
        auto *box = qobject_cast<QComboBox *>(widget);
        // Signals are blocked while the text is set. findText gives -1 for a family not in the
        // list, which clears the selection, but the edit text still shows the stored name.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(box->findText(settings.text(id)));
        box->setEditText(settings.text(id));
        break;
    }
    // The image label is filled by showImagePath through settingShown, not here.
    case SettingKind::Image:
    case SettingKind::Mode:
        break;
    }
}

// What follows from a setting's value beyond its own control.
void StyleTabs::settingShown(SettingId id)
{
    // Each state's ids are compared. An alignment change updates every state's padding, because
    // showPaddingBoxes walks all of them.
    for (const auto &panels : m_states) {
        if (id == panels->ids->drawBorders)
            showBorderPanels(panels->index);
        else if (id == panels->ids->alignment)
            showPaddingBoxes();
        else if (id == panels->ids->image)
            showImagePath(panels->index);
    }
}

// ---------------------------------------------------------------------------------------------
// Border panels, copying and the two menus

void StyleTabs::rbDrawBorderClick(int state, int choice)
{
    // Only the value is stored here; the panels follow through settingEdited, settingShown and
    // showBorderPanels.
    const SettingId id = m_states[std::size_t(state)]->ids->drawBorders;
    push(id, [&] { m_document->setInteger(id, choice); });
}

void StyleTabs::showBorderPanels(int state)
{
    const StatePanels &panels = *m_states[std::size_t(state)];
    // Choice 2 hides the collective panel. The separate panel appears only in mode 1 with choice
    // 1. Example: choice 1 in mode 0 shows only the collective panel.
    const int choice = m_document->settings().integer(panels.ids->drawBorders);
    panels.collective->setVisible(choice != 2);
    panels.separate->setVisible(m_userMode == 1 && choice == 1);
}

void StyleTabs::showPaddingBoxes()
{
    for (const auto &panels : m_states) {
        // Padding is visible only in mode 1, and only for states whose alignment is not 1.
        const bool shown
            = m_userMode == 1 && m_document->settings().integer(panels->ids->alignment) != 1;
        control(panels->ids->padding)->setVisible(shown);
        panels->paddingLabel->setVisible(shown);
    }
}

void StyleTabs::PCBottomChange(int index)
{
    // The images tab and any index outside the state tabs leave the shared widgets where they are.
    if (index < LinkTab || index > VisitedTab)
        return;
    StatePanels &panels = *m_states[std::size_t(index)];
    // Moving the shared panel must not change the page colour it holds.
    const ColourBox pageColour = m_document->settings().colour(SettingId::BGColor);
    m_panel1->setParent(panels.page);
    m_panel1->move(SharedX, 0);
    // setParent hides a widget, so the panel is shown again after each move.
    m_panel1->show();
    qobject_cast<TQORColorComboBox *>(control(SettingId::BGColor))->setState(pageColour);

    attachStateMenus(index);
    // The copy button goes to the separate panel of the current state, with that state's caption.
    m_copyButton->setParent(panels.separate);
    m_copyButton->setGeometry(6, 118, BorderWidth - 12, 22);
    m_copyButton->setText(latin(panels.look->copyCaption));
    m_copyButton->show();
}

void StyleTabs::attachStateMenus(int state)
{
    StatePanels &panels = *m_states[std::size_t(state)];
    // Menus are connected the first time a state's tab is shown, and never again for that state.
    if (panels.menusAttached)
        return;
    panels.menusAttached = true;
    QWidget *alignment = control(panels.ids->alignment);
    alignment->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(alignment, &QWidget::customContextMenuRequested, this,
        [this, alignment](
            const QPoint &position) { m_pmAlignment->popup(alignment->mapToGlobal(position)); });
    QWidget *padding = control(panels.ids->padding);
    padding->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(padding, &QWidget::customContextMenuRequested, this,
        [this, padding, state](const QPoint &position) {
            // Opened from the keyboard too, the menu acts on the box it was opened on.
            m_paddingMenuState = state;
            m_pmPadding->popup(padding->mapToGlobal(position));
        });
}

void StyleTabs::BtnCopyStylesWidthsClick()
{
    // The source is clamped to the state tabs, since the button lives only on them.
    const int source = std::clamp(currentIndex(), int(LinkTab), int(VisitedTab));
    const StateSettingIds &from = *m_states[std::size_t(source)]->ids;
    QList<SettingId> changed;
    // The ids are listed first, because editSettings takes the changed ids along with the change.
    // Each click names 16: styles and widths of four sides in two states.
    for (int target : Looks[std::size_t(source)].copyTargets) {
        const StateSettingIds &to = *m_states[std::size_t(target)]->ids;
        for (std::size_t side = 0; side < 4; ++side)
            changed << to.sideStyles[side] << to.sideWidths[side];
    }
    m_document->editSettings(changed, [&](ProjectSettings &settings) {
        for (int target : Looks[std::size_t(source)].copyTargets) {
            const StateSettingIds &to = *m_states[std::size_t(target)]->ids;
            for (std::size_t side = 0; side < 4; ++side) {
                // Only styles and widths are copied, side by side, not the colours.
                settings.setInteger(to.sideStyles[side], settings.integer(from.sideStyles[side]));
                settings.setInteger(to.sideWidths[side], settings.integer(from.sideWidths[side]));
            }
        }
    });
}

void StyleTabs::Alignment2All(int alignment)
{
    QList<SettingId> ids;
    for (const auto &panels : m_states)
        ids << panels->ids->alignment;
    // One editSettings call sets all three alignments.
    m_document->editSettings(ids, [&](ProjectSettings &settings) {
        for (SettingId id : ids)
            settings.setInteger(id, alignment);
    });
}

void StyleTabs::Padding2All()
{
    // The source state comes from m_paddingMenuState, which is set by a mouse press on a padding
    // box or by opening the menu.
    const SettingId sourceId = m_states[std::size_t(m_paddingMenuState)]->ids->padding;
    const double value = m_document->settings().em(sourceId).value;
    // A copy of the settings is used to build each changed box's text with the document's decimal
    // separator; the text and value are then applied in one edit.
    ProjectSettings settings = m_document->settings();
    QList<SettingId> changed;
    for (const auto &panels : m_states) {
        const SettingId id = panels->ids->padding;
        // A box refreshes only when its number changes.
        if (settings.em(id).value == value)
            continue;
        settings.setEmNumber(id, value, m_document->decimalSeparator());
        changed << id;
    }
    // Example: padding 0.5, 0.5 and 0.3 with link as the source changes only visited. When all
    // three already match, there is no edit at all.
    if (changed.isEmpty())
        return;
    m_document->editSettings(changed, [&](ProjectSettings &target) {
        for (SettingId id : changed)
            target.setEmText(id, settings.em(id).text, settings.em(id).value);
    });
}

// ---------------------------------------------------------------------------------------------
// Colour box menus

void StyleTabs::recordColourTarget(TQORColorComboBox *box) { m_colourTarget = box; }

void StyleTabs::CopytoClipboard()
{
    // Copying reads the box and changes no setting.
    if (m_colourTarget)
        m_colourTarget->CopyHTMLcolorToClipboard();
}

void StyleTabs::PastefromClipboard()
{
    if (!m_colourTarget)
        return;
    TQORColorComboBox *box = m_colourTarget;
    box->PasteHTMLcolorFromClipboard();
    // The setting id is found by reverse lookup of the box in m_controls.
    const SettingId id = m_controls.key(box);
    // The edit is pushed after the paste, so settingEdited does not rewrite the box it came from.
    push(id, [&] { m_document->setColour(id, box->state()); });
}

void StyleTabs::CustomColor()
{
    if (!m_colourTarget)
        return;
    TQORColorComboBox *box = m_colourTarget;
    box->ChooseCustomColor();
    const SettingId id = m_controls.key(box);
    push(id, [&] { m_document->setColour(id, box->state()); });
}

// ---------------------------------------------------------------------------------------------
// Increment and modes

int StyleTabs::incrementIndex() const { return m_increment->currentIndex(); }

void StyleTabs::setIncrementIndex(int index)
{
    // Example: a stored index of 9 with five entries becomes 4, and a negative one becomes 0. The
    // new step is applied at once.
    m_increment->setCurrentIndex(std::clamp(index, 0, int(m_increment->count()) - 1));
    ApplyIncrement();
}

void StyleTabs::ApplyIncrement()
{
    // The step for the chosen entry goes to every box that follows the increment.
    const double step = incrementStep(m_increment->currentIndex());
    for (EmNumberBox *box : std::as_const(m_incrementBoxes))
        box->setSingleStep(step);
}

void StyleTabs::applyUserMode(int mode)
{
    // Values other than 0 and 1 leave the widget as it is.
    if (mode != 0 && mode != 1)
        return;
    m_userMode = mode;
    const bool advanced = mode == 1;
    for (const auto &panels : m_states) {
        panels->fontColourGroup->resize(
            LeftWidth, advanced ? AdvancedGroupHeight : SimpleGroupHeight);
        // Simple mode moves the image controls into the colour group, because the images tab is
        // hidden then.
        placeImageControls(panels->index, !advanced);
        panels->drawBorders->setVisible(advanced);
        if (panels->textShift)
            panels->textShift->setVisible(advanced);
        for (QWidget *widget : std::as_const(panels->advancedOnly))
            widget->setVisible(advanced);
        showBorderPanels(panels->index);
    }
    // In advanced mode the display-menu group sits below the link tab's colour group. In simple
    // mode it takes the draw-borders group's place, which is hidden.
    if (advanced)
        m_displayMenu->setGeometry(
            LeftX, m_states[0]->fontColourGroup->height() + 2, LeftWidth, 38);
    else
        m_displayMenu->setGeometry(m_states[0]->drawBorders->geometry());
    m_fontSizeLabel->setVisible(advanced);
    control(SettingId::ButtonFontSize)->setVisible(advanced);
    showPaddingBoxes();
    setTabVisible(ImagesTab, advanced);
}

// ---------------------------------------------------------------------------------------------
// Background images

void StyleTabs::placeImageControls(int state, bool inColourGroup)
{
    StatePanels &panels = *m_states[std::size_t(state)];
    QWidget *parent
        = inColourGroup ? static_cast<QWidget *>(panels.fontColourGroup) : panels.imageGroup;
    QWidget *use = control(panels.ids->useImage);
    QWidget *path = control(panels.ids->image);
    for (QWidget *widget : { static_cast<QWidget *>(panels.getImage), use, path }) {
        // Reparenting happens only when needed. The widgets are shown afterwards because setParent
        // hides them.
        if (widget->parentWidget() != parent)
            widget->setParent(parent);
    }
    if (inColourGroup) {
        panels.getImage->setGeometry(6, 103, 105, 22);
        use->move(119, 108);
        path->setGeometry(8, 129, 180, 14);
    } else {
        panels.getImage->setGeometry(8, 15, 105, 22);
        use->move(116, 18);
        path->setGeometry(8, 42, 180, 14);
    }
    for (QWidget *widget : { static_cast<QWidget *>(panels.getImage), use, path })
        widget->show();
}

void StyleTabs::showImagePath(int state)
{
    const SettingId id = m_states[std::size_t(state)]->ids->image;
    const QString &path = m_document->settings().text(id);
    auto *label = qobject_cast<QLabel *>(control(id));
    // A project stores only the name; an empty name read back is the bare image folder.
    label->setText(fileNamePart(path).isEmpty() ? NoFile : path);
    label->setToolTip(label->text());
}

// The trailing slash lets the folder and a file name be joined directly.
void StyleTabs::setImageFolder(const QString &folder) { m_imageFolder = WithTrailingSlash(folder); }

// States 0 to 2 map to lfnim1 to lfnim3, and likewise fiim1 to fiim3.
QString StyleTabs::rememberedFileKey(int state) { return QStringLiteral("lfnim%1").arg(state + 1); }

QString StyleTabs::rememberedFilterKey(int state)
{
    return QStringLiteral("fiim%1").arg(state + 1);
}

void StyleTabs::setRememberedImage(int state, const RememberedImage &image)
{
    // at() throws for a state outside 0 to 2.
    m_rememberedImages.at(std::size_t(state)) = image;
}

void StyleTabs::BtnGetImageClick(int state)
{
    const StateSettingIds &ids = *m_states[std::size_t(state)]->ids;
    RememberedImage &remembered = m_rememberedImages.at(std::size_t(state));
    FileDialogRequest request;
    request.title = QStringLiteral("Get Image");
    request.filters = QStringList(std::begin(ImageFilters), std::end(ImageFilters));
    // The dialog opens in the image folder with the file name and filter remembered for this
    // state.
    request.filterIndex = remembered.filterIndex;
    request.folder = m_imageFolder;
    request.fileName = remembered.fileName;
    request.imagePreview = true;
    const FileDialogResult result = m_dialogs->openFileName(request);
    if (!result.accepted())
        return;
    // Images are referred to by their name inside the image folder; nothing is copied there.
    const QString name = fileNamePart(result.path);
    setImageAndRefresh(
        ids.image, m_imageFolder + name, m_document->settings().isChecked(ids.useImage));
    // The name and filter are remembered only after a choice is accepted.
    remembered = { name, result.filterIndex };
}

void StyleTabs::cbImageClick(int state, bool checked)
{
    const StateSettingIds &ids = *m_states[std::size_t(state)]->ids;
    // Without an existing image the check only changes the record: no refresh, and the
    // project is not marked as changed.
    const bool refresh = QFileInfo(m_document->settings().text(ids.image)).isFile();
    // The suspension lasts until the end of the function, so it covers the push.
    std::optional<SuspendUpdates> suspend;
    if (!refresh)
        suspend.emplace(*m_document);
    push(ids.useImage, [&] { m_document->setChecked(ids.useImage, checked); });
}

void StyleTabs::setImageAndRefresh(SettingId image, const QString &path, bool refresh)
{
    std::optional<SuspendUpdates> suspend;
    // When no refresh is wanted, updates are suspended around setText. The label still changes
    // through settingEdited and showImagePath.
    if (!refresh)
        suspend.emplace(*m_document);
    m_document->setText(image, path);
}

} // namespace tessaly
