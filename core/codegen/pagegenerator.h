// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/buttonrow.h"
#include "model/settings.h"
#include "support/imageexists.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace tessaly {

struct GeneratedPage
{
    enum class Status {
        Generated,
        EmptyButtonList, // nothing generated; the caller shows the "Nothing to Show" message
        InvalidButtonWidth, // the width text is not a number; errorText says so
    };

    Status status = Status::Generated;
    QString errorText;
    QStringList lines; // the whole page, one entry per line
    qsizetype cssLineCount = 0; // how many lines the stylesheet part has, after the ten head lines

    bool ok() const { return status == Status::Generated; }
    // The stylesheet part: from "/* begin body */" through "  } /* end tekst */".
    QStringList cssLines() const;
};

// The three lines of the message shown when there are no buttons.
QStringList nothingToShowLines();

// Builds the demonstration page with its stylesheet from a snapshot of the settings. Reads no
// file; the only outside question is whether an image in use exists. `userMode` 0 is Simple
// mode, any other value Advanced mode. Writing the page to a file is writeTextLines' job
// (codegen/codeoutput.h).
GeneratedPage GeneratePage(const ProjectSettings &settings, const ButtonList &buttons,
    const QString &menuClassName, int userMode, QChar decimalSeparator,
    const ImageExists &imageExists = imageFileExists);

} // namespace tessaly
