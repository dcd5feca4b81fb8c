// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settings.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace tessaly {

// An em number box: two decimals in the notation of the document's decimal separator, limits
// from the settings table. A typed "," or "." becomes that separator. What the user types is
// passed on as it stands, half-typed text included, because the generator reads the shown text.
// A text that is no number in that notation (a second decimal separator) is not passed on: the
// box says why and goes back to its value when the editing ends.
class EmNumberBox final : public QDoubleSpinBox
{
    Q_OBJECT

public:
    EmNumberBox(const SettingDef &setting, QChar decimalSeparator, QWidget *parent = nullptr);

    SettingId settingId() const { return m_id; }
    // Shows a value set from code; fires nothing.
    void showNumber(const EmNumber &number);
    // A width or height box is brought to its nearest limit when it loses the focus.
    void setClampOnFocusOut(bool clamp);

Q_SIGNALS:
    void edited(const QString &text, double value);
    // A mouse button was pressed on the box or its text, before any context menu opens.
    void OnMouseDown();
    // The box did not take what the user typed; the reason is for the status bar.
    void refused(const QString &reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    void textWasChanged(const QString &text);

    SettingId m_id;
    bool m_showingFromCode = false;
    QString m_shownText; // the text last passed on or shown from code
};

// A whole-pixel number box. Like the em boxes, it refuses a text that is no whole number.
class PxNumberBox final : public QSpinBox
{
    Q_OBJECT

public:
    PxNumberBox(const SettingDef &setting, QWidget *parent = nullptr);

    SettingId settingId() const { return m_id; }
    void showNumber(int value);

Q_SIGNALS:
    void edited(int value);
    void refused(const QString &reason);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    SettingId m_id;
    bool m_showingFromCode = false;
};

// A locale whose decimal point is the given separator: the user's own when it matches.
QLocale numberLocale(QChar decimalSeparator);

} // namespace tessaly
