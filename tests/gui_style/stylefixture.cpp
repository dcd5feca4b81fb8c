// SPDX-License-Identifier: GPL-3.0-or-later
#include "stylefixture.h"

#include "widgets/numberbox.h"
#include "widgets/radiogroupbox.h"

#include <QComboBox>

namespace tessaly {

void StyleTabsTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    // A comma decimal separator, so the em texts the tests type and expect read like "0,5".
    document = std::make_unique<ProjectDocument>(QChar(u','));
    tabs = std::make_unique<StyleTabs>(document.get(), &dialogs, folder.path());
    tabs->resize(745, 250);
    tabs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabs.get()));
    // What the preview controller does on each user change.
    QObject::connect(document.get(), &ProjectDocument::edited, document.get(), [this] {
        if (!document->updatesSuspended()) {
            ++refreshes;
            document->markChanged();
        }
    });
}

void StyleTabsTest::TearDown()
{
    // The tabs hold the document's pointer, so they are destroyed first.
    tabs.reset();
    document.reset();
}

void StyleTabsTest::replace(const std::function<void(ProjectSettings &)> &change)
{
    // Works on a copy and hands the whole record back at once, the way a project is loaded.
    ProjectSettings changed = document->settings();
    change(changed);
    document->replaceSettings(changed);
}

void StyleTabsTest::pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated; emitting it afterwards is what makes the
    // change read as the user's.
    Q_EMIT box->activated(index);
}

void StyleTabsTest::clickRadio(RadioGroupBox *group, int index)
{
    QTest::mouseClick(group->buttons().at(index), Qt::LeftButton);
}

void StyleTabsTest::showTabOf(QWidget *widget)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // The loop does not stop at the first match: every tab is checked and the last one holding
        // the widget is shown.
        if (tabs->widget(i)->isAncestorOf(widget))
            tabs->setCurrentIndex(i);
    }
}

void StyleTabsTest::typeInto(EmNumberBox *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace tessaly
