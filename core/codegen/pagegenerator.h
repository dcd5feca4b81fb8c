#pragma once

#include "model/buttonrow.h"
#include "model/settings.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

// Asks whether an image path names an existing regular file. The generator touches the file
// system through this alone, so tests can answer it.
using ImageExists = std::function<bool(const QString &path)>;
bool imageFileExists(const QString &path);

struct GeneratedPage
{
    enum class Status {
        Generated,
        EmptyButtonList,    // nothing generated; the caller shows the "Nothing to Show" message
        InvalidButtonWidth, // the width text is not a number; errorText says so
    };

    Status status = Status::Generated;
    QString errorText;
    QStringList lines; // the whole page, one entry per line

    bool ok() const { return status == Status::Generated; }
    // The stylesheet part: from "/* begin body */" through "  } /* end tekst */".
    QStringList cssLines() const;
};

// The three lines of the message shown when there are no buttons.
QStringList nothingToShowLines();

GeneratedPage GeneratePage(const ProjectSettings &settings, const ButtonList &buttons,
                           const QString &menuClassName, int userMode, QChar decimalSeparator,
                           const ImageExists &imageExists = imageFileExists);

} // namespace tessaly
