// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingcontrols.h"

#include "document/projectdocument.h"
#include "mainwindow/styletabs/colourmenus.h"
#include "support/fontfamilies.h"
#include "support/paths.h"
#include "widgets/colourcombobox.h"
#include "widgets/elidedlabel.h"
#include "widgets/fontnamebox.h"
#include "widgets/numberbox.h"
#include "widgets/radiogroupbox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tessaly {

namespace {

struct RadioLook
{
    ItemList items;
    const char *caption;
    int columns;
};

// The captions and column counts of the radio groups, looked up by their item list.
const RadioLook RadioLooks[] = {
    { ItemList::DrawBorders, " Draw Borders ", 3 },
    { ItemList::DisplayMenu, " Display Menu ", 2 },
    { ItemList::ImageRepeat, " Appereance ", 2 },
    { ItemList::ImagePosition, " Position ", 2 },
};

const RadioLook &radioLook(ItemList items)
{
    for (const RadioLook &look : RadioLooks) {
        if (look.items == items)
            return look;
    }
    // An item list not in the table gets the Draw Borders look.
    return RadioLooks[0];
}

// These three collective border colours get a swatch 55 px wide instead of 50.
bool isCollectiveBorderColour(SettingId id)
{
    return id == SettingId::BorderColorColl || id == SettingId::BorderColorCollho
        || id == SettingId::BorderColorCollvi;
}

} // namespace

SettingControls::SettingControls(
    ProjectDocument *document, ColourMenus *colourMenus, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_colourMenus(colourMenus)
{
    // Edits of single settings are read back one by one; a replaced record is read back in full.
    connect(document, &ProjectDocument::settingEdited, this, &SettingControls::settingEdited);
    connect(document, &ProjectDocument::settingsReplaced, this, &SettingControls::readAll);
    connect(colourMenus, &ColourMenus::colourChanged, this, &SettingControls::colourChosen);
}

QWidget *SettingControls::make(SettingId id, QWidget *parent)
{
    QWidget *widget = makeWidget(id, parent);
    // Mode settings have no control, so nothing is named or registered for them.
    if (!widget)
        return nullptr;
    widget->setObjectName(QLatin1StringView(settingDef(id).name));
    // The hash holds one control per setting; making a second one for the same id replaces the
    // entry.
    m_controls.insert(id, widget);
    return widget;
}

QWidget *SettingControls::makeWidget(SettingId id, QWidget *parent)
{
    const SettingDef &def = settingDef(id);
    switch (def.kind) {
    case SettingKind::EmNumber: {
        auto *box = new EmNumberBox(def, m_document->decimalSeparator(), parent);
        connect(box, &EmNumberBox::edited, this, [this, id](const QString &text, double value) {
            // push marks the id so the edit's own echo from the document is not read back into the
            // box being typed in.
            push(id, [&] { m_document->setEmText(id, text, value); });
        });
        connect(box, &EmNumberBox::refused, this, &SettingControls::statusMessage);
        // Collected for incrementBoxes, whose step follows the increment choice.
        if (def.stepSource == StepSource::Increment)
            m_incrementBoxes.append(box);
        return box;
    }
    case SettingKind::PxNumber: {
        auto *box = new PxNumberBox(def, parent);
        connect(box, &PxNumberBox::edited, this,
            [this, id](int value) { push(id, [&] { m_document->setInteger(id, value); }); });
        connect(box, &PxNumberBox::refused, this, &SettingControls::statusMessage);
        return box;
    }
    case SettingKind::Choice: {
        auto *box = new QComboBox(parent);
        box->addItems(itemTexts(def.items));
        // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so reading the
        // record back does not store it again.
        connect(box, &QComboBox::activated, this,
            [this, id](int index) { push(id, [&] { m_document->setInteger(id, index); }); });
        return box;
    }
    case SettingKind::Radio: {
        const RadioLook &look = radioLook(def.items);
        auto *group = new RadioGroupBox(QLatin1StringView(look.caption), parent);
        group->setItems(itemTexts(def.items));
        group->setColumns(look.columns);
        // Radio and check clicks go through clicked so that a registered click handler can take
        // them.
        connect(
            group, &RadioGroupBox::OnClick, this, [this, id](int index) { clicked(id, index); });
        return group;
    }
    case SettingKind::Check: {
        auto *box = new QCheckBox(parent);
        // QCheckBox::clicked is not emitted by setChecked, so read() does not loop back here.
        connect(box, &QCheckBox::clicked, this,
            [this, id](bool checked) { clicked(id, checked ? 1 : 0); });
        return box;
    }
    case SettingKind::Colour: {
        ColourComboBox *box = nullptr;
        if (def.colourBoxKind == ColourBoxKind::Css) {
            box = new CssColourComboBox(parent);
            box->setShowText(true);
        } else {
            box = new OpaqueColourComboBox(parent);
        }
        box->setRectWidth(isCollectiveBorderColour(id) ? 55 : 50);
        connect(box, &ColourComboBox::OnChange, this,
            [this, id, box] { push(id, [&] { m_document->setColour(id, box->state()); }); });
        // The box gets the shared context menus and colour dialog.
        m_colourMenus->attach(box);
        return box;
    }
    case SettingKind::FontName: {
        auto *box = new FontNameBox(parent);
        // Both activated and editingFinished can run commit for one change; the comparison with
        // the record lets only the first one store it.
        auto commit = [this, id, box] {
            // A name typed as Qt lists it, with its foundry, goes in as the plain family.
            const QString family = plainFontFamily(box->currentText());
            if (family != box->currentText())
                box->setEditText(family);
            if (family != m_document->settings().text(id))
                push(id, [&] { m_document->setText(id, family); });
        };
        connect(box, &QComboBox::activated, this, commit);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, commit);
        return box;
    }
    case SettingKind::Text: {
        auto *edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
            // editingFinished also fires when focus leaves an unchanged field; the comparison
            // keeps that from changing the record.
            if (edit->text() != m_document->settings().text(id))
                push(id, [&] { m_document->setText(id, edit->text()); });
        });
        return edit;
    }
    case SettingKind::Image:
        // The image label only displays the path and sends nothing back.
        return new ElidedLabel(parent);
    case SettingKind::Mode:
        return nullptr;
    }
    return nullptr;
}

