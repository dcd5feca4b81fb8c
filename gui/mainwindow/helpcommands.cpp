#include "helpcommands.h"

#include "app/shippedfiles.h"
#include "dialogs/aboutboxform.h"
#include "dialogs/dialogservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tessaly {

HelpCommands::HelpCommands(DialogService *dialogs, const QString &programFolder, QWidget *window)
    : QObject(window)
    , m_dialogs(dialogs)
    , m_programFolder(programFolder)
    , m_window(window)
{
}

void HelpCommands::HelpClick()
{
    const QString path = guideFile(m_programFolder);
    // The desktop would open a missing file without a word, or not at all.
    if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    m_dialogs->warning(
        QStringLiteral("Cannot open the help file\n%1").arg(QDir::toNativeSeparators(path)));
}

void HelpCommands::about1Click()
{
    AboutBoxForm box(m_window);
    box.exec();
}

} // namespace tessaly
