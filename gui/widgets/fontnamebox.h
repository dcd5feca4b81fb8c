#pragma once

#include <QFontComboBox>

namespace tessaly {

// The font family box; its dropped-down list shows each family's name and a sample sentence in
// that family, and is wide enough for the samples.
class FontNameBox final : public QFontComboBox
{
    Q_OBJECT

public:
    explicit FontNameBox(QWidget *parent = nullptr);

    void showPopup() override;
};

} // namespace tessaly
