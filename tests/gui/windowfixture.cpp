// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include "mainwindow/buttonlistview.h"
#include "mainwindow/styletabs/styletabs.h"
#include "widgets/codeeditor.h"
#include "widgets/radiogroupbox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace tessaly {

// A widget that was never shown has no native window, so there is no title to read.
QString shownTitle(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->title() : QStringLiteral("<not shown>");
}

// Grabs the screen area under the widget from the primary screen and counts pixels equal to the
// colour; QColor's == means only exact matches count.
int pixelsOnScreen(const QWidget *widget, const QColor &colour)
{
    // grabWindow with window id 0 takes coordinates on the whole screen, so the widget's origin is
    // mapped to global coordinates first.
    const QPoint origin = widget->mapToGlobal(QPoint());
    const QImage shot
        = QGuiApplication::primaryScreen()
              ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
              .toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixelColor(x, y) == colour;
    return count;
}

// The folder, document and settings are made first, because the window receives pointers to all
// three.
void WindowTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    folders = folderLayout(folder.path(), true);
    // startPortable has to be set before SetUp runs; when it is false, the program folder and its
    // portable marker move to a "program/" subfolder.
    if (!startPortable) {
        // Normal mode: the program lies apart from the user folder.
        folders.programFolder = folder.filePath(QStringLiteral("program/"));
        folders.portableMarkerFile = folders.programFolder + QStringLiteral("_pini.dat");
    }
    settings = std::make_unique<SettingsFile>(folders.settingsFile);
    document = std::make_unique<ProjectDocument>(QChar(u'.'));
    window = std::make_unique<MainWindow>(document.get(), settings.get(), &dialogs, folders);
    // The test waits until the window is exposed, so that clicks and screen grabs reach real,
    // drawn widgets.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WindowTest::TearDown()
{
    // Destroys in the reverse order of creation, so the window goes while the document and
    // settings it points to still exist.
    window.reset();
    document.reset();
    settings.reset();
}

void WindowTest::setRows(int count)
{
    // For example, setRows(2) gives B0/l0/none and B1/l1/none; replaceButtons swaps the whole list
    // for these rows.
    ButtonList rows;
    for (int i = 0; i < count; ++i)
        rows.append(
            { QStringLiteral("B%1").arg(i), QStringLiteral("l%1").arg(i), QStringLiteral("none") });
    document->replaceButtons(rows);
}

QStringList WindowTest::captions() const
{
    QStringList names;
    for (const ButtonRow &row : document->buttons())
        names.append(row.caption);
    return names;
}

void WindowTest::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    ButtonListView *list = window->findChild<ButtonListView *>(QStringLiteral("ButtonText"));
    // The click goes to the centre of the row's first-column cell on the viewport, since item
    // views receive their mouse events there.
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void WindowTest::typeInto(const QString &name, const QString &text)
{
    QWidget *widget = window->findChild<QWidget *>(name);
    ASSERT_NE(widget, nullptr) << qPrintable(name);
    // The field is cleared, then the text is typed key by key, so the editor reacts as it would to
    // the user; any other kind of widget is left untouched.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->clear();
        QTest::keyClicks(edit, text);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
    }
}

void WindowTest::showStyleTabOf(QWidget *widget)
{
    StyleTabs *tabs = window->styleTabs();
    for (int i = 0; i < tabs->count(); ++i) {
        // Each tab whose page contains the widget is selected, so when more than one does, the
        // last of them stays in front.
        if (tabs->widget(i)->isAncestorOf(widget))
            tabs->setCurrentIndex(i);
    }
}

void WindowTest::pick(const char *name, int index)
{
    auto *box = shown<QComboBox>(name);
    box->setCurrentIndex(index);
    // A combo box emits activated only for user choices, not for setCurrentIndex, so the signal is
    // emitted here by hand to reach its handlers.
    Q_EMIT box->activated(index);
}

void WindowTest::type(const char *name, const QString &text)
{
    auto *box = shown<QAbstractSpinBox>(name);
    // Selecting all first makes the typed text replace the box's text instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

void WindowTest::click(const char *name)
{
    QTest::mouseClick(shown<QAbstractButton>(name), Qt::LeftButton);
}

void WindowTest::clickRadio(const char *name, int index)
{
    QTest::mouseClick(shown<RadioGroupBox>(name)->buttons().at(index), Qt::LeftButton);
}

QString WindowTest::textOf(const QString &name) const
{
    QWidget *widget = window->findChild<QWidget *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    // A missing name or any other kind of widget yields an empty string.
    return {};
}

QStringList WindowTest::viewLines(const QString &name) const
{
    return editorLines(window->findChild<QsciScintilla *>(name));
}

int WindowTest::clientTop(const QWidget *widget) const
{
    // The position is taken relative to the window, minus the menu bar: for example, a widget at y
    // = 30 under a 25 px menu bar gives 5.
    return widget->mapTo(window.get(), QPoint(0, 0)).y() - window->menuBar()->height();
}

} // namespace tessaly