void SettingControls::setClickHandler(SettingId id, const std::function<void(int)> &handler)
{
    m_clickHandlers.insert(id, handler);
}

void SettingControls::clicked(SettingId id, int value)
{
    // A registered handler takes the click instead of the default storing below.
    if (const auto handler = m_clickHandlers.value(id))
        return handler(value);
    // Check boxes store a boolean (value 1 means checked); radio groups store their index.
    if (settingDef(id).kind == SettingKind::Check)
        push(id, [&] { m_document->setChecked(id, value != 0); });
    else
        push(id, [&] { m_document->setInteger(id, value); });
}

void SettingControls::colourChosen(ColourComboBox *box)
{
    // The setting is found by searching the hash for the box.
    const SettingId id = m_controls.key(box);
    push(id, [&] { m_document->setColour(id, box->state()); });
}

void SettingControls::push(SettingId id, const std::function<void()> &change)
{
    // m_pushing names the setting being changed while change() runs, and is cleared afterwards.
    m_pushing = id;
    change();
    m_pushing.reset();
}

void SettingControls::settingEdited(SettingId id)
{
    // Only the setting being pushed skips the read-back; other settings changed as a consequence
    // are still read into their controls.
    if (m_pushing != id)
        read(id);
    // Emitted whether or not the control was read, so dependent panels update in both cases.
    Q_EMIT settingShown(id);
}

void SettingControls::readAll()
{
    // Every registered control is read, each followed by settingShown for that setting.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        read(it.key());
        Q_EMIT settingShown(it.key());
    }
}

void SettingControls::read(SettingId id)
{
    QWidget *widget = control(id);
    if (!widget)
        return;
    const ProjectSettings &settings = m_document->settings();
    switch (settingDef(id).kind) {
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
        qobject_cast<RadioGroupBox *>(widget)->setItemIndex(settings.integer(id));
        break;
    case SettingKind::Check:
        qobject_cast<QCheckBox *>(widget)->setChecked(settings.isChecked(id));
        break;
    case SettingKind::Colour:
        qobject_cast<ColourComboBox *>(widget)->setState(settings.colour(id));
        break;
    case SettingKind::FontName: {
        auto *box = qobject_cast<QComboBox *>(widget);
        // Blocks the box's own signals while its index and text are set from the record.
        const QSignalBlocker blocker(box);
        // findText gives -1 for a name not in the list, clearing the selection; setEditText then
        // shows the stored name anyway.
        box->setCurrentIndex(box->findText(settings.text(id)));
        box->setEditText(settings.text(id));
        break;
    }
    case SettingKind::Text:
        qobject_cast<QLineEdit *>(widget)->setText(settings.text(id));
        break;
    case SettingKind::Image: {
        auto *label = qobject_cast<QLabel *>(widget);
        const QString &path = settings.text(id);
        // A project stores only the name; an empty name read back is the bare image folder.
        label->setText(fileNamePart(path).isEmpty() ? NoFile : path);
        label->setToolTip(label->text());
        break;
    }
    case SettingKind::Mode:
        break;
    }
}

} // namespace tessaly
