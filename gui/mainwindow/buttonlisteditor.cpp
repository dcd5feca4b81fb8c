// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonlisteditor.h"

#include "dialogs/dialogservice.h"
#include "document/projectdocument.h"
#include "mainwindow/buttonlistview.h"
#include "widgets/accessibility.h"
#include "widgets/taborder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <tuple>

namespace tessaly {

namespace {

const QString TooManySelected = QStringLiteral("Too many Items selected");
const QString SelectToReplace = QStringLiteral("Select the button to replace first");
const QString EnterCaption = QStringLiteral("Enter a button caption first");
const QString NothingToDelete = QStringLiteral("Nothing to do,\r\nselect some items to delete");
const QString ConfirmDelete = QStringLiteral("Delete Selected Item(s)");
const QString OneAtATime = QStringLiteral("Can drag and drop one item at a time");
const QString SelectForLevel = QStringLiteral("Select the buttons to change first");
const QString FirstStaysMenuButton
    = QStringLiteral("The first button stays a menu button: no menu button is above it");
const QString AlreadySubButtons = QStringLiteral("The selected buttons are sub-buttons already");
const QString AlreadyMenuButtons = QStringLiteral("The selected buttons are menu buttons already");

// The keys that move the list's current row; on their release the editor loads the newly selected
// row as a click would. Key_Delete is handled separately in ButtonTextKeyUp.
bool loadsSelectedRow(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
        return true;
    }
    return false;
}

// Editable from the start, so its text field follows it in the focus chain: Shift+Tab comes to
// the box through the field.
QComboBox *makeTargetBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cbTarget"));
    box->setEditable(true);
    return box;
}

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ButtonListEditor::ButtonListEditor(
    ProjectDocument *document, DialogService *dialogs, ButtonListView *list, QWidget *parent)
    : RoundedGroupBox(QStringLiteral(" Edit Button Caption - Link  "), parent)
    , m_document(document)
    , m_dialogs(dialogs)
    , m_list(list)
    , m_caption(new QLineEdit(this))
    , m_link(new QLineEdit(this))
    , m_linkRow(new QHBoxLayout)
    , m_target(makeTargetBox(this))
    , m_replace(makeButton(QStringLiteral("BtnReplace"), QStringLiteral("Replace"), this))
    , m_add(makeButton(QStringLiteral("BtnAdd"), QStringLiteral("Add"), this))
    , m_delete(makeButton(QStringLiteral("BtnDelete"), QStringLiteral("Delete"), this))
    , m_plusMin(makeButton(QStringLiteral("BtnPlusMin"), QStringLiteral("+"), this))
    , m_plusMinRow(new QHBoxLayout)
{
    setObjectName(QStringLiteral("GBMidden"));
    m_list->setModel(document->buttonModel());
    m_caption->setObjectName(QStringLiteral("EditCaption"));
    m_link->setObjectName(QStringLiteral("EditLink"));
    // Text typed into the target field is never added to the choices, but currentText() still
    // returns it, so a typed target is what Replace and Add store.
    m_target->setInsertPolicy(QComboBox::NoInsert);
    m_target->addItems(targetItems());
    // The box is editable, so this text shows even when it is not one of the items; clearFields
    // restores the same default.
    m_target->setCurrentText(QStringLiteral("none"));
    // Delete stays off until a row is loaded; from then on enableRowCommands sets it, and Replace,
    // from m_selectedIndex.
    m_delete->setEnabled(false);
    // Sets the "+" text, the hint and the accessible name, so the button is named before the
    // window first changes its state.
    showEnlarged(false);
    layOutFields();
    // Runs after layOutFields, and again whenever link or level tools are added.
    orderTabStops();

    connect(m_list, &ButtonListView::clickedAnywhere, this, &ButtonListEditor::ButtonTextClick);
    connect(m_list, &ButtonListView::keyReleased, this, &ButtonListEditor::ButtonTextKeyUp);
    // The view reads `accept` as soon as the signal returns, so this only works as a direct call,
    // with both objects in the GUI thread.
    connect(m_list, &ButtonListView::dragOverRequested, this,
        [this](QObject *source, bool *accept) { *accept = ButtonTextDragOver(source); });
    connect(m_list, &ButtonListView::dropRequested, this, &ButtonListEditor::ButtonTextDragDrop);
    connect(m_replace, &QPushButton::clicked, this, &ButtonListEditor::BtnReplaceClick);
    connect(m_add, &QPushButton::clicked, this, &ButtonListEditor::BtnAddClick);
    connect(m_delete, &QPushButton::clicked, this, &ButtonListEditor::BtnDeleteClick);
    connect(m_plusMin, &QPushButton::clicked, this, &ButtonListEditor::plusMinClicked);
    // Replacing all rows drops the selected index but leaves the fields' text as it was.
    connect(document, &ProjectDocument::buttonsReplaced, this, [this] { m_selectedIndex = -1; });
    // After an undo or a redo the list selects the rows the step changed, and the fields show
    // the first of them.
    connect(document, &ProjectDocument::rowsRestored, m_list, &ButtonListView::selectRows);
    connect(document, &ProjectDocument::steppedThroughHistory, this,
        &ButtonListEditor::showSelectedRow);
}

