// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwindow/helpwindow.h"
#include "mainwindow/previewview.h"

#include <QWebEngineView>

// The engine's own views behind the preview and the help window, for tests that look into the
// page; null until the view is made.
inline QWebEngineView *webView(const tessaly::PreviewView *preview)
{
    return qobject_cast<QWebEngineView *>(preview->view());
}

inline QWebEngineView *webView(const tessaly::HelpWindow *help)
{
    return qobject_cast<QWebEngineView *>(help->view());
}
