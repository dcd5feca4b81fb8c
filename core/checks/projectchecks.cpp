// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectchecks.h"

#include "colours/csscolour.h"
#include "support/linkscheme.h"

#include <QSet>

#include <array>
#include <cmath>

namespace tessaly {

namespace {

double channelLuminance(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(ColourValue colour)
{
    // The value is laid out 0x00BBGGRR.
    return 0.2126 * channelLuminance(int(colour & 0xFF))
        + 0.7152 * channelLuminance(int((colour >> 8) & 0xFF))
        + 0.0722 * channelLuminance(int((colour >> 16) & 0xFF));
}

std::optional<CssColour> cssColour(const ProjectSettings &settings, SettingId id)
{
    return parseCssColour(settings.colour(id).HTMLcolor());
}

// The colours a browser reads from a state's rule and the rule below it.
struct StateColours
{
    CssColour page;
    CssColour face;
    CssColour font;
};

std::optional<StateColours> stateColours(const ProjectSettings &settings, SettingState state)
{
    const StateSettingIds &ids = stateSettings(state);
    const std::optional<CssColour> page = cssColour(settings, SettingId::BGColor);
    const std::optional<CssColour> face = cssColour(settings, ids.faceColour);
    const std::optional<CssColour> font = cssColour(settings, ids.fontColour);
    if (!page || !face || !font)
        return std::nullopt;
    return StateColours { *page, *face, *font };
}

// A visited link's colour: its own red, green and blue with the link state's opacity. A visited
// face of plain "transparent" counts as unset, so the link state's face shows.
CssColour visitedColour(CssColour visited, const CssColour &link, bool face)
{
    if (face && visited == CssColour { 0, 0, 0, 0 })
        return link;
    visited.alpha = link.alpha;
    return visited;
}

// What a link that is not visited takes where browsers ignore the link state's colour text: the
// face of no rule (transparent) and the browser's own link colour, which is opaque. A visited
// link takes only the opacity of these, or the face where its own is transparent.
CssColour unvisitedFace(const ProjectSettings &settings, SettingId id)
{
    return cssColour(settings, id).value_or(CssColour { 0, 0, 0, 0 });
}

CssColour unvisitedFont(const ProjectSettings &settings, SettingId id)
{
    return cssColour(settings, id).value_or(CssColour { 0, 0, 0xEE, 1 });
}

const char *stateSubject(SettingState state)
{
    switch (state) {
    case SettingState::Hover:
        return "hover";
    case SettingState::Visited:
        return "visited";
    default:
        return "link";
    }
}

QString usedImage(const ProjectSettings &settings, SettingState state)
{
    const StateSettingIds &ids = stateSettings(state);
    return settings.isChecked(ids.useImage) ? settings.text(ids.image) : QString();
}

void appendContrastFindings(
    QList<Finding> &findings, const ProjectSettings &settings, SettingState state)
{
    const StateContrast contrast = stateContrast(settings, state);
    if (!contrast.measured)
        return;
    Finding::Severity severity = Finding::Severity::Ok;
    QString verdict;
    if (contrast.ratio < MinimumContrast) {
        severity = Finding::Severity::Error;
        verdict = QStringLiteral(", below 4.5");
    } else if (contrast.ratio < EnhancedContrast) {
        severity = Finding::Severity::Note;
        verdict = QStringLiteral(", below 7");
    }
    const QString against
        = contrast.backgroundIsPage ? QStringLiteral("page background ") : QString();
    findings.append({ QString::fromLatin1(stateSubject(state)), severity,
        QStringLiteral("contrast %1 (%2 on %3%4)%5")
            .arg(contrastText(contrast.ratio), ColourBox::ColorToHTMLcolor(contrast.font), against,
                ColourBox::ColorToHTMLcolor(contrast.background), verdict) });
}

bool isKnownTarget(const QString &target)
{
    static const QStringList Known = { QStringLiteral("none"), QStringLiteral("_blank"),
        QStringLiteral("_self"), QStringLiteral("_parent"), QStringLiteral("_top") };
    return Known.contains(target, Qt::CaseInsensitive);
}

// The file a link asks for when it writes a "#" as "%23" before its query or fragment: browsers
// take the escape as part of the name. Empty when it does not.
QString fileNamedWithHash(const QString &link)
{
    qsizetype pathEnd = link.size();
    for (const QChar mark : { u'?', u'#' }) {
        const qsizetype at = link.indexOf(mark);
        if (at >= 0 && at < pathEnd)
            pathEnd = at;
    }
    QString path = link.first(pathEnd);
    if (!path.contains(QStringLiteral("%23"), Qt::CaseInsensitive))
        return {};
    return path.replace(QStringLiteral("%23"), QStringLiteral("#"), Qt::CaseInsensitive);
}

// A menu button that links where one of its own sub-buttons does offers that page twice, and a
// reader who taps the menu button to open the submenu is taken there instead.
void appendSubmenuFindings(QList<Finding> &findings, const ButtonList &buttons)
{
    for (qsizetype first = 0; first < buttons.size();) {
        const qsizetype end = blockEnd(buttons, first);
        const QString link = buttons.at(first).link.trimmed();
        for (qsizetype sub = first + 1; sub < end && !link.isEmpty(); ++sub) {
            if (buttons.at(sub).link.trimmed() != link)
                continue;
            findings.append({ QStringLiteral("button %1").arg(first + 1), Finding::Severity::Note,
                QStringLiteral("the menu button links to '%1' like its sub-button %2")
                    .arg(link)
                    .arg(sub + 1) });
        }
        first = end;
    }
}

void appendButtonFindings(QList<Finding> &findings, const ButtonList &buttons)
{
    QSet<QString> seenLinks;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const ButtonRow &row = buttons.at(i);
        const QString subject = QStringLiteral("button %1").arg(i + 1);
        const auto add = [&](Finding::Severity severity, const QString &text) {
            findings.append({ subject, severity, text });
        };
        const QString link = row.link.trimmed();
        if (row.caption.trimmed().isEmpty())
            add(Finding::Severity::Error, QStringLiteral("empty caption"));
        if (link.isEmpty())
            add(Finding::Severity::Note, QStringLiteral("empty link"));
        else if (seenLinks.contains(link))
            add(Finding::Severity::Note, QStringLiteral("duplicate link '%1'").arg(link));
        if (linkScheme(row.link) == u"javascript")
            add(Finding::Severity::Error, QStringLiteral("javascript: link"));
        if (const QString file = fileNamedWithHash(link); !file.isEmpty())
            add(Finding::Severity::Note,
                QStringLiteral("'%1' asks for a file named '%2'; write # for a fragment")
                    .arg(link, file));
        if (!isKnownTarget(row.target.trimmed()))
            add(Finding::Severity::Note,
                QStringLiteral("target '%1' names a frame the page must have").arg(row.target));
        seenLinks.insert(link);
    }
    appendSubmenuFindings(findings, buttons);
}

// An error for each colour text of the measured colours that browsers ignore.
void appendColourTextFindings(QList<Finding> &findings, const ProjectSettings &settings)
{
    const auto check = [&](const QString &subject, const QString &what, SettingId id) {
        const QString &text = settings.colour(id).HTMLcolor();
        if (!parseCssColour(text)) {
            findings.append({ subject, Finding::Severity::Error,
                QStringLiteral("%1 '%2' is no CSS colour; browsers ignore it").arg(what, text) });
        }
    };
    check(QStringLiteral("page"), QStringLiteral("background colour"), SettingId::BGColor);
    for (const SettingState state :
        { SettingState::Link, SettingState::Hover, SettingState::Visited }) {
        const StateSettingIds &ids = stateSettings(state);
        const QString subject = QString::fromLatin1(stateSubject(state));
        check(subject, QStringLiteral("font colour"), ids.fontColour);
        check(subject, QStringLiteral("face colour"), ids.faceColour);
    }
}

void appendTargetSizeFindings(
    QList<Finding> &findings, const ProjectSettings &settings, SettingState state)
{
    const double height
        = buttonHeightPixels(settings, state, settings.integer(SettingId::UserMode));
    if (height >= MinimumTargetPixels)
        return;
    findings.append({ QString::fromLatin1(stateSubject(state)), Finding::Severity::Note,
        QStringLiteral("buttons are %1 px high at the default font size (16 px), below 24 px "
                       "(target size)")
            .arg(pixelText(height)) });
}

void appendPhoneWidthFinding(
    QList<Finding> &findings, const ProjectSettings &settings, const ButtonList &buttons)
{
    if (!menuOverflowsPhone(settings, buttons))
        return;
    findings.append({ QStringLiteral("menu"), Finding::Severity::Note,
        QStringLiteral("the horizontal menu is %1 px wide at the default font size (16 px), wider "
                       "than a phone screen (375 px); consider Stack on narrow screens")
            .arg(pixelText(menuWidthPixels(settings, buttons))) });
}

} // namespace

double buttonHeightPixels(const ProjectSettings &settings, SettingState state, int userMode)
{
    // The line height is set on the list in em of the page's font, and the link is one line.
    double height = settings.em(SettingId::iButtonHeight).value * DefaultFontPixels;
    const BorderLook border = borderLook(settings, state, userMode != 0);
    if (!border.declared)
        return height;
    constexpr int HiddenStyle = 1; // "none" and "hidden" draw nothing
    for (const std::size_t side : { std::size_t(0), std::size_t(2) }) {
        if (border.styles[side] > HiddenStyle)
            height += border.widths[side];
    }
    return height;
}

double menuWidthPixels(const ProjectSettings &settings, const ButtonList &buttons)
{
    // Counted as the page lays the menu out: one item per block.
    qsizetype topRow = 0;
    for (qsizetype first = 0; first < buttons.size(); first = blockEnd(buttons, first))
        ++topRow;
    // A button's width is in em of its own font size.
    const double button = settings.em(SettingId::iButtonWidth).value
        * settings.em(SettingId::ButtonFontSize).value * DefaultFontPixels;
    return double(topRow) * (button + settings.integer(SettingId::MenuMargin));
}

bool menuOverflowsPhone(const ProjectSettings &settings, const ButtonList &buttons)
{
    return settings.integer(SettingId::rgDisplayMenu) == 1
        && !settings.isChecked(SettingId::cbWebStack)
        && menuWidthPixels(settings, buttons) > PhoneWidthPixels;
}

QString pixelText(double pixels) { return QString::number(std::round(pixels * 100) / 100); }

double contrastRatio(ColourValue first, ColourValue second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

StateContrast stateContrast(const ProjectSettings &settings, SettingState state)
{
    StateContrast contrast;
    std::optional<StateColours> colours = stateColours(settings, state);
    if (colours && state == SettingState::Visited) {
        const StateSettingIds &link = stateSettings(SettingState::Link);
        colours->face
            = visitedColour(colours->face, unvisitedFace(settings, link.faceColour), true);
        colours->font
            = visitedColour(colours->font, unvisitedFont(settings, link.fontColour), false);
    }
    if (!colours) {
        contrast.measured = false;
        return contrast;
    }
    const CssColour canvas { 255, 255, 255, 1 };
    const CssColour page = paintedOver(colours->page, canvas);
    const CssColour face = paintedOver(colours->face, page);
    contrast.font = paintedOver(colours->font, face).value();
    contrast.background = face.value();
    contrast.backgroundIsPage = colours->face.alpha == 0;
    contrast.ratio = contrastRatio(contrast.font, contrast.background);
    return contrast;
}

QString contrastText(double ratio)
{
    double hundredths = std::floor(ratio * 100);
    // The product may round up to the next whole number.
    if (hundredths / 100 > ratio)
        hundredths -= 1;
    return QString::number(hundredths / 100, 'f', 2);
}

QStringList ignoredVisitedTransparency(const ProjectSettings &settings)
{
    const StateSettingIds &link = stateSettings(SettingState::Link);
    const StateSettingIds &visited = stateSettings(SettingState::Visited);
    QStringList ignored;
    const auto compare = [&](const QString &what, SettingId linkId, SettingId visitedId) {
        const std::optional<CssColour> linkColour = cssColour(settings, linkId);
        const std::optional<CssColour> visitedColour = cssColour(settings, visitedId);
        if (linkColour && visitedColour && linkColour->alpha != visitedColour->alpha)
            ignored.append(what);
    };
    compare(QStringLiteral("font colour"), link.fontColour, visited.fontColour);
    compare(QStringLiteral("face colour"), link.faceColour, visited.faceColour);
    return ignored;
}

QStringList ignoredVisitedSettings(const ProjectSettings &settings, int userMode)
{
    const StateSettingIds &link = stateSettings(SettingState::Link);
    const StateSettingIds &visited = stateSettings(SettingState::Visited);
    const bool advanced = userMode != 0;
    QStringList ignored;
    const QString image = usedImage(settings, SettingState::Visited);
    if (!image.isEmpty() && image != usedImage(settings, SettingState::Link))
        ignored.append(QStringLiteral("background image"));
    if (advanced) {
        if (settings.integer(visited.fontWeight) != settings.integer(link.fontWeight))
            ignored.append(QStringLiteral("font weight"));
        if (settings.integer(visited.alignment) != settings.integer(link.alignment))
            ignored.append(QStringLiteral("alignment"));
        if (settings.em(visited.letterSpacing).value != settings.em(link.letterSpacing).value)
            ignored.append(QStringLiteral("letter spacing"));
    }
    const BorderLook visitedBorder = borderLook(settings, SettingState::Visited, advanced);
    const BorderLook linkBorder = borderLook(settings, SettingState::Link, advanced);
    if (visitedBorder.declared && visitedBorder.widths != linkBorder.widths)
        ignored.append(QStringLiteral("border width"));
    if (visitedBorder.declared && visitedBorder.styles != linkBorder.styles)
        ignored.append(QStringLiteral("border style"));
    if (advanced && settings.em(visited.padding).value != settings.em(link.padding).value)
        ignored.append(QStringLiteral("padding"));
    return ignored;
}

QString severityText(Finding::Severity severity)
{
    switch (severity) {
    case Finding::Severity::Ok:
        return QStringLiteral("ok");
    case Finding::Severity::Note:
        return QStringLiteral("note");
    case Finding::Severity::Error:
        break;
    }
    return QStringLiteral("error");
}

QList<Finding> checkProject(const ProjectSettings &settings, const ButtonList &buttons)
{
    QList<Finding> findings;
    appendColourTextFindings(findings, settings);
    for (const SettingState state :
        { SettingState::Link, SettingState::Hover, SettingState::Visited })
        appendContrastFindings(findings, settings, state);
    for (const SettingState state :
        { SettingState::Link, SettingState::Hover, SettingState::Visited })
        appendTargetSizeFindings(findings, settings, state);
    for (const QString &colour : ignoredVisitedTransparency(settings)) {
        findings.append({ QStringLiteral("visited"), Finding::Severity::Note,
            colour
                + QStringLiteral("'s transparency is ignored: browsers take it from the link "
                                 "state") });
    }
    const int userMode = settings.integer(SettingId::UserMode);
    for (const QString &setting : ignoredVisitedSettings(settings, userMode)) {
        findings.append({ QStringLiteral("visited"), Finding::Severity::Note,
            setting
                + QStringLiteral(" is ignored: browsers apply only colours to visited links") });
    }
    appendPhoneWidthFinding(findings, settings, buttons);
    appendButtonFindings(findings, buttons);
    return findings;
}

} // namespace tessaly
