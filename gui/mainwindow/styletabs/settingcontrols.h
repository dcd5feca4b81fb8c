// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settings.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace tessaly {

class ColourComboBox;
class ColourMenus;
class EmNumberBox;
class ProjectDocument;

// The value controls of the style tabs, one per setting, each named after its setting. A user's
// change goes to the document; a change of the record from code, or of a setting the user did
// not just change in its own control, is read back into the control without firing anything.
class SettingControls final : public QObject
{
    Q_OBJECT

public:
    SettingControls(ProjectDocument *document, ColourMenus *colourMenus, QObject *parent);

    ProjectDocument *document() const { return m_document; }

    // Makes the setting's control inside `parent`; null for the mode, which has none.
    QWidget *make(SettingId id, QWidget *parent);
    QWidget *control(SettingId id) const { return m_controls.value(id); }
    template <typename T> T *control(SettingId id) const
    {
        return qobject_cast<T *>(m_controls.value(id));
    }
    // The em boxes whose step follows the increment choice.
    const QList<EmNumberBox *> &incrementBoxes() const { return m_incrementBoxes; }

    // Hands the user's click on a radio group (its index) or a check box (1 when checked) to
    // `handler` instead of storing it.
    void setClickHandler(SettingId id, const std::function<void(int)> &handler);
    // Runs a user change of one setting without reading that setting's control back.
    void push(SettingId id, const std::function<void()> &change);

    // Reads every control from the record.
    void readAll();

Q_SIGNALS:
    // A control did not take what the user typed; the reason is for the status bar.
    void statusMessage(const QString &text);
    // A setting's value was read into its control or set by the user; what follows from it
    // beyond its own control (panels shown or hidden) may need to be shown.
    void settingShown(tessaly::SettingId id);

private:
    QWidget *makeWidget(SettingId id, QWidget *parent);
    void read(SettingId id);
    void settingEdited(SettingId id);
    void clicked(SettingId id, int value);
    void colourChosen(ColourComboBox *box);

    ProjectDocument *m_document;
    ColourMenus *m_colourMenus;
    QHash<SettingId, QWidget *> m_controls;
    QHash<SettingId, std::function<void(int)>> m_clickHandlers;
    QList<EmNumberBox *> m_incrementBoxes;
    std::optional<SettingId> m_pushing;
};

} // namespace tessaly
