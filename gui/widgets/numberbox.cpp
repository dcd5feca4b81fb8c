// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberbox.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int EmDecimals = 2;

// The text is one number in the locale's notation, or the start of one ("", "-", "2.", ".").
// A group separator is refused: read with it, "2,25" in a point locale would be 225.
bool isNumberSoFar(const QString &text, QLocale locale, bool whole)
{
    const QString bare = text.trimmed();
    if (bare.isEmpty() || bare == locale.negativeSign() || bare == locale.positiveSign())
        return true;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    if (whole) {
        locale.toInt(bare, &ok);
        return ok;
    }
    locale.toDouble(bare, &ok);
    if (!ok) // a separator still waiting for its first decimal
        locale.toDouble(bare + locale.zeroDigit(), &ok);
    return ok;
}

// Both "," and "." are taken as the decimal separator of an em number: the user types the one
// of the keypad or of habit, and the box shows the locale's.
void useLocalDecimalSeparator(QString &text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (point == u".")
        text.replace(u',', u'.');
    else if (point == u",")
        text.replace(u'.', u',');
}

QString notANumber(const QString &text, const QLocale &locale)
{
    return QStringLiteral("\"%1\" is not a number: write it with \"%2\" as the decimal separator "
                          "and without thousands separators")
        .arg(text, locale.decimalPoint());
}

QString notAWholeNumber(const QString &text)
{
    return QStringLiteral("\"%1\" is not a whole number: write it without thousands separators")
        .arg(text);
}

QString outOfReach(const QString &minimum, const QString &maximum)
{
    return QStringLiteral("The box takes numbers from %1 to %2 only").arg(minimum, maximum);
}

} // namespace

QLocale numberLocale(QChar decimalSeparator)
{
    QLocale locale;
    if (locale.decimalPoint() != QString(decimalSeparator))
        locale
            = decimalSeparator == u',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
    return locale;
}

EmNumberBox::EmNumberBox(const SettingDef &setting, QChar decimalSeparator, QWidget *parent)
    : QDoubleSpinBox(parent)
    , m_id(setting.id)
{
    setObjectName(QLatin1StringView(setting.name));
    QLocale locale = numberLocale(decimalSeparator);
    // No box groups thousands: a group separator would go into the stylesheet as it is.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(locale);
    setGroupSeparatorShown(false);
    setDecimals(EmDecimals);
    setRange(setting.minimum, setting.maximum);
    setSingleStep(setting.step);
    setAccelerated(true);
    // Half-typed text reaches only the editor's signal, the reformatting on leaving the box
    // only editingFinished; the box's own signal covers the arrows and setValue().
    connect(lineEdit(), &QLineEdit::textChanged, this, &EmNumberBox::textWasChanged);
    connect(this, &QDoubleSpinBox::textChanged, this, &EmNumberBox::textWasChanged);
    connect(this, &QAbstractSpinBox::editingFinished, this,
        [this] { textWasChanged(lineEdit()->text()); });
    // Keys the box refuses outright: too many decimals, beyond the limits.
    connect(lineEdit(), &QLineEdit::inputRejected, this,
        [this] { Q_EMIT refused(outOfReach(textFromValue(minimum()), textFromValue(maximum()))); });
    lineEdit()->installEventFilter(this);
}

// A text that is no number stays in view so the user sees what was refused; the box keeps its
// value meanwhile and returns to it when the editing ends (fixup).
QValidator::State EmNumberBox::validate(QString &input, int &pos) const
{
    useLocalDecimalSeparator(input, locale());
    return isNumberSoFar(input, locale(), false) ? QDoubleSpinBox::validate(input, pos)
                                                 : QValidator::Intermediate;
}

void EmNumberBox::fixup(QString &input) const
{
    if (isNumberSoFar(input, locale(), false))
        QDoubleSpinBox::fixup(input);
    else
        input = textFromValue(value());
}

bool EmNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        Q_EMIT OnMouseDown();
    return QDoubleSpinBox::eventFilter(watched, event);
}

void EmNumberBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT OnMouseDown();
    QDoubleSpinBox::mousePressEvent(event);
}

void EmNumberBox::showNumber(const EmNumber &number)
{
    m_showingFromCode = true;
    setValue(number.value);
    // The record's text is what the generator reads; show it as it is.
    if (lineEdit()->text() != number.text) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(number.text);
    }
    m_shownText = lineEdit()->text();
    m_showingFromCode = false;
}

void EmNumberBox::setClampOnFocusOut(bool clamp)
{
    setCorrectionMode(
        clamp ? QAbstractSpinBox::CorrectToNearestValue : QAbstractSpinBox::CorrectToPreviousValue);
}

void EmNumberBox::textWasChanged(const QString &text)
{
    if (m_showingFromCode || text == m_shownText)
        return;
    if (!isNumberSoFar(text, locale(), false)) {
        Q_EMIT refused(notANumber(text, locale()));
        return;
    }
    m_shownText = text;
    Q_EMIT edited(text, value());
}

PxNumberBox::PxNumberBox(const SettingDef &setting, QWidget *parent)
    : QSpinBox(parent)
    , m_id(setting.id)
{
    setObjectName(QLatin1StringView(setting.name));
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(locale);
    setRange(int(setting.minimum), int(setting.maximum));
    setSingleStep(int(setting.step));
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_showingFromCode)
            Q_EMIT edited(value);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!isNumberSoFar(text, this->locale(), true))
            Q_EMIT refused(notAWholeNumber(text));
    });
    connect(lineEdit(), &QLineEdit::inputRejected, this,
        [this] { Q_EMIT refused(outOfReach(textFromValue(minimum()), textFromValue(maximum()))); });
}

QValidator::State PxNumberBox::validate(QString &input, int &pos) const
{
    return isNumberSoFar(input, locale(), true) ? QSpinBox::validate(input, pos)
                                                : QValidator::Intermediate;
}

void PxNumberBox::fixup(QString &input) const
{
    if (isNumberSoFar(input, locale(), true))
        QSpinBox::fixup(input);
    else
        input = textFromValue(value());
}

void PxNumberBox::showNumber(int value)
{
    m_showingFromCode = true;
    setValue(value);
    m_showingFromCode = false;
}

} // namespace tessaly
