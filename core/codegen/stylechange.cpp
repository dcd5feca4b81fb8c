// SPDX-License-Identifier: GPL-3.0-or-later
#include "codegen/stylechange.h"

#include <algorithm>

namespace tessaly {

namespace {

// The lines of the opening and the closing tag.
struct StyleTags
{
    qsizetype open = -1;
    qsizetype close = -1;
};

// Looks only at the first line that starts with "<style" in any letter case. If that line does not
// end with ">", so the tag runs on, there is no match even when a later line would fit. The
// closing line must be exactly "</style>" in any case, with no blanks, and must come after the
// opening line.
std::optional<StyleTags> findStyleTags(const QStringList &page)
{
    const auto open = std::find_if(page.cbegin(), page.cend(),
        [](const QString &line) { return line.startsWith(u"<style", Qt::CaseInsensitive); });
    if (open == page.cend() || !open->endsWith(u'>'))
        return std::nullopt;
    const auto close = std::find_if(open + 1, page.cend(),
        [](const QString &line) { return line.compare(u"</style>", Qt::CaseInsensitive) == 0; });
    if (close == page.cend())
        return std::nullopt;
    return StyleTags { open - page.cbegin(), close - page.cbegin() };
}

} // namespace

std::optional<QString> changedStyleText(const QStringList &shown, const QStringList &next)
{
    const std::optional<StyleTags> before = findStyleTags(shown);
    const std::optional<StyleTags> after = findStyleTags(next);
    if (!before || !after)
        return std::nullopt;
    // Both tag lines belong to the outside, so the element itself must stay as it was.
    const bool sameHead = std::equal(shown.cbegin(), shown.cbegin() + before->open + 1,
        next.cbegin(), next.cbegin() + after->open + 1);
    // The tail runs from the closing tag to the end of the page.
    if (!sameHead
        || !std::equal(shown.cbegin() + before->close, shown.cend(), next.cbegin() + after->close,
            next.cend()))
        return std::nullopt;
    // For the lines "<style>", "a{}" and "</style>", the text is "\na{}\n".
    QString text(1, u'\n');
    for (qsizetype line = after->open + 1; line < after->close; ++line)
        text += next.at(line) + u'\n';
    return text;
}

} // namespace tessaly
