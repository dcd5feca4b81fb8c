// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourscheme.h"

#include "colours/colourvalue.h"
#include "widgets/colourcombobox.h"
#include "widgets/radiogroupbox.h"
#include "widgets/roundedgroupbox.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace tessaly {

namespace {

QColor darken(const QColor &colour, int amount)
{
    // DarkenColor works on the packed red, green and blue value, so the colour makes a round trip
    // through ColourValue and loses any alpha.
    return toQColor(DarkenColor(toColourValue(colour), amount));
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Most child widgets do not paint their Window colour unless they fill their background
    // themselves.
    widget->setAutoFillBackground(true);
}

bool isStatusPanel(const QWidget *widget)
{
    // A label added to a status bar has the bar as its parent, so this test finds the bar's
    // panels.
    return qobject_cast<const QStatusBar *>(widget->parentWidget()) != nullptr;
}

} // namespace

void applyButtonTheme(QAbstractButton *button)
{
    // The colour darkened by 50 ends the gradient and fills the pressed button. name() gives the
    // #rrggbb text that the style sheet needs.
    const QString dark = darken(InterfaceColour, 50).name();
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 "
        "%1);"
        " border: 1px solid gray; border-radius: 3px; padding: 1px 6px; color: black; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 "
        "white); }"
        "QPushButton:pressed { background: %1; }"
        "QPushButton:disabled { color: gray; }")
                              .arg(dark));
}

void ApplyColourScheme(QWidget *window)
{
    const QColor colour = InterfaceColour;
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);

    // findChildren searches the whole tree, so widgets in nested groups and tab pages are reached
    // too. Radio groups get their check colour apart from the chain below, in which each widget
    // takes only the first case it matches.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *radios = qobject_cast<RadioGroupBox *>(widget))
            radios->setCheckColor(Qt::darkGreen);
        if (auto *group = qobject_cast<RoundedGroupBox *>(widget)) {
            group->setBackgroundColor(colour);
            group->setFaceColor(colour);
            group->setCornerRadius(10);
            group->setCaptionColor(GroupCaptionColour);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Labels whose name starts with "LL", and labels in a status bar, keep their own
            // palettes.
            if (label->objectName().startsWith(QLatin1StringView("LL")) || isStatusPanel(label))
                continue;
            QPalette labelPalette = label->palette();
            labelPalette.setColor(QPalette::WindowText, LabelColour);
            label->setPalette(labelPalette);
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            applyButtonTheme(button);
        } else if (qobject_cast<QToolBar *>(widget)) {
            // Toolbars are a shade darker than the window, darkened by 5.
            setBackground(widget, darken(colour, 5));
        } else if (auto *pages = qobject_cast<QTabWidget *>(widget)) {
            setBackground(pages, colour);
            // A page whose type matches none of the cases would otherwise keep its default
            // background, so each page is coloured here.
            for (int i = 0; i < pages->count(); ++i)
                setBackground(pages->widget(i), colour);
        } else if (qobject_cast<QStatusBar *>(widget)) {
            setBackground(widget, colour);
        }
    }
}

} // namespace tessaly
