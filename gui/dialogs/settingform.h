// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tessaly {

class SettingsFile;

// The two preferences the "Settings ..." dialog edits; the window holds them while it runs.
struct AppPreferences
{
    bool startWithLastUsed = false;
    QString menuClassName;
};

// "Settings ...": whether to start with the last used project, the class name of the menu and
// the buttons that associate project files with the program and remove that association. The dialog
// changes nothing itself; after OK the caller takes startWithLastUsed() and className() over.
class SettingForm final : public QDialog
{
    Q_OBJECT

public:
    // `current` gives the preferences in force; the controls are filled from it each time the
    // dialog becomes active, so edits not yet confirmed are replaced then. The window position
    // is kept in section "WindowPUS" of the settings file.
    SettingForm(
        SettingsFile *settings, std::function<AppPreferences()> current, QWidget *parent = nullptr);

    // What OK took over: the check box, and the typed class name made valid, or nothing when
    // the field was empty (the name stays).
    bool startWithLastUsed() const { return m_chosenLastUsed; }
    const std::optional<QString> &className() const { return m_chosenClassName; }

    void done(int result) override;

Q_SIGNALS:
    // "Associate .tsy to Tessaly" or "Remove association" was pressed; neither waits for OK.
    void associateRequested();
    void removeAssociationRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();
    void BtnOkClick();
    void storePosition();

    SettingsFile *m_settings;
    std::function<AppPreferences()> m_current;
    QCheckBox *m_lastUsed;
    QLineEdit *m_className;
    QLabel *m_productLine;
    bool m_chosenLastUsed = false;
    std::optional<QString> m_chosenClassName;
};

} // namespace tessaly
