// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/settingsfile.h"
#include "document/projectdocument.h"
#include "mainwindow/mainwindow.h"
#include "scripteddialogs.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class QColor;
class QWidget;

namespace tessaly {

// A window's caption as the desktop shows it, "[*]" turned into the mark of unsaved changes.
QString shownTitle(const QWidget &window);

// How many pixels of the widget's place on the screen have the colour: what the user sees there,
// the browser engine's drawing included (on an X display).
int pixelsOnScreen(const QWidget *widget, const QColor &colour);

// A whole main window on a fresh document, with scripted dialogs and every file of the run in a
// temporary folder.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T> T *find(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    // Replaces the list from code with rows named "B0", "B1", … (link "l0", …, target "none").
    void setRows(int count);
    QStringList captions() const;
    // Clicks a row, with modifiers such as Qt::ControlModifier to extend the selection.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {});
    void typeInto(const QString &name, const QString &text);
    QString textOf(const QString &name) const;
    // Lines of a code view.
    QStringList viewLines(const QString &name) const;
    // A control of the style tabs, its tab brought to the front.
    template <typename T> T *shown(const char *name)
    {
        T *widget = find<T>(QString::fromLatin1(name));
        showStyleTabOf(widget);
        return widget;
    }
    void showStyleTabOf(QWidget *widget);
    // The user's acts on the controls of the style tabs: an item of a list, text typed over a
    // number box's text, a click on a button, a click on an item of a radio group.
    void pick(const char *name, int index);
    void type(const char *name, const QString &text);
    void click(const char *name);
    void clickRadio(const char *name, int index);
    // Top of a widget in the client area below the menu bar, measured on the real widgets.
    int clientTop(const QWidget *widget) const;

    // The settings file as the next run reads it.
    SettingsFile storedSettings() const { return SettingsFile(folders.settingsFile); }

    // Every file of the run lies in `folder`, the user folder; it is the program folder too
    // when a test sets startPortable before SetUp.
    bool startPortable = false;
    QTemporaryDir folder;
    AppFolders folders;
    ScriptedDialogs dialogs;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<MainWindow> window;
};

} // namespace tessaly
