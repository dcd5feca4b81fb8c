// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dialogservice.h"

#include <QDialog>

namespace tessaly {

// "Create New Button": one button per preset, each of which closes the dialog with its preset,
// and Cancel (also Escape), which closes it with none.
class NewButtonForm final : public QDialog
{
    Q_OBJECT

public:
    explicit NewButtonForm(QWidget *parent);

    // The preset whose button closed the dialog; none after Cancel.
    std::optional<NewButtonPreset> preset() const { return m_preset; }

private:
    void choose(NewButtonPreset preset);

    std::optional<NewButtonPreset> m_preset;
};

} // namespace tessaly
