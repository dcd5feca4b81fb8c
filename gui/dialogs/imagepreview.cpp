// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagepreview.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace tessaly {

namespace {

constexpr int PreviewSide = 160;

void showPreview(QLabel *preview, const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only pictures larger than the preview are scaled, so small button images stay crisp.
    if (size.isValid() && (size.width() > PreviewSide || size.height() > PreviewSide))
        reader.setScaledSize(size.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        preview->setPixmap({});
        preview->setText(QStringLiteral("(no preview)"));
        return;
    }
    preview->setPixmap(QPixmap::fromImage(image));
    preview->setToolTip(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

} // namespace

void addImagePreview(QFileDialog &dialog)
{
    // The side panel needs the dialog's own widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *layout = qobject_cast<QGridLayout *>(dialog.layout());
    if (!layout)
        return;
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("ImagePreview"));
    preview->setFixedSize(PreviewSide + 8, PreviewSide + 8);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(preview, 1, layout->columnCount(), layout->rowCount() - 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
        [preview](const QString &path) { showPreview(preview, path); });
}

} // namespace tessaly
