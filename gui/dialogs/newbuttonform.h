// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/buttonpresets.h"

#include <QDialog>

namespace tessaly {

// "Create New Button": one button per preset and OK. A preset button asks for its preset and
// leaves the dialog open, so the user sees the result and may pick the other one.
class NewButtonForm final : public QDialog
{
    Q_OBJECT

public:
    explicit NewButtonForm(QWidget *parent);

Q_SIGNALS:
    void presetChosen(tessaly::ButtonPresets::Preset preset);
};

} // namespace tessaly
