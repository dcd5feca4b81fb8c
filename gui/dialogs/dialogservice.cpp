// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogservice.h"

#include "dialogs/imagepreview.h"
#include "dialogs/newbuttonform.h"
#include "support/atomicfile.h"
#include "support/paths.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tessaly {

QString userFileFolder(const QString &remembered, const QString &projectPath)
{
    if (!remembered.isEmpty())
        return remembered;
    if (projectPath != NoFile && !projectPath.isEmpty())
        return QFileInfo(projectPath).absolutePath() + u'/';
    return QDir::homePath() + u'/';
}

bool maySaveOver(DialogService &dialogs, const QString &path)
{
    return !isReadOnlyFile(path)
        || dialogs.question(QStringLiteral("%1 is read-only. Save over it anyway?")
                                .arg(QFileInfo(path).fileName()));
}

WidgetDialogService::WidgetDialogService(QWidget *parent)
    : m_parent(parent)
{
}

void WidgetDialogService::information(const QString &text)
{
    QMessageBox::information(m_parent, QStringLiteral("Information"), text);
}

void WidgetDialogService::warning(const QString &text)
{
    QMessageBox::warning(m_parent, QStringLiteral("Warning"), text);
}

void WidgetDialogService::error(const QString &text)
{
    QMessageBox::critical(m_parent, QStringLiteral("Error"), text);
}

bool WidgetDialogService::question(const QString &text)
{
    return QMessageBox::question(
               m_parent, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

DialogService::Answer WidgetDialogService::questionWithCancel(
    const QString &caption, const QString &text)
{
    switch (QMessageBox::question(m_parent, caption, text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

qsizetype WidgetDialogService::choice(
    const QString &caption, const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> added;
    for (const QString &label : buttons)
        added.append(box.addButton(label, QMessageBox::ActionRole));
    box.setDefaultButton(qobject_cast<QPushButton *>(added.constFirst()));
    box.setEscapeButton(added.constLast());
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    return chosen < 0 ? added.size() - 1 : chosen;
}

ConflictAnswer WidgetDialogService::fileConflict(const QString &text)
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, m_parent);
    QPushButton *replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
    QPushButton *keepBoth = box.addButton(QStringLiteral("&Keep both"), QMessageBox::AcceptRole);
    QPushButton *skip = box.addButton(QStringLiteral("&Skip"), QMessageBox::RejectRole);
    // Keeping both loses nothing.
    box.setDefaultButton(keepBoth);
    box.setEscapeButton(skip);
    box.setCheckBox(new QCheckBox(QStringLiteral("Do the same for the other files"), &box));
    box.exec();
    ConflictAnswer answer;
    answer.forAll = box.checkBox()->isChecked();
    if (box.clickedButton() == replace)
        answer.choice = ConflictChoice::Replace;
    else if (box.clickedButton() == keepBoth)
        answer.choice = ConflictChoice::KeepBoth;
    return answer;
}

FileDialogResult WidgetDialogService::openFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

FileDialogResult WidgetDialogService::saveFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

FileDialogResult WidgetDialogService::runFileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(m_parent, request.title, request.folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.imagePreview)
        addImagePreview(dialog);
    if (request.chooseFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const int used = request.filters.indexOf(dialog.selectedNameFilter());
    return { dialog.selectedFiles().constFirst(), used < 0 ? 1 : used + 1 };
}

std::optional<QFont> WidgetDialogService::font(const QFont &initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, m_parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<QColor> WidgetDialogService::colour(const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, m_parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<NewButtonPreset> WidgetDialogService::newButtonPreset()
{
    NewButtonForm form(m_parent);
    form.exec();
    return form.preset();
}

} // namespace tessaly
