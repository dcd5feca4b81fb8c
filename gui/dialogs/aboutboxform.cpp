// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutboxform.h"

#include "browserengine/browserengine.h"
#include "widgets/colourscheme.h"

#include <Qsci/qsciglobal.h>

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tessaly {

namespace {

constexpr int AboutBoxClientWidth = 491;
constexpr int AboutBoxClientHeight = 254;
// The licence line and the lines on the libraries below the description.
constexpr int LicenceLineHeight = 20;
constexpr int LibraryLinesHeight = 76;
const QColor BoxColour(0xEE, 0xEE, 0xEE);

QLabel *placeLabel(QLabel *label, const QRect &geometry, Qt::Alignment alignment = Qt::AlignLeft)
{
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QFont scaledFont(const QFont &base, double factor, bool bold = false)
{
    QFont font = base;
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

QString browserEngineVersion()
{
    const BrowserEngine *engine = browserEngineModule();
    return engine ? engine->version() : QStringLiteral("Qt WebEngine (not loaded)");
}

// The versions of Qt, Qt WebEngine and QScintilla in use, then the licence of every third-party
// part the program runs on.
QStringList libraryLines()
{
    return {
        QStringLiteral("Qt %1, %2, QScintilla %3")
            .arg(QLatin1StringView(qVersion()), browserEngineVersion(),
                QLatin1StringView(QSCINTILLA_VERSION_STR)),
        QStringLiteral("Qt and Qt WebEngine: GNU LGPL 3 (Chromium parts under BSD-style licences)"),
        QStringLiteral("QScintilla: GNU GPL 3"),
        QStringLiteral("Fonts: none shipped, the system's own are used"),
        QStringLiteral("(Liberation: GNU GPL 2 with font exception; DejaVu: Bitstream Vera "
                       "licence)"),
    };
}

} // namespace

LinkLabel::LinkLabel(const QString &text, const QUrl &url, QWidget *parent)
    : QLabel(text, parent)
    , m_url(url)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(url.toString());
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(url.toString());
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x46, 0xD5));
    setPalette(palette);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QDesktopServices::openUrl(m_url);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        QDesktopServices::openUrl(m_url);
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    const QRect text = painter.boundingRect(rect(), int(alignment()), this->text());
    painter.drawRect(text.adjusted(-2, -1, 1, 0).intersected(rect().adjusted(0, 0, -1, -1)));
}

void ShadowTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int flags = int(alignment());
    painter.setPen(Qt::gray);
    painter.drawText(rect().translated(2, 2), flags, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags, text());
}

AboutBoxForm::AboutBoxForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutBoxForm"));
    setWindowTitle(QStringLiteral("About Tessaly"));
    const int height = AboutBoxClientHeight + LicenceLineHeight + LibraryLinesHeight;
    setFixedSize(AboutBoxClientWidth, height);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BoxColour);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(20, 18, 48, 48);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));

    auto *title = new ShadowTitle(QStringLiteral("Tessaly 1.2"), this);
    title->setObjectName(QStringLiteral("ProductName"));
    title->setFont(scaledFont(font(), 2.6, true));
    placeLabel(title, { 0, 14, AboutBoxClientWidth, 52 }, Qt::AlignHCenter);

    auto *program = new QLabel(QStringLiteral("Programma: Tessaly"), this);
    program->setObjectName(QStringLiteral("ProgramName"));
    placeLabel(program, { 180, 78, 200, 18 });
    auto *version = new QLabel(QStringLiteral("Versie: 1.2"), this);
    version->setObjectName(QStringLiteral("Version"));
    placeLabel(version, { 180, 96, 200, 18 });

    auto *description
        = new QLabel(QStringLiteral("Create with ease buttons with CSS for your websites"), this);
    description->setObjectName(QStringLiteral("Comments"));
    description->setFont(scaledFont(font(), 1.15));
    placeLabel(description, { 0, 128, AboutBoxClientWidth, 22 }, Qt::AlignHCenter);

    auto *mail = new LinkLabel(ContactAddress.path(), ContactAddress, this);
    mail->setObjectName(QStringLiteral("LL_Mail"));
    placeLabel(mail, { 60, 162, 180, 18 }, Qt::AlignHCenter);
    auto *home = new LinkLabel(QStringLiteral("visit homepage"), HomePage, this);
    home->setObjectName(QStringLiteral("LL_Homepage"));
    placeLabel(home, { 251, 162, 180, 18 }, Qt::AlignHCenter);

    auto *licence = new QLabel(QStringLiteral("Free software under the GNU General Public "
                                              "License, version 3 or later"),
        this);
    licence->setObjectName(QStringLiteral("LicenceLine"));
    placeLabel(licence, { 12, 190, AboutBoxClientWidth - 24, LicenceLineHeight }, Qt::AlignHCenter);

    auto *libraries = new QLabel(libraryLines().join(u'\n'), this);
    libraries->setObjectName(QStringLiteral("LibraryLines"));
    libraries->setFont(scaledFont(font(), 0.9));
    QPalette small = libraries->palette();
    small.setColor(QPalette::WindowText, LabelColour);
    libraries->setPalette(small);
    placeLabel(libraries,
        { 12, 190 + LicenceLineHeight, AboutBoxClientWidth - 24, LibraryLinesHeight + 8 },
        Qt::AlignHCenter);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry((AboutBoxClientWidth - 90) / 2, height - 40, 90, 26);
    ok->setDefault(true);
    applyButtonTheme(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace tessaly
