// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace tessaly {

// One button of the menu. A target of "none" means the link gets no target attribute.
struct ButtonRow
{
    QString caption;
    QString link;
    QString target = QStringLiteral("none");

    bool operator==(const ButtonRow &) const = default;
};

using ButtonList = QList<ButtonRow>;

} // namespace tessaly
