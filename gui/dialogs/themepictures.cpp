// SPDX-License-Identifier: GPL-3.0-or-later
#include "themepictures.h"

#include "browserengine/browserengine.h"
#include "support/atomicfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace tessaly {

namespace {

// The part of the page that is not its background (the colour of its corner), with a margin,
// fitted into `size` on that background.
QPixmap shownPart(const QImage &page, QSize size)
{
    const QRgb background = page.pixel(0, 0);
    QRect content;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != background)
                content |= QRect(x, y, 1, 1);
        }
    }
    if (content.isEmpty())
        content = page.rect();
    const QImage part = page.copy(content.adjusted(-12, -12, 12, 12) & page.rect())
                            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap picture(size);
    picture.fill(QColor::fromRgb(background));
    QPainter painter(&picture);
    painter.drawImage((size.width() - part.width()) / 2, (size.height() - part.height()) / 2, part);
    return picture;
}

} // namespace

ThemePictures::ThemePictures(QObject *parent)
    : QObject(parent)
{
}

// The view goes before its host, and its reports with it.
ThemePictures::~ThemePictures() = default;

void ThemePictures::render(const QList<Job> &jobs)
{
    for (const Job &job : jobs) {
        QPixmap kept;
        if (QFileInfo::exists(job.pictureFile) && kept.load(job.pictureFile))
            Q_EMIT pictureReady(job.entry, kept);
        else
            m_queue.append(job);
    }
    if (m_queue.isEmpty() || m_view)
        return;
    BrowserEngine *engine = browserEngine();
    if (!engine) {
        m_queue.clear();
        return;
    }
    m_host = std::make_unique<QWidget>();
    // Laid out and painted like a window of its own, but never shown on the screen.
    m_host->setAttribute(Qt::WA_DontShowOnScreen);
    m_host->resize(PageSize);
    BrowserEvents events;
    events.painted = [this] { keepPainted(); };
    m_view = engine->createView(m_host.get(), std::move(events));
    auto *layout = new QVBoxLayout(m_host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view->widget());
    m_host->show();
    paintNext();
}

void ThemePictures::stop()
{
    m_queue.clear();
    m_view = nullptr;
    m_host.reset();
}

void ThemePictures::paintNext()
{
    if (m_queue.isEmpty()) {
        m_view = nullptr;
        m_host.reset();
        return;
    }
    m_view->load(m_queue.front().page);
}

void ThemePictures::keepPainted()
{
    if (m_queue.isEmpty())
        return;
    const Job job = m_queue.takeFirst();
    const QPixmap picture = shownPart(
        m_view->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32), PictureSize);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A picture that cannot be kept is painted again next time.
    if (picture.save(&buffer, "PNG") && QDir().mkpath(QFileInfo(job.pictureFile).path()))
        writeFileAtomically(job.pictureFile, png);
    Q_EMIT pictureReady(job.entry, picture);
    // Not from within the view's own report: the last picture deletes the view.
    QMetaObject::invokeMethod(this, &ThemePictures::paintNext, Qt::QueuedConnection);
}

} // namespace tessaly
