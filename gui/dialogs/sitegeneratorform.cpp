// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitegeneratorform.h"

#include "app/settingsfile.h"
#include "dialogs/dialogservice.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace tessaly {

namespace {

const QLatin1StringView SiteFolderKey("lopsite");
const QLatin1StringView GeneratorKey("fisite"); // 1-based, as a filter index

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QString fileReport(const QDir &site, const GeneratorExport::File &file)
{
    const QString name = site.relativeFilePath(file.path);
    switch (file.status) {
    case GeneratorExport::Status::UpToDate:
        return QStringLiteral("up to date: ") + name;
    case GeneratorExport::Status::Changed:
        return QStringLiteral("updated: ") + name;
    case GeneratorExport::Status::Failed:
        return QStringLiteral("cannot write ") + name + QStringLiteral(": ") + file.error;
    }
    return {};
}

} // namespace

SiteGeneratorForm::SiteGeneratorForm(
    SettingsFile *settings, DialogService *dialogs, FragmentsSource fragments, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_fragments(std::move(fragments))
    , m_generator(named(new QComboBox(this), "cbSiteGenerator"))
    , m_site(named(new QLineEdit(this), "edSiteFolder"))
    , m_lines(named(new QPlainTextEdit(this), "LayoutLines"))
    , m_result(named(new QLabel(this), "LabelExportResult"))
{
    setObjectName(QStringLiteral("SiteGenerator_Form"));
    setWindowTitle(QStringLiteral("Export for Site Generator"));

    for (const SiteGenerator generator : SiteGenerators)
        m_generator->addItem(siteGeneratorTitle(generator));
    m_generator->setCurrentIndex(
        std::clamp(settings->filterIndex(GeneratorKey) - 1, 0, m_generator->count() - 1));
    m_site->setText(settings->remembered(SiteFolderKey));
    m_site->setPlaceholderText(QStringLiteral("the folder of the site's configuration"));
    m_lines->setReadOnly(true);
    m_lines->setTabChangesFocus(true);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margins = 2 * (m_lines->frameWidth() + int(m_lines->document()->documentMargin()));
    m_lines->setFixedHeight(m_lines->fontMetrics().lineSpacing() * 4 + margins + 2);
    m_result->setWordWrap(true);
    // Room for a long error, so the dialog keeps its size.
    m_result->setMinimumHeight(m_result->fontMetrics().lineSpacing() * 3);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setAccessibleName(QStringLiteral("Export result"));

    auto *browse = named(new QPushButton(QStringLiteral("&Browse…"), this), "BtnBrowseSite");
    auto *copy = named(new QPushButton(QStringLiteral("&Copy"), this), "BtnCopyLines");
    auto *buttons = new QDialogButtonBox(this);
    auto *exportButton = named(
        buttons->addButton(QStringLiteral("&Export"), QDialogButtonBox::AcceptRole), "BtnExport");
    named(buttons->addButton(QDialogButtonBox::Close), "BtnClose");
    exportButton->setDefault(true);

    auto *siteRow = new QHBoxLayout;
    siteRow->addWidget(m_site, 1);
    siteRow->addWidget(browse);
    auto *linesRow = new QHBoxLayout;
    linesRow->addWidget(m_lines, 1);
    linesRow->addWidget(copy, 0, Qt::AlignTop);
    auto *form = new QFormLayout(this);
    form->addRow(buddyLabel(QStringLiteral("&Generator:"), m_generator), m_generator);
    form->addRow(buddyLabel(QStringLiteral("Site &folder:"), m_site), siteRow);
    form->addRow(buddyLabel(QStringLiteral("&Lines for the layout:"), m_lines), linesRow);
    form->addRow(m_result);
    form->addRow(buttons);
    setMinimumWidth(560);

    // Down the form, each button after its field.
    const QList<QWidget *> tabOrder { m_generator, m_site, browse, m_lines, copy, exportButton };
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    showLayoutLines();
    connect(m_generator, &QComboBox::currentIndexChanged, this, [this] {
        showLayoutLines();
        m_result->clear();
    });
    connect(browse, &QPushButton::clicked, this, &SiteGeneratorForm::BtnBrowseSiteClick);
    connect(copy, &QPushButton::clicked, this, &SiteGeneratorForm::BtnCopyLinesClick);
    // Export leaves the dialog open, so its result can be read and the lines copied.
    connect(buttons, &QDialogButtonBox::accepted, this, &SiteGeneratorForm::BtnExportClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

SiteGenerator SiteGeneratorForm::generator() const
{
    return SiteGenerators[m_generator->currentIndex()];
}

void SiteGeneratorForm::showLayoutLines()
{
    const QStringList lines = layoutLines(generator());
    m_lines->setPlainText(QStringLiteral("In the head:\n  ") + lines.at(0)
        + QStringLiteral("\nWhere the menu goes:\n  ") + lines.at(1));
}

void SiteGeneratorForm::BtnBrowseSiteClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Site folder");
    request.folder
        = m_site->text().trimmed().isEmpty() ? QDir::homePath() : m_site->text().trimmed();
    request.chooseFolder = true;
    const FileDialogResult chosen = m_dialogs->openFileName(request);
    if (!chosen.accepted())
        return;
    m_site->setText(QDir::toNativeSeparators(chosen.path));
    m_result->clear();
}

void SiteGeneratorForm::BtnCopyLinesClick()
{
    QGuiApplication::clipboard()->setText(layoutLines(generator()).join(u'\n') + u'\n');
}

void SiteGeneratorForm::BtnExportClick()
{
    const QString site = m_site->text().trimmed();
    if (site.isEmpty()) {
        report(QStringLiteral("Choose the site's folder first."));
        m_site->setFocus();
        return;
    }
    report(exportToSite(site));
}

QString SiteGeneratorForm::exportToSite(const QString &site)
{
    const std::variant<MenuFragments, QString> fragments = m_fragments();
    if (const QString *reason = std::get_if<QString>(&fragments))
        return *reason;
    const GeneratorExport result
        = exportGeneratorIncludes(generator(), site, std::get<MenuFragments>(fragments), false);
    if (!result.error.isEmpty())
        return u'"' + site + QStringLiteral("\" ") + result.error
            + QStringLiteral("; nothing was changed.");
    m_settings->storeFolder(QDir::cleanPath(site) + u'/', SiteFolderKey);
    m_settings->storeFilterIndex(m_generator->currentIndex() + 1, GeneratorKey);
    QStringList lines;
    for (const GeneratorExport::File &file : result.files)
        lines.append(fileReport(QDir(site), file));
    return lines.join(u'\n');
}

void SiteGeneratorForm::report(const QString &text) { m_result->setText(text); }

} // namespace tessaly
