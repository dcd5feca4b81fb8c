// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// QScintilla's headers use the bare Qt keywords, which this project switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals

#include <QFont>
#include <QStringList>

namespace tessaly {

// A code view or memo that Tab and Shift+Tab leave, like any other field: the code is read, not
// indented, so a tab character is not worth a trap for the keyboard.
class CodeView final : public QsciScintilla
{
public:
    // `name` is what assistive tools call the view.
    CodeView(const QString &name, QWidget *parent);

protected:
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The fixed-pitch font of the code views and the link memo.
QFont codeFont();

// The lines of an editor as the commands read them, whatever line breaks it holds.
QStringList editorLines(const QsciScintilla *editor);

} // namespace tessaly
