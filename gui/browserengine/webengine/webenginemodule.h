// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browserengine/browserengine.h"

#include <QObject>

namespace tessaly {

// The browser engine over Qt WebEngine, loaded by the program after its window is shown.
class WebEngineModule final : public QObject, public BrowserEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TESSALY_BROWSER_ENGINE_IID)
    Q_INTERFACES(tessaly::BrowserEngine)

public:
    BrowserView *createView(QWidget *parent, BrowserEvents events) override;
    QString version() const override;
};

} // namespace tessaly
