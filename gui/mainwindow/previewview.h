// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QUrl>
#include <QWidget>

class QLabel;
class QWebEngineView;

namespace tessaly {

// The preview of the generated page (`PreviewHTML`). The browser view inside is created on
// first use, so the window appears without waiting for the browser engine.
class PreviewView final : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewView(QWidget *parent = nullptr);
    ~PreviewView() override;

    // Loads the file. Reloading the page already shown keeps its scroll position. Until the
    // preview is first shown, only the address is kept and the browser view is not created.
    void NavigatePreview(const QString &path);
    void goBack();
    void goForward();
    // Clears the view's history, the profile's HTTP cache and its visited links.
    void clearHistoryAndCache();

    // Null until first use.
    QWebEngineView *view() const { return m_view; }
    QWebEngineView *ensureView();
    // The address last navigated to, shown or not.
    const QUrl &address() const { return m_address; }

    // A message shown above the page until the next navigation.
    void showNotice(const QString &text);
    // The message shown, or nothing.
    QString notice() const;

Q_SIGNALS:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void restoreScroll(bool ok);

    QLabel *m_notice;
    QWebEngineView *m_view = nullptr;
    QUrl m_address;
    QUrl m_pendingUrl;
    QPointF m_pendingScroll;
};

} // namespace tessaly
