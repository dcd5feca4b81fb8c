// SPDX-License-Identifier: GPL-3.0-or-later
#include "codeeditor.h"

#include "widgets/accessibility.h"

#include <QRegularExpression>

namespace tessaly {

CodeView::CodeView(const QString &name, QWidget *parent)
    : QsciScintilla(parent)
{
    // Assistive tools call the view by this name, since the view's text changes and says nothing
    // of what the view is.
    setAccessibleName(name);
}

// QScintilla keeps both keys for itself; the window's focus chain takes them back.
bool CodeView::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void CodeView::paintEvent(QPaintEvent *event)
{
    // QScintilla paints first so the focus frame lies on top of the text; the frame is drawn only
    // while the view has the keyboard focus.
    QsciScintilla::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(viewport());
}

void CodeView::focusInEvent(QFocusEvent *event)
{
    QsciScintilla::focusInEvent(event);
    // Repainting the viewport lets paintEvent draw the focus frame as soon as the focus arrives,
    // and drop it in focusOutEvent.
    viewport()->update();
}

void CodeView::focusOutEvent(QFocusEvent *event)
{
    QsciScintilla::focusOutEvent(event);
    viewport()->update();
}

QFont codeFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    return font;
}

QStringList editorLines(const QsciScintilla *editor)
{
    // CRLF is tried before a lone CR, so "a\r\nb" splits into "a" and "b" rather than leaving an
    // empty line between them. A text that ends in a break gives a last empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return editor->text().split(lineBreak);
}

} // namespace tessaly