void ButtonListEditor::layOutFields()
{
    auto *captionLabel = new QLabel(QStringLiteral("Button Caption:"), this);
    captionLabel->setBuddy(m_caption);
    auto *linkLabel = new QLabel(QStringLiteral("Link:"), this);
    linkLabel->setBuddy(m_link);
    auto *targetLabel = new QLabel(QStringLiteral("Target:"), this);
    setLabelFor(targetLabel, m_target);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(captionLabel, 0, 0);
    grid->addWidget(m_caption, 0, 1);
    grid->addWidget(targetLabel, 0, 2);
    grid->addWidget(m_target, 0, 3);
    grid->addWidget(m_replace, 0, 4);
    grid->addWidget(m_add, 0, 5);
    grid->addWidget(linkLabel, 1, 0);
    m_linkRow->setSpacing(2);
    m_linkRow->addWidget(m_link);
    // The link row spans columns 1 to 3, so tools added to it later sit right of the link field
    // within that span.
    grid->addLayout(m_linkRow, 1, 1, 1, 3);
    grid->addWidget(m_delete, 1, 4);
    m_plusMinRow->setSpacing(2);
    m_plusMinRow->addStretch();
    m_plusMinRow->addWidget(m_plusMin);
    grid->addLayout(m_plusMinRow, 1, 5);
    // Only the caption and link column takes spare width; the buttons keep their fixed widths.
    grid->setColumnStretch(1, 1);
    m_target->setMinimumWidth(110);
    for (QPushButton *button : { m_replace, m_add, m_delete })
        button->setFixedWidth(75);
    m_plusMin->setFixedWidth(32);
}

void ButtonListEditor::addLinkTool(QWidget *tool)
{
    m_linkRow->addWidget(tool);
    m_linkTools.append(tool);
    orderTabStops();
}

void ButtonListEditor::addLevelTools(QAction *makeMenuButton, QAction *makeSubButton)
{
    int at = 0;
    for (const auto &[action, arrow, name] :
        { std::tuple(makeMenuButton, Qt::LeftArrow, "BtnMakeMenuButton"),
            std::tuple(makeSubButton, Qt::RightArrow, "BtnMakeSubButton") }) {
        auto *tool = new QToolButton(this);
        tool->setObjectName(QLatin1StringView(name));
        tool->setDefaultAction(action);
        tool->setArrowType(arrow);
        tool->setAutoRaise(true);
        // Inserting at 0 and then 1 puts the menu-button tool first and the sub-button tool
        // second, both before the stretch, so they sit left in the cell while BtnPlusMin stays at
        // its right edge.
        m_plusMinRow->insertWidget(at++, tool);
        m_levelTools.append(tool);
    }
    orderTabStops();
}

// Row by row as the group shows them; the tools come later than the fields they stand beside.
void ButtonListEditor::orderTabStops()
{
    chainTabOrder(nullptr,
        QList<QWidget *> { m_caption, m_target, m_replace, m_add, m_link } + m_linkTools
            + QList<QWidget *> { m_delete } + m_levelTools + QList<QWidget *> { m_plusMin });
}

