// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <memory>

class QWidget;

namespace tessaly {

class BrowserView;

// Pictures of pages as the browser engine paints them, cut to what the page shows on its
// background and kept in files, so that the engine draws each page once.
class ThemePictures final : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        int entry; // told back with the picture
        QUrl page;
        QString pictureFile; // where the picture is kept
    };

    // The size a page is laid out at, and the size of its picture.
    static constexpr QSize PageSize { 720, 360 };
    static constexpr QSize PictureSize { 360, 180 };

    explicit ThemePictures(QObject *parent = nullptr);
    ~ThemePictures() override;

    // Pictures kept already are told at once; the others are painted one after another, in a
    // view that is never on screen. Without the engine only the kept ones are told.
    void render(const QList<Job> &jobs);
    bool painting() const { return !m_queue.isEmpty(); }
    // Paints no further picture: their pages are about to go.
    void stop();

Q_SIGNALS:
    void pictureReady(int entry, const QPixmap &picture);

private:
    void paintNext();
    void keepPainted();

    QList<Job> m_queue;
    std::unique_ptr<QWidget> m_host;
    BrowserView *m_view = nullptr;
};

} // namespace tessaly
