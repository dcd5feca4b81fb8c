// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace tessaly {

QColor toQColor(ColourValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColourValue toColourValue(const QColor &colour)
{
    return ColourValue(colour.red()) | (ColourValue(colour.green()) << 8)
        | (ColourValue(colour.blue()) << 16);
}

namespace {

// Rows of the dropped-down list, drawn by the box itself.
class ColourEntryDelegate final : public QStyledItemDelegate
{
public:
    explicit ColourEntryDelegate(ColourComboBox *box)
        : QStyledItemDelegate(box)
        , m_box(box)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        m_box->DrawItem(
            *painter, index.row(), option.rect, option.state & QStyle::State_Selected, true);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), ColourComboBox::RowHeight };
    }

private:
    ColourComboBox *m_box;
};

} // namespace

ColourComboBox::ColourComboBox(ColourBoxKind kind, QWidget *parent)
    : QComboBox(parent)
    , m_box(kind)
{
    resize(120, height());
    setItemDelegate(new ColourEntryDelegate(this));
    // A dropped-down list of 16 rows that scrolls, rather than one as high as the screen. The
    // list was made under the style's menu-like popup, which hides the scroll bar.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(16);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CreateWnd();
    connect(this, &QComboBox::activated, this, &ColourComboBox::Change);
}

// Fills the list from the box's entries; the names make the entries readable to tests and
// assistive tools, the delegate draws them.
void ColourComboBox::CreateWnd()
{
    const QSignalBlocker blocker(this);
    clear();
    for (int i = 0; i < m_box.entryCount(); ++i)
        addItem(m_box.displayName(i));
    showSelection();
}

// Spoken, each entry says its colour too: the table names "Blue", "Red", "Green" and "Yellow"
// twice, and the custom entry holds any colour.
void ColourComboBox::nameEntriesForScreenReaders()
{
    for (int i = 0; i < m_box.entryCount(); ++i) {
        const QString name = m_box.displayName(i);
        const QString colour = m_box.entryHtmlText(i);
        // "Transparent" says it all.
        const bool saysIt = name.compare(colour, Qt::CaseInsensitive) == 0;
        setItemData(i, saysIt ? name : name + u' ' + colour, Qt::AccessibleTextRole);
    }
}

void ColourComboBox::showSelection()
{
    const QSignalBlocker blocker(this);
    nameEntriesForScreenReaders();
    setAccessibleDescription(m_box.HTMLcolor());
    setCurrentIndex(m_box.selectedIndex());
    update();
    if (view())
        view()->viewport()->update();
}

void ColourComboBox::setState(const ColourBox &box)
{
    m_box = box;
    showSelection();
}

void ColourComboBox::SetColorValue(ColourValue value)
{
    m_box.SetColorValue(value);
    showSelection();
}

bool ColourComboBox::SetHTMLcolor(const QString &text)
{
    const bool read = m_box.SetHTMLcolor(text);
    showSelection();
    return read;
}

void ColourComboBox::setRectWidth(int width)
{
    if (width == m_rectWidth)
        return;
    m_rectWidth = width;
    m_listWidth = width + 110;
    update();
}

void ColourComboBox::setShowText(bool on)
{
    m_showText = on;
    update();
}

void ColourComboBox::setShowHTMLText(bool on)
{
    m_showHtmlText = on;
    update();
}

std::optional<ColourValue> ColourComboBox::askColour(ColourValue initial) const
{
    if (!m_chooseColour)
        return std::nullopt;
    const std::optional<QColor> chosen = m_chooseColour(toQColor(initial));
    if (!chosen)
        return std::nullopt;
    return toColourValue(*chosen);
}

void ColourComboBox::Change(int index)
{
    const ColourBox before = m_box;
    m_box.pickEntry(index);
    showSelection();
    if (index == m_box.customEntryIndex()) {
        // The dialog starts at the custom entry's colour. Cancelled, the box shows the colour
        // it keeps again, not the custom entry's swatch of some other colour.
        if (const auto chosen = askColour(m_box.entryColour(index)))
            m_box.SetColorValue(*chosen);
        else
            m_box = before;
        showSelection();
    }
    Q_EMIT OnChange();
}

void ColourComboBox::ChooseCustomColor()
{
    if (const auto chosen = askColour(m_box.entryColour(m_box.selectedIndex())))
        SetColorValue(*chosen);
}

void ColourComboBox::CopyHTMLcolorToClipboard() const
{
    QApplication::clipboard()->setText(m_box.HTMLcolor());
}

bool ColourComboBox::PasteHTMLcolorFromClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    // An empty text is no colour either; reading it would turn the box black.
    if (text.isEmpty())
        return false;
    SetHTMLcolor(text.left(ColourBox::MaxHtmlColorLength));
    return true;
}

void ColourComboBox::showPopup()
{
    view()->setMinimumWidth(m_listWidth);
    QComboBox::showPopup();
}

void ColourComboBox::DrawItem(
    QPainter &painter, int index, const QRect &row, bool highlighted, bool inList) const
{
    if (index < 0 || index >= m_box.entryCount())
        return;
    const QColor background = palette().color(highlighted ? QPalette::Highlight : QPalette::Base);
    const QColor foreground
        = palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text);
    painter.save();
    painter.fillRect(row, background);

    // The swatch reaches from two pixels inside the row to the column RectWidth.
    const QRect swatch(
        QPoint(row.left() + 2, row.top() + 2), QPoint(m_rectWidth - 1, row.bottom() - 2));
    painter.fillRect(swatch, toQColor(m_box.entryColour(index)));
    painter.setPen(Qt::black);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    painter.setPen(foreground);
    const int flags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter;
    const QString name = m_box.displayName(index);
    if (m_showText || inList) {
        const QRect text(QPoint(row.left() + m_rectWidth + 6, row.top()), row.bottomRight());
        painter.drawText(text, flags, name);
    }
    if (m_showHtmlText)
        painter.drawText(row, flags, m_box.entryHtmlText(index));
    painter.restore();
}

void ColourComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    // The closed box shows the selected entry as a row of the list, vertically centred.
    const QRect row(field.left(), field.center().y() - RowHeight / 2, field.width(), RowHeight);
    DrawItem(painter, currentIndex(), row, false);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(field.adjusted(0, 0, -1, -1));
    }
}

namespace {

bool stepsThroughEntries(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !event->modifiers().testFlag(Qt::AltModifier);
    }
    // Typed letters search the entries.
    return !event->text().trimmed().isEmpty()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// A closed box changes no colour from the keyboard: the keys that would step through the
// entries open the list instead, where Enter takes the entry (and the custom entry asks for its
// colour).
void ColourComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!stepsThroughEntries(event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    showPopup();
    event->accept();
}

void ColourComboBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT OnMouseDown();
    QComboBox::mousePressEvent(event);
}

CssColourComboBox::CssColourComboBox(QWidget *parent)
    : ColourComboBox(ColourBoxKind::Css, parent)
{
}

OpaqueColourComboBox::OpaqueColourComboBox(QWidget *parent)
    : ColourComboBox(ColourBoxKind::Ex, parent)
{
}

} // namespace tessaly
