// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

class DialogService;
struct FileTypeRegistration;

// The settings dialog's "Associate .tsy to Tessaly" and "Remove association" for this user.
// What was done is announced as a status message; a folder that cannot be written is reported
// in an error box.
class FileTypeCommands final : public QObject
{
    Q_OBJECT

public:
    FileTypeCommands(DialogService *dialogs, const QString &programPath, QObject *parent = nullptr);

    void associate();
    void removeAssociation();

Q_SIGNALS:
    void statusMessage(const QString &text);

private:
    void report(const FileTypeRegistration &result, const QString &done);

    DialogService *m_dialogs;
    QString m_programPath;
};

} // namespace tessaly
