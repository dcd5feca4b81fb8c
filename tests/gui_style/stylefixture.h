// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/projectdocument.h"
#include "mainwindow/styletabs/styletabs.h"
#include "qtprinters.h"
#include "scripteddialogs.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;

namespace tessaly {

class EmNumberBox;
class RadioGroupBox;

// The style tabs alone on a document with a comma decimal separator, scripted dialogs and a
// temporary image folder. `refreshes` counts the refreshes the window would run.
class StyleTabsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T> T *find(const QString &name) const
    {
        T *found = tabs->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    // Sets the record from code, as opening a project does.
    void replace(const std::function<void(ProjectSettings &)> &change);
    // The user's pick of a list entry.
    static void pick(QComboBox *box, int index);
    // The user's click on a radio button of a group.
    static void clickRadio(RadioGroupBox *group, int index);
    // Shows the tab that holds the widget, so that mouse events reach it.
    void showTabOf(QWidget *widget);
    // Selects the box's text and types over it.
    static void typeInto(EmNumberBox *box, const QString &text);

    const ProjectSettings &settings() const { return document->settings(); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<StyleTabs> tabs;
    int refreshes = 0;
};

} // namespace tessaly
