#include "numberbox.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int EmDecimals = 2;

} // namespace

QLocale numberLocale(QChar decimalSeparator)
{
    QLocale locale = QLocale::system();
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
    lineEdit()->installEventFilter(this);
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
}

void PxNumberBox::showNumber(int value)
{
    m_showingFromCode = true;
    setValue(value);
    m_showingFromCode = false;
}

} // namespace tessaly
