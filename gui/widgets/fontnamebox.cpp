// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontnamebox.h"

#include "support/fontfamilies.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tessaly {

namespace {

// The family's name fills the first 150 pixels of a row, and the sample fills the rest of a row
// 480 pixels wide.
constexpr int NameWidth = 150;
constexpr int SampleListWidth = NameWidth + 330;

// Rows of the font list: the family's name, then a sample sentence in that family.
class FontSampleDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(
            option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString family = index.data(Qt::DisplayRole).toString();
        const QRect name = option.rect.adjusted(4, 0, 0, 0);
        // Moving the right edge by NameWidth minus the width narrows the rectangle to exactly 150
        // pixels. The name is elided to 142 pixels, so it stops 8 pixels before the sample begins.
        painter->drawText(name.adjusted(0, 0, NameWidth - name.width(), 0),
            Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(family, Qt::ElideRight, NameWidth - 8));
        QFont sample(family);
        // The sample is two pixels larger than the list's font. A font sized in points reports a
        // pixel size of -1, and then 13 pixels are used.
        sample.setPixelSize(option.font.pixelSize() > 0 ? option.font.pixelSize() + 2 : 13);
        painter->setFont(sample);
        const QRect text = option.rect.adjusted(NameWidth + 4, 0, -4, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(sample).elidedText(FontSample, Qt::ElideRight, text.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Each row asks for the full 480-pixel width, and for at least 20 pixels of height so the
        // larger sample fits.
        return { SampleListWidth,
            std::max(QStyledItemDelegate::sizeHint(option, index).height(), 20) };
    }

private:
    const QString FontSample = QStringLiteral("The quick brown fox jumps over the lazy dog");
};

} // namespace

FontNameBox::FontNameBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The box is editable so that any family name can be typed, and NoInsert keeps typed names out
    // of the list.
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new FontSampleDelegate(this));
    listFamilies();
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        // Rebuilding clears the list and changes the current index, so signals are blocked and the
        // text shown before is put back afterwards.
        const QSignalBlocker blocker(this);
        const QString shown = currentText();
        listFamilies();
        setEditText(shown);
    });
}

void FontNameBox::showPopup()
{
    // The list's own window; its width otherwise follows the longest family name.
    view()->window()->setMinimumWidth(SampleListWidth);
    QComboBox::showPopup();
}

void FontNameBox::listFamilies()
{
    QStringList families = QFontDatabase::families();
    // Private families are fonts the system keeps for its own use, so they are left out of the
    // list.
    families.removeIf([](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
    // Clearing first means that a rebuild after a font change holds each family once, not twice.
    clear();
    addItems(plainFontFamilies(families));
}

} // namespace tessaly
