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

class BrowserView;
class CentringArea;

// The preview of the generated page (`PreviewHTML`). The browser engine is loaded and the view
// inside created on first use, so the window appears without waiting for the engine.
class PreviewView final : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewView(QWidget *parent = nullptr);

    enum class Show {
        // Replaces the stylesheet of the page in view when nothing else changed, which keeps
        // its scroll position, focus and hover. Otherwise loads the file.
        InPlaceIfOnlyStyleChanged,
        Reload,
    };
    // Shows the generated page `lines`, just written to the file `path`.
    void showPage(const QString &path, const QStringList &lines, Show how);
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
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void loadAddress();
    // Covers the page shown if the load just started is still running after a while.
    void coverLater();
    void uncover();
    // Lays the cover over the view, wherever the width choice places it.
    void placeCover();
    // The view's load ended: loads the page an edit left waiting, or brings back the reader's
    // place and the stylesheet changed meanwhile.
    void finishLoad(bool ok);
    void replaceStyle(const QString &text);

    void applyPageWidth();

    QComboBox *m_width;
    QLabel *m_notice;
    CentringArea *m_viewArea;
    BrowserView *m_view = nullptr;
    QUrl m_address;
    QUrl m_pendingUrl;
    QPointF m_pendingScroll;
    // Between the view's loadStarted and loadFinished.
    bool m_loading = false;
    // Since the last load was asked for.
    QElapsedTimer m_loadTime;
    // An edit came during a short load: the latest page is loaded when it ends.
    bool m_loadWhenFinished = false;
    // Loads the latest page once edits that came during a long load pause.
    QTimer *m_supersedingLoad;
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
};

} // namespace tessaly