void ButtonListEditor::showEnlarged(bool enlarged)
{
    m_plusMin->setText(enlarged ? QStringLiteral("-") : QStringLiteral("+"));
    m_plusMin->setToolTip(enlarged ? QStringLiteral("Reduce button caption window")
                                   : QStringLiteral("Enlarge button caption window"));
    // A screen reader then names the button by what it does rather than by "+" or "-".
    m_plusMin->setAccessibleName(m_plusMin->toolTip());
}

void ButtonListEditor::setListFont(const QFont &font)
{
    m_list->setFont(font);
    m_caption->setFont(font);
}

void ButtonListEditor::clearFields()
{
    m_caption->clear();
    m_link->clear();
    m_target->setCurrentText(QStringLiteral("none"));
}

void ButtonListEditor::setSelectedIndex(int index) { m_selectedIndex = index; }

void ButtonListEditor::ButtonTextClick()
{
    // The indexes come sorted, so with several rows selected the fields show the topmost one. An
    // empty selection resets only the index and leaves the fields' text in place.
    const QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty())
        setSelectedIndex(-1);
    else
        loadRow(selected.constFirst());
    enableRowCommands();
}

// Unlike a click, a step through the history empties the fields when it leaves no row selected:
// the row they showed may be gone or changed.
void ButtonListEditor::showSelectedRow()
{
    const QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty()) {
        setSelectedIndex(-1);
        clearFields();
    } else {
        loadRow(selected.constFirst());
    }
    enableRowCommands();
}

void ButtonListEditor::loadRow(int index)
{
    // The index must be a row of the document's list; callers take it from the list's selection
    // over the document's model, and there is no range check.
    setSelectedIndex(index);
    const ButtonRow &row = m_document->buttons().at(index);
    m_caption->setText(row.caption);
    m_link->setText(row.link);
    m_target->setCurrentText(row.target);
}

void ButtonListEditor::enableRowCommands()
{
    // Both buttons follow the loaded index, not the list's live selection.
    m_replace->setEnabled(m_selectedIndex != -1);
    m_delete->setEnabled(m_selectedIndex != -1);
}

void ButtonListEditor::ButtonTextKeyUp(int key)
{
    // With no rows, no key loads a row or starts a delete.
    if (m_document->buttons().isEmpty())
        return;
    if (loadsSelectedRow(key))
        ButtonTextClick();
    else if (key == Qt::Key_Delete)
        BtnDeleteClick();
}

void ButtonListEditor::BtnReplaceClick()
{
    const QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty()) {
        m_dialogs->warning(SelectToReplace);
        return;
    }
    if (selected.size() > 1) {
        m_dialogs->warning(TooManySelected);
        return;
    }
    if (m_caption->text().isEmpty()) {
        m_dialogs->warning(EnterCaption);
        return;
    }
    const int index = selected.constFirst();
    ButtonRow row { m_caption->text(), m_link->text(), m_target->currentText() };
    // The fields have no level, so the replaced row keeps the level of the row it replaces.
    row.level = m_document->buttons().at(index).level;
    m_document->replaceButton(index, row);
}

void ButtonListEditor::BtnAddClick()
{
    if (m_caption->text().isEmpty()) {
        m_dialogs->warning(EnterCaption);
        return;
    }
    // The new row goes at the end of the list; its level is left at ButtonRow's default.
    m_document->appendButton({ m_caption->text(), m_link->text(), m_target->currentText() });
}

void ButtonListEditor::BtnDeleteClick()
{
    const QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty()) {
        m_dialogs->information(NothingToDelete);
        return;
    }
    const bool confirmed = m_dialogs->question(ConfirmDelete);
    // The fields are emptied whether or not the delete is confirmed.
    m_caption->clear();
    m_link->clear();
    // On refusal the topmost selected row stays the selected index and Delete stays enabled. For
    // example, with rows 2 and 5 selected and the question refused, the index becomes 2.
    const QList<int> remaining = confirmed ? QList<int>() : selected;
    setSelectedIndex(remaining.isEmpty() ? -1 : remaining.constFirst());
    m_delete->setEnabled(m_selectedIndex != -1);
    if (confirmed)
        m_document->removeButtons(selected);
    else
        m_document->touchButtons();
}

