// SPDX-License-Identifier: GPL-3.0-or-later
#include "themecommands.h"

#include "app/shippedfiles.h"
#include "codegen/codeoutput.h"
#include "codegen/pagegenerator.h"
#include "dialogs/dialogservice.h"
#include "dialogs/projectfiledialog.h"
#include "dialogs/themedialog.h"
#include "dialogs/themepictures.h"
#include "document/buttonpresets.h"
#include "document/projectdocument.h"
#include "document/projectlifecycle.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/themes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tessaly {

namespace {

using enum SettingId;

QColor colourOf(const ProjectSettings &settings, SettingId id)
{
    // The colour passes through its HTML text; text QColor cannot parse gives an invalid colour.
    return QColor::fromString(settings.colour(id).HTMLcolor());
}

// What a theme shows until the engine has painted it, or where there is no engine: the page with
// a button in each state, in the state's colours.
QPixmap drawnPicture(const ProjectSettings &settings)
{
    QPixmap picture(ThemePictures::PictureSize);
    // The background is filled first, so the buttons are painted over the page colour.
    picture.fill(colourOf(settings, BGColor));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the value 1 lays the buttons side by side; any other value stacks them.
    const bool horizontal = settings.integer(rgDisplayMenu) == 1;
    const QSize button = horizontal ? QSize(120, 44) : QSize(180, 44);
    const std::array<std::pair<SettingState, QString>, 3> states
        = { { { SettingState::Link, QStringLiteral("Link") },
            { SettingState::Hover, QStringLiteral("Hover") },
            { SettingState::Visited, QStringLiteral("Visited") } } };
    QFont font(settings.text(ButtonFont));
    font.setPixelSize(18);
    painter.setFont(font);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const StateSettingIds &ids = stateSettings(states[i].first);
        // Each button is offset by the earlier buttons' size plus 8 px per step. Horizontally the
        // faces start at x 16, 144 and 272 (120 px wide, 8 px gaps); vertically at y 16, 68 and
        // 120.
        const int step = int(i) * 8 + 16;
        const QRect face = horizontal ? QRect(QPoint(step + int(i) * button.width(), 24), button)
                                      : QRect(QPoint(24, step + int(i) * button.height()), button);
        painter.fillRect(face, colourOf(settings, ids.faceColour));
        painter.setPen(colourOf(settings, ids.fontColour));
        painter.drawText(face, Qt::AlignCenter, states[i].second);
    }
    return picture;
}

// Named after the page it shows, so a picture is painted again when its theme or the generator
// changes.
QString pictureName(const QString &pagePath)
{
    QFile page(pagePath);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // An unreadable page still gets a name, the same one for every unreadable page. Otherwise the
    // name is 40 hex digits plus ".png".
    if (page.open(QIODevice::ReadOnly))
        hash.addData(&page);
    return QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".png");
}

// A theme's picture shows its menu alone, without the sample text of the page.
QStringList menuAlone(QStringList lines)
{
    // indexOf matches a whole line. The rule goes in just before the line that is exactly
    // "</style>", so it is the last rule of the style block. A page without that line, or with it
    // first, is left unchanged.
    const qsizetype styleEnd = lines.indexOf(QStringLiteral("</style>"));
    if (styleEnd > 0)
        lines.insert(
            styleEnd, QStringLiteral("div.main, p.tekst, div.sidebar > ul { display: none; }"));
    return lines;
}

} // namespace

QString themePictureFolder()
{
    // The pictures live in the shared cache, so they outlast a run and can be reused by name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/tessaly/themes/");
}

