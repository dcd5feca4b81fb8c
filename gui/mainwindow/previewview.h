// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace tessaly {

class BrowserEngine;
class BrowserView;
class CentringArea;

// The preview of the generated page (`PreviewHTML`). The browser engine is loaded and the view
// inside created on first use, so the window appears without waiting for the engine.
class PreviewView final : public QWidget
{
    Q_OBJECT

public:
    // Without `engine`, the engine of the module, loaded when the first page is shown.
    explicit PreviewView(QWidget *parent = nullptr, BrowserEngine *engine = nullptr);
    ~PreviewView() override;

    // What the preview does with the latest page it was asked to show.
    enum class State {
        // No load of the preview runs.
        Idle,
        // The latest page loads; the page before stays in view until the new one is painted.
        Loading,
        // An outdated page loads; the latest one is loaded when that load ends.
        Waiting,
        // A long load of an outdated page was stopped; the latest page is loaded once the edits
        // pause.
        Pausing,
    };
    State state() const { return m_state; }

    // Makes the page in view the generated page `lines` of the file `path`, where only its
    // stylesheet or only its menu's items changed: it keeps its scroll position, focus and hover.
    // False when the page must be loaded.
    bool changeInPlace(const QString &path, const QStringList &lines);
    // Loads the generated page `lines`, just written to the file `path`.
    void showPage(const QString &path, const QStringList &lines);
    // The view may show another version of the page than the one last shown (the file kept an
    // older one, or the history holds one): the next page is loaded, not changed in place.
    void forgetShownPage() { m_shownPage.clear(); }
    // Loads the file. Reloading the page already shown keeps its scroll position. Until the
    // preview is first shown, only the address is kept and the browser view is not created.
    void NavigatePreview(const QString &path);
    void goBack();
    void goForward();
    // Clears the view's history, the profile's HTTP cache and its visited links.
    void clearHistoryAndCache();

    // The browser view's widget; null until first use.
    QWidget *view() const;
    // Null, with a notice shown, when the browser engine cannot be loaded.
    BrowserView *ensureView();
    // The address last navigated to, shown or not.
    const QUrl &address() const { return m_address; }

    // The width the page is laid out at: the whole preview area, or the width of a tablet or a
    // phone (in CSS pixels) centred in it.
    enum class PageWidth { Full, Tablet, Phone };
    void setPageWidth(PageWidth width);
    PageWidth pageWidth() const;
    static int pixels(PageWidth width);

    // A message shown above the page until the next navigation.
    void showNotice(const QString &text);
    // The message shown, or nothing.
    QString notice() const;

Q_SIGNALS:
    // The latest page asked for, or a page the reader went to, finished loading.
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Event {
        // A new page is asked for (`m_address`).
        Asked,
        Loaded,
        Failed,
        // The page was painted for the first time after a load.
        Painted,
        EditsPaused,
        CoverDue,
        // The page in view did not take a change of its menu.
        MenuChangeFailed,
    };
    // The one place where the state changes, and the cover with it.
    void handle(Event event);
    void load();
    // Asks the view for the latest page.
    void startLoad();
    // The latest page loaded: names the state of its menu, brings back the reader's place and
    // the stylesheet changed meanwhile.
    void restoreReader();
    void cover();
    void uncover();
    // Lays the cover over the view, wherever the width choice places it.
    void placeCover();
    void replaceStyle(const QString &text);
    // Sends the change of the menu from `shown` to `lines` to the page; false when it cannot be
    // made in place.
    bool changeMenu(const QStringList &shown, const QStringList &lines);

    void applyPageWidth();

    QComboBox *m_width;
    QLabel *m_notice;
    CentringArea *m_viewArea;
    BrowserView *m_view = nullptr;
    QUrl m_address;
    BrowserEngine *m_engine;
    State m_state = State::Idle;
    // The address and the reader's place of the page loading.
    QUrl m_pendingUrl;
    QPointF m_pendingScroll;
    // Since the latest page was asked for.
    QElapsedTimer m_loadTime;
    // Loads the latest page once edits that came during a long load pause.
    QTimer *m_editsPause;
    // Hides the page before when a load takes long, until the new page is painted.
    QLabel *m_cover;
    QTimer *m_coverDelay;
    // The generated page last shown, loaded or updated in place; empty when the view may hold
    // another version of it (moved through the history).
    QStringList m_shownPage;
    // The last stylesheet replaced in place since the last load, applied again when that load
    // finishes: the load may have read the file before the change was written.
    QString m_styleSinceLoad;
    // Orders the replacements inside the page: an older one never overwrites a newer one.
    qint64 m_styleSequence = 0;
    // Names the state of the menu in view: set in the page when a load of the latest page
    // finished, and by each change of its menu. A change is made only to the state it was worked
    // out from, so a change never lands twice or on another load of the page.
    qint64 m_menuState = 0;
    qint64 m_menuStatesMade = 0;
    // Loads asked of the view: a change of the menu that failed needs no load when one started
    // after it.
    qint64 m_loadsStarted = 0;
};

} // namespace tessaly
