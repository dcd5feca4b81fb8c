// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

namespace tessaly {

// Where the about box's two links lead.
inline const QUrl ContactAddress(QStringLiteral("mailto:info@tessaly.example"));
inline const QUrl HomePage(QStringLiteral("https://tessaly.example/"));

// A label that opens its address through the desktop when clicked.
class LinkLabel final : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, const QUrl &url, QWidget *parent);

    const QUrl &url() const { return m_url; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Enter, Return and Space open the link when it has the focus, which Tab gives it.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl m_url;
};

// "About ...": the product, its maker's links, and the versions and licences of the libraries
// the program runs on.
class AboutBoxForm final : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBoxForm(QWidget *parent = nullptr);
};

// The title drawn with a grey shadow two pixels right and down.
class ShadowTitle final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tessaly