bool ButtonListEditor::ButtonTextDragOver(QObject *source)
{
    // With fewer than two rows selected, only drags from this list are accepted. With two or more,
    // the selection is cleared and a message explains the refusal.
    if (m_list->selectedRowIndexes().size() < 2)
        return source == m_list;
    m_list->clearSelection();
    m_dialogs->information(OneAtATime);
    return false;
}

void ButtonListEditor::ButtonTextDragDrop(QObject *source, int targetRow)
{
    if (source != m_list)
        return;
    const QList<int> selected = m_list->selectedRowIndexes();
    // The topmost selected row is the one moved, or -1 when nothing is selected.
    const int moved = selected.isEmpty() ? -1 : selected.constFirst();
    m_caption->clear();
    m_link->clear();
    // Every drop from the list empties the fields and the index, even one that ends up moving
    // nothing.
    setSelectedIndex(-1);
    if (moved == -1 || moved == targetRow) {
        m_document->touchButtons();
        return;
    }
    const ButtonList &rows = m_document->buttons();
    // The block runs from the moved row up to blockEnd. For example, if moved is 4 and blockEnd
    // returns 7, three rows move together.
    const int count = int(blockEnd(rows, moved)) - moved;
    const int destination = int(blockDropIndex(rows, moved, targetRow));
    m_list->clearSelection();
    // The destination can equal the start, for example when dropping inside the block's own span;
    // then nothing is moved.
    if (destination == moved)
        m_document->touchButtons();
    else if (count == 1)
        m_document->moveButton(moved, destination);
    else
        m_document->moveButtonBlock(moved, count, destination);
}

void ButtonListEditor::MoveSelectedRow(int offset)
{
    // Several rows are refused as their drag is.
    if (!ButtonTextDragOver(m_list))
        return;
    const QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty())
        return;
    const ButtonList &rows = m_document->buttons();
    const int row = selected.constFirst();
    // Down passes the row below the moved block, up the row above it.
    const int target = offset > 0 ? int(blockEnd(rows, row)) : row - 1;
    // At either end of the list (target -1, or blockEnd equal to the row count) nothing moves.
    if (target < 0 || target >= rows.size())
        return;
    // Computed before the drop, because `rows` refers to the document's list, which the drop
    // changes; the result is the index at which to reselect the moved row.
    const int destination = int(blockDropIndex(rows, row, target));
    ButtonTextDragDrop(m_list, target);
    m_list->selectRow(destination);
}

void ButtonListEditor::MakeSubButton() { setSelectedLevel(ButtonRow::SubLevel); }

void ButtonListEditor::MakeMenuButton() { setSelectedLevel(ButtonRow::MenuLevel); }

void ButtonListEditor::setSelectedLevel(int level)
{
    QList<int> selected = m_list->selectedRowIndexes();
    if (selected.isEmpty()) {
        Q_EMIT statusMessage(SelectForLevel);
        return;
    }
    // The indexes are sorted, so this is true exactly when row 0 is among the selected rows.
    if (level == ButtonRow::SubLevel && selected.constFirst() == 0) {
        Q_EMIT statusMessage(FirstStaysMenuButton);
        return;
    }
    const ButtonList &rows = m_document->buttons();
    // Rows already at the level are dropped from the change. For example, with rows 1, 2 and 3
    // selected and row 2 already a sub-button, only rows 1 and 3 change.
    selected.removeIf([&](int index) { return rows.at(index).level == level; });
    if (selected.isEmpty()) {
        Q_EMIT statusMessage(level == ButtonRow::SubLevel ? AlreadySubButtons : AlreadyMenuButtons);
        return;
    }
    m_document->setButtonLevel(selected, level);
}

} // namespace tessaly
