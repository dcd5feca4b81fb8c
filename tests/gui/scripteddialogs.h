// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dialogservice.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace tessaly {

// Answers the window's dialogs as a test tells it and records every message, so no test ever
// waits on a modal box.
class ScriptedDialogs final : public DialogService
{
public:
    enum class Kind {
        Information,
        Warning,
        Error,
        Question,
        FileConflict,
        OpenFile,
        SaveFile,
        Font,
        Colour,
        NewButton
    };

    struct Message
    {
        Kind kind;
        QString text; // the message, or the dialog's title
        QString caption = {}; // of a question with Cancel
    };

    // Answers, used in order; when none is queued a question is answered No and every dialog
    // is cancelled.
    QQueue<bool> questionAnswers;
    // For the questions with Cancel; none queued answers No.
    QQueue<Answer> choiceAnswers;
    // For the questions with buttons of their own: the label to press; none queued, or a label
    // the question lacks, closes the box.
    QQueue<QString> buttonAnswers;
    // For the file conflicts; none queued answers Skip.
    QQueue<ConflictAnswer> conflictAnswers;
    QQueue<FileDialogResult> fileAnswers;
    QQueue<std::optional<QFont>> fontAnswers;
    QQueue<std::optional<QColor>> colourAnswers;
    QQueue<std::optional<NewButtonPreset>> presetAnswers;

    QList<Message> messages;
    QList<FileDialogRequest> fileRequests;

    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    Answer questionWithCancel(const QString &caption, const QString &text) override;
    qsizetype choice(
        const QString &caption, const QString &text, const QStringList &buttons) override;
    ConflictAnswer fileConflict(const QString &text) override;
    FileDialogResult openFileName(const FileDialogRequest &request) override;
    FileDialogResult saveFileName(const FileDialogRequest &request) override;
    std::optional<QFont> font(const QFont &initial) override;
    std::optional<QColor> colour(const QColor &initial) override;
    std::optional<NewButtonPreset> newButtonPreset() override;

    // The texts of the recorded messages of one kind, in order.
    QStringList texts(Kind kind) const;
    void clear()
    {
        messages.clear();
        fileRequests.clear();
    }
};

} // namespace tessaly
