// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripteddialogs.h"

namespace tessaly {

// Each dialog call appends a Message with its kind and text, so a test can read them later through
// texts; information, warning and error only record and return nothing.
void ScriptedDialogs::information(const QString &text)
{
    messages.append({ Kind::Information, text });
}

void ScriptedDialogs::warning(const QString &text) { messages.append({ Kind::Warning, text }); }

void ScriptedDialogs::error(const QString &text) { messages.append({ Kind::Error, text }); }

bool ScriptedDialogs::question(const QString &text)
{
    messages.append({ Kind::Question, text });
    // Answers come off a queue that is filled before the call, in call order; once it is empty,
    // every further question returns false.
    return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
}

DialogService::Answer ScriptedDialogs::questionWithCancel(
    const QString &caption, const QString &text)
{
    messages.append({ Kind::Question, text, caption });
    // With no scripted answer left, the three-way question falls back to Answer::No.
    return choiceAnswers.isEmpty() ? Answer::No : choiceAnswers.dequeue();
}

qsizetype ScriptedDialogs::choice(
    const QString &caption, const QString &text, const QStringList &buttons)
{
    messages.append({ Kind::Question, text, caption });
    // A queued answer is a button label, not an index, so it is looked up among the buttons passed
    // to this call.
    const qsizetype chosen
        = buttonAnswers.isEmpty() ? -1 : buttons.indexOf(buttonAnswers.dequeue());
    // An unmatched label and an empty queue both pick the last button: with buttons Save, Discard,
    // Cancel and a queued "Keep", indexOf gives -1 and the result is 2.
    return chosen < 0 ? buttons.size() - 1 : chosen;
}

ConflictAnswer ScriptedDialogs::fileConflict(const QString &text)
{
    messages.append({ Kind::FileConflict, text });
    // When no answer is queued, a default-constructed ConflictAnswer is returned.
    return conflictAnswers.isEmpty() ? ConflictAnswer() : conflictAnswers.dequeue();
}

FileDialogResult ScriptedDialogs::openFileName(const FileDialogRequest &request)
{
    messages.append({ Kind::OpenFile, request.title });
    // The whole request is kept, not only its title. Open and save share fileRequests and the
    // fileAnswers queue, so answers are used in the order of either call.
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? FileDialogResult() : fileAnswers.dequeue();
}

FileDialogResult ScriptedDialogs::saveFileName(const FileDialogRequest &request)
{
    messages.append({ Kind::SaveFile, request.title });
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? FileDialogResult() : fileAnswers.dequeue();
}

std::optional<QFont> ScriptedDialogs::font(const QFont &)
{
    messages.append({ Kind::Font, QString() });
    // The font passed in is ignored, and an empty queue yields std::nullopt.
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<QColor> ScriptedDialogs::colour(const QColor &)
{
    messages.append({ Kind::Colour, QString() });
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

std::optional<NewButtonPreset> ScriptedDialogs::newButtonPreset()
{
    messages.append({ Kind::NewButton, QString() });
    return presetAnswers.isEmpty() ? std::nullopt : presetAnswers.dequeue();
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    // Matching texts come back in the order they were recorded, duplicates included; captions are
    // left out.
    QStringList found;
    for (const Message &message : messages) {
        if (message.kind == kind)
            found.append(message.text);
    }
    return found;
}

} // namespace tessaly
