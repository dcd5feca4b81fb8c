// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a menu into raw page bytes: a page either fails, has no markers, or comes out with
// the bytes before its first region unchanged and reads as up to date a second time.
#include "fuzzcheck.h"
#include "site/pagemarkers.h"
#include "site/sitemenu.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SiteMenu site(QStringLiteral("<ul>\r\n<li><a href=\"index.html\">Caf\u00e9</a></li>\r\n"
                                        "<li><a href=\"shop/\">\u2615</a></li>\r\n</ul>\r\n"),
        QStringLiteral("/* begin m */\r\ndiv.m { font-family: \"Caf\u00e9\"; }\r\n"),
        QStringLiteral("/site"));
    const QByteArray page(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QStringLiteral("/site/shop/index.html");
    const PageUpdate first = site.update(path, page);
    if (first.status != PageUpdate::Status::Changed)
        return 0;
    const MarkerScan scan = scanMarkers(page);
    FUZZ_CHECK(!scan.error && !scan.regions.isEmpty());
    const qsizetype head = scan.regions.front().begin;
    FUZZ_CHECK(first.bytes.first(head) == page.first(head));
    FUZZ_CHECK(site.update(path, first.bytes).status == PageUpdate::Status::UpToDate);
    return 0;
}
