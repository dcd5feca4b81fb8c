// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>

class QAction;
class QWidget;

namespace tessaly {

// What a browser view reports. Each may be left empty.
struct BrowserEvents
{
    std::function<void(bool ok)> loadFinished;
    // A page was laid out and painted for the first time: the one asked for last by `load()`, or
    // one shown after it. A page before that load is not reported, even when it paints late.
    std::function<void()> painted;
    // A link to a page that is not a local file was followed; the view stays where it is.
    std::function<void(const QUrl &url)> linkLeavingLocalFiles;
};

// A view of the browser engine. It is a widget (`widget()`), owned by its parent widget, and goes
// with it. Each view has a profile of its own without storage: nothing it shows lands on disk.
class BrowserView
{
public:
    virtual ~BrowserView() = default;

    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // Stops the running load; the view stays on the page it shows.
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QPointF scrollPosition() const = 0;
    // Runs `source` in a world of its own, apart from the page's scripts. `done`, when given, gets
    // the script's value, or an invalid one when the script failed or the page went first.
    virtual void runScript(
        const QString &source, const std::function<void(const QVariant &)> &done = {})
        = 0;
    // Back and Forward through the pages shown, enabled while there is a page to go to.
    virtual QAction *backAction() = 0;
    virtual QAction *forwardAction() = 0;
    // Clears the history, the HTTP cache and the visited links of the view's profile.
    virtual void clearHistoryAndCache() = 0;
};

// The browser engine, in a module of its own: linking it into the program would cost every start
// a quarter of a second before the window can appear.
class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;

    // A view that reports the events given. With `painted`, it reports its first paint after each
    // load; with `linkLeavingLocalFiles`, it stays on local files.
    virtual BrowserView *createView(QWidget *parent, BrowserEvents events) = 0;
    // For example "Qt WebEngine 6.4.2 (Chromium 102.0.5005.177)".
    virtual QString version() const = 0;
};

// Loads the engine's module on first use, from the program's folder or from where it is
// installed. Null when it cannot be loaded; `error` then says why.
BrowserEngine *browserEngineModule(QString *error = nullptr);
// The engine, to show pages with: null also when the display cannot draw them.
BrowserEngine *browserEngine(QString *error = nullptr);
// A folder looked in before the others, for programs that do not lie beside the module.
void addBrowserEngineFolder(const QString &folder);

} // namespace tessaly

#define TESSALY_BROWSER_ENGINE_IID "org.tessaly.BrowserEngine/1"
Q_DECLARE_INTERFACE(tessaly::BrowserEngine, TESSALY_BROWSER_ENGINE_IID)