ThemeCommands::ThemeCommands(ProjectDocument *document, ProjectLifecycle *lifecycle,
    DialogService *dialogs, const AppFolders &folders, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_lifecycle(lifecycle)
    , m_dialogs(dialogs)
    , m_folders(folders)
    , m_themesFolder(themesFolder(folders.programFolder))
    , m_window(window)
    , m_pictures(new ThemePictures(this))
{
    // A finished picture reaches the dialog only while m_dialog is set; the entry index is the
    // dialog's.
    connect(
        m_pictures, &ThemePictures::pictureReady, this, [this](int entry, const QPixmap &picture) {
            if (m_dialog)
                m_dialog->setPicture(entry, picture);
        });
}

ThemeCommands::~ThemeCommands() = default;

QList<ThemeChoice> ThemeCommands::choices() const
{
    // Program themes come first, then the user folder's readable .btt templates sorted by name.
    // The dialog's entry indexes are indexes into this list.
    QList<ThemeChoice> found;
    for (const Theme &theme : themesIn(m_themesFolder))
        found.append({ theme.name, theme.path, false });
    const QFileInfoList templates
        = QDir(m_folders.userFolder)
              .entryInfoList({ QStringLiteral("*.btt") }, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : templates)
        found.append({ info.completeBaseName(), info.filePath(), true });
    return found;
}

std::optional<ThemeCommands::Look> ThemeCommands::readLook(
    const ThemeChoice &choice, QString *error) const
{
    IniFile file;
    // error must not be null: it is both passed to load and written here.
    if (!file.load(choice.path, error))
        return std::nullopt;
    if (!file.hasSection(ButtonSection)) {
        *error = QStringLiteral("it holds no [Button] section");
        return std::nullopt;
    }
    // The look starts from the current record. A user's template is read as project settings, a
    // program theme through applyTheme.
    Look look { m_document->settings(), {} };
    if (choice.ownTemplate) {
        ReadProjectSettings(
            file, false, look.settings, m_folders.imageFolder(), m_document->decimalSeparator());
    } else {
        tessaly::applyTheme(
            file, look.settings, m_folders.imageFolder(), m_document->decimalSeparator());
    }
    ReadButtonList(file, DataSection, look.sampleButtons);
    // A file without rows gets the preset sample rows, so a new project or preview still has
    // buttons.
    if (look.sampleButtons.isEmpty())
        look.sampleButtons = presetSampleRows();
    return look;
}

std::optional<ThemeCommands::Look> ThemeCommands::readLookOrSay(const ThemeChoice &choice) const
{
    QString error;
    std::optional<Look> look = readLook(choice, &error);
    if (!look)
        m_dialogs->error(cannotFileMessage(QStringLiteral("open"), choice.path, error));
    return look;
}

bool ThemeCommands::applyChoice(const ThemeChoice &choice)
{
    const std::optional<Look> look = readLookOrSay(choice);
    if (!look)
        return false;
    // Only the settings are replaced; the open project's buttons stay, all in one history step.
    m_document->replaceProject(QStringLiteral("Apply Theme %1").arg(choice.name), look->settings);
    Q_EMIT themeApplied();
    return true;
}

bool ThemeCommands::newFromChoice(const ThemeChoice &choice)
{
    const std::optional<Look> look = readLookOrSay(choice);
    // The theme is read before closing, so an unreadable theme leaves the open project alone.
    // CloseCommand may also stop here when the user cancels.
    if (!look || !m_lifecycle->CloseCommand())
        return false;
    // The new project has no file but holds a history step, so it counts as changed.
    m_document->replaceProject(
        QStringLiteral("New from Theme %1").arg(choice.name), look->settings, look->sampleButtons);
    Q_EMIT themeApplied();
    return true;
}

ThemeDialog *ThemeCommands::dialog() const { return m_dialog; }

bool ThemeCommands::picturesPainted() const { return !m_pictures->painting(); }

void ThemeCommands::NewFromTheme() { openDialog(true); }

void ThemeCommands::ApplyTheme() { openDialog(false); }

void ThemeCommands::openDialog(bool newProject)
{
    // Only one dialog exists at a time. A new temporary folder replaces the previous one, deleting
    // its pages.
    if (m_dialog)
        return;
    const QList<ThemeChoice> offered = choices();
    m_pages = std::make_unique<QTemporaryDir>();
    QList<ThemeDialogEntry> entries;
    QList<ThemePictures::Job> jobs;
    for (int entry = 0; entry < offered.size(); ++entry) {
        const ThemeChoice &choice = offered.at(entry);
        QString error;
        const std::optional<Look> look = readLook(choice, &error);
        // Every choice gets an entry, even an unreadable one, which is drawn with the current
        // settings. Only readable choices get a page and a render job.
        const ProjectSettings &settings = look ? look->settings : m_document->settings();
        entries.append({ choice.name, choice.ownTemplate, drawnPicture(settings) });
        if (!look)
            continue;
        const QString page = pageFile(
            QStringLiteral("picture-%1").arg(entry), settings, look->sampleButtons, menuAlone);
        if (!page.isEmpty())
            jobs.append(
                { entry, QUrl::fromLocalFile(page), themePictureFolder() + pictureName(page) });
    }
    m_dialog = new ThemeDialog(
        newProject ? QStringLiteral("New from Theme") : QStringLiteral("Apply Theme"),
        newProject ? QStringLiteral("&Create") : QStringLiteral("&Apply"), entries, m_window);
    // The dialog deletes itself on close. The destroyed handler then stops rendering and removes
    // the temporary pages.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // offered is captured by value, so entry indexes stay valid for the dialog's whole life.
    connect(m_dialog, &ThemeDialog::currentEntryChanged, this,
        [this, offered, newProject](int entry) { showPreview(offered, entry, newProject); });
    connect(m_dialog, &QDialog::accepted, this, [this, offered, newProject] {
        const int entry = m_dialog->currentEntry();
        // A negative entry means nothing is selected, and the dialog's acceptance does nothing.
        if (entry < 0)
            return;
        if (newProject)
            newFromChoice(offered.at(entry));
        else
            applyChoice(offered.at(entry));
    });
    connect(m_dialog, &QObject::destroyed, this, [this] {
        m_pictures->stop();
        m_pages.reset();
    });
    // The selected entry is previewed before the pictures start rendering.
    showPreview(offered, m_dialog->currentEntry(), newProject);
    m_pictures->render(jobs);
    m_dialog->open();
}

void ThemeCommands::showPreview(const QList<ThemeChoice> &offered, int entry, bool newProject)
{
    if (entry < 0 || !m_dialog)
        return;
    QString error;
    // The file is read again on every change of entry; a read error is not reported here.
    const std::optional<Look> look = readLook(offered.at(entry), &error);
    if (!look)
        return;
    const ButtonList &own = m_document->buttons();
    // A new project, or one without rows, shows the theme on the sample rows; otherwise on the
    // user's own buttons.
    const ButtonList &buttons = newProject || own.isEmpty() ? look->sampleButtons : own;
    const QString page = pageFile(QStringLiteral("preview-%1").arg(entry), look->settings, buttons);
    if (!page.isEmpty())
        m_dialog->showPreview(QUrl::fromLocalFile(page));
}

QString ThemeCommands::pageFile(const QString &name, const ProjectSettings &settings,
    const ButtonList &buttons, const std::function<QStringList(QStringList)> &shown) const
{
    // The user mode comes from the given settings, not the document's.
    const GeneratedPage page = GeneratePage(settings, buttons, m_document->menuClassName(),
        settings.integer(UserMode), m_document->decimalSeparator());
    // m_pages must already exist; openDialog creates it before any page is written.
    const QString path = m_pages->filePath(name + QStringLiteral(".html"));
    // A page that fails to generate or write gives an empty path, and callers skip it.
    if (!page.ok() || !writeTextLines(path, shown ? shown(page.lines) : page.lines))
        return {};
    return path;
}

} // namespace tessaly
