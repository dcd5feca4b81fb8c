// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace tessaly {

// The font family box: the installed families by their plain names, the names a stylesheet can
// use. Its dropped-down list shows each family's name and a sample sentence in that family, and
// is wide enough for the samples.
class FontNameBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit FontNameBox(QWidget *parent = nullptr);

    void showPopup() override;

private:
    void listFamilies();
};

} // namespace tessaly
