// SPDX-License-Identifier: GPL-3.0-or-later
#include "newbuttonform.h"

#include "widgets/colourscheme.h"

#include <QPushButton>
#include <QWidget>

namespace tessaly {

namespace {

constexpr int NewButtonClientWidth = 280;
constexpr int NewButtonClientHeight = 132;
constexpr int BottomPanelHeight = 36;

QPushButton *makeButton(
    QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    applyButtonTheme(button);
    return button;
}

} // namespace

NewButtonForm::NewButtonForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("New_Button_Form"));
    setWindowTitle(QStringLiteral("Create New Button"));
    setFixedSize(NewButtonClientWidth, NewButtonClientHeight);

    QPushButton *defaultButton = makeButton(this, "BtnCreateDefButton",
        QStringLiteral("Create Default Button 25 x 125  pixels"), { 20, 16, 240, 24 });
    QPushButton *hybrideButton = makeButton(this, "BtnCreateHybrButton",
        QStringLiteral("Create Hybride Button with Image"), { 20, 56, 240, 24 });
    auto *bottom = new QWidget(this);
    bottom->setGeometry(
        0, NewButtonClientHeight - BottomPanelHeight, NewButtonClientWidth, BottomPanelHeight);
    QPushButton *cancel
        = makeButton(bottom, "BtnCancel", QStringLiteral("Cancel"), { 95, 6, 90, 24 });

    connect(
        defaultButton, &QPushButton::clicked, this, [this] { choose(NewButtonPreset::Default); });
    connect(
        hybrideButton, &QPushButton::clicked, this, [this] { choose(NewButtonPreset::Hybride); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyColourScheme(this);
}

void NewButtonForm::choose(NewButtonPreset preset)
{
    m_preset = preset;
    accept();
}

} // namespace tessaly
