// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagegenerator.h"

#include "notation.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace tessaly {

namespace {

using enum SettingId;

// The document head up to and including the opening of the style element.
constexpr qsizetype HeadLineCount = 10;
// Roughly the lines of a page besides the menu items.
constexpr qsizetype FixedLineCount = 160;

constexpr QStringView SampleParagraphs[6] = {
    u"Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Maecenas nisi. Praesent pharetra "
    u"augue quis magna. Nulla eros. Donec quis urna in lorem nonummy iaculis. Suspendisse tempor "
    u"venenatis mauris. Cras pulvinar purus id leo posuere imperdiet. Duis aliquam elementum "
    u"ipsum. Proin non leo. Aliquam erat volutpat. Etiam ultricies pede eget nulla.",

    u"Class aptent taciti sociosqu ad litora torquent per conubia nostra, per inceptos hymenaeos. "
    u"Curabitur et nisi. Aenean non erat sed dolor tempor feugiat. Vestibulum risus ipsum, iaculis "
    u"sed, malesuada vel, bibendum mattis, eros. Integer faucibus sagittis pede. Nam luctus ligula "
    u"a turpis. Aenean laoreet. Morbi pulvinar mauris aliquam nisi. Praesent nibh. Maecenas "
    u"dapibus tincidunt nunc. Fusce quam ligula, dapibus ut, elementum non, blandit fermentum, "
    u"lectus. Vestibulum bibendum felis. Vivamus dui mi, sagittis nec, fermentum ac, hendrerit "
    u"tempus, felis.",

    u"Donec tristique, odio tempus elementum accumsan, nulla nibh facilisis eros, a ultrices nunc "
    u"turpis quis orci. Vestibulum eget eros non lacus auctor facilisis. Sed interdum mi eget "
    u"neque. Duis dapibus. Morbi rutrum. Pellentesque eros. Integer sed neque. Pellentesque "
    u"dictum, mi ut lacinia scelerisque, tortor dolor convallis enim, in elementum odio diam quis "
    u"turpis. Pellentesque habitant morbi tristique senectus et netus et malesuada fames ac turpis "
    u"egestas. Etiam in turpis. Sed malesuada. Donec rhoncus. Aliquam erat volutpat. Praesent "
    u"ultrices pede eget ligula.",

    u"Nulla varius rutrum mauris. Nunc cursus, dui in bibendum convallis, arcu ante condimentum "
    u"turpis, at tristique est nulla vel ipsum. Vivamus dui libero, posuere quis, imperdiet quis, "
    u"hendrerit ut, dolor. Pellentesque lacus sapien, malesuada ut, accumsan ut, posuere eu, "
    u"tellus. Nullam ullamcorper eleifend magna. Aliquam auctor eleifend enim. Suspendisse "
    u"sollicitudin mi et diam. Vivamus elementum erat in nisl. Proin erat lorem, porttitor auctor, "
    u"placerat sit amet, suscipit ac, quam. Vestibulum ante ipsum primis in faucibus orci luctus "
    u"et ultrices posuere cubilia Curae; In hac habitasse platea dictumst.",

    u"Ut nulla quam, ullamcorper eu, pulvinar vel, volutpat nec, turpis. Maecenas massa. Quisque "
    u"eu nunc. Nam elementum lacus nec lorem. Sed eros nulla, egestas non, condimentum eget, "
    u"pharetra sed, dui. Fusce ornare, tortor sagittis posuere fermentum, tellus massa vehicula "
    u"elit, vitae blandit mi dui non sem. Mauris sollicitudin sapien vitae erat. Vestibulum "
    u"hendrerit urna ut lacus. Fusce vulputate molestie urna. Sed elementum nulla nec lorem. "
    u"Vivamus lobortis. Fusce pharetra felis eu neque. Nunc tortor.",

    u"Integer risus eros, gravida sed, dapibus ac, adipiscing eget, neque. Aliquam elementum magna "
    u"at velit. Ut quis nisi. Nam malesuada dignissim leo. Suspendisse pharetra pretium diam. "
    u"Quisque facilisis molestie tortor. Ut at risus non massa mattis facilisis. Etiam ligula "
    u"metus, auctor ut, volutpat eu, porttitor at, nibh. Morbi odio. Integer venenatis dui in est. "
    u"Maecenas blandit. Mauris ut sem et orci tempor lacinia. Praesent facilisis nibh in dui. "
    u"Suspendisse potenti.",
};

constexpr QStringView SidebarParagraph = SampleParagraphs[5];

// The image file name as it goes into url("..."): whatever could end the address, the
// function or the rule is percent-encoded.
QString encodedImageFileName(const QString &path)
{
    const QString name = fileNamePart(path);
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        switch (code) {
        case u'"':
        case u'\\':
        case u'<':
        case u'>':
        case u'(':
        case u')':
        case u'%':
        case u'#':
        case u'?':
        case u' ':
            break;
        default:
            if (code >= 32) {
                out.append(c);
                continue;
            }
            break;
        }
        static constexpr char16_t Hex[] = u"0123456789ABCDEF";
        out.append(u'%');
        out.append(QChar(Hex[code >> 4]));
        out.append(QChar(Hex[code & 0xF]));
    }
    return out;
}

QString PositionKeyword(int index)
{
    static constexpr QStringView Keywords[]
        = { u"top", u"center", u"bottom", u"left", u"center", u"right" };
    if (index < 0 || index >= int(std::size(Keywords)))
        return {};
    return Keywords[index].toString();
}

QStringView repeatPiece(int index)
{
    static constexpr QStringView Pieces[]
        = { u"\") no-repeat ", u"\") ", u"\") repeat-x ", u"\") repeat-y " };
    if (index < 0 || index >= int(std::size(Pieces)))
        return {};
    return Pieces[index];
}

class PageBuilder final
{
public:
    PageBuilder(const ProjectSettings &settings, const QString &className, int userMode,
        QChar decimalSeparator, const ImageExists &imageExists)
        : m_settings(settings)
        , m_className(className)
        , m_advanced(userMode != 0)
        , m_horizontal(settings.integer(rgDisplayMenu) == 1)
        , m_separator(decimalSeparator)
        , m_zeroText(ZeroText(decimalSeparator))
        , m_imageExists(imageExists)
    {
    }

    GeneratedPage build(const ButtonList &buttons, const QString &mainLeft)
    {
        m_lines.reserve(FixedLineCount + buttons.size());
        appendHead();
        appendBodyRule();
        appendMenuRules();
        appendStateRule(SettingState::Link, u" li a:link {");
        add(QStringLiteral("  }"));
        appendStateRule(SettingState::Visited, u" li a:visited {");
        add(QStringLiteral("  }"));
        appendStateRule(SettingState::Hover, u" li a:hover {");
        add(QStringLiteral("  }"));
        const bool subButtons = hasSubButtons(buttons);
        if (subButtons)
            appendSubmenuRules();
        appendPageOptionRules(subButtons);
        // The menu's rules end on a closing brace, which carries the end marker.
        m_lines.last() = u"  } /* end " % m_className % u" */";
        add(QString());
        appendFixedRules(mainLeft, subButtons);
        const qsizetype cssLineCount = m_lines.size() - HeadLineCount;
        appendBody(buttons);

        GeneratedPage page;
        page.lines = std::move(m_lines);
        page.cssLineCount = cssLineCount;
        return page;
    }

private:
    void add(QString line) { m_lines.append(std::move(line)); }

    // The texts are literals, so the lines can share them instead of copying.
    void addFixed(std::initializer_list<QStringView> texts)
    {
        for (const QStringView text : texts)
            m_lines.append(QString::fromRawData(text.data(), text.size()));
    }

    QString em(SettingId id) const { return EmText(m_settings, id, m_separator); }
    QString px(SettingId id) const { return PxText(m_settings, id); }
    QString colour(SettingId id) const { return ColourText(m_settings, id); }
    QString choice(SettingId id) const { return ChoiceText(m_settings, id); }
    bool isZero(SettingId id) const { return m_settings.em(id).text == m_zeroText; }
    QStringView top() const { return m_horizontal ? u"  top: 5.00em;" : u"  top: 0.75em;"; }

    void appendHead()
    {
        addFixed({
            u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
            u"\"http://www.w3.org/TR/html4/loose.dtd\">",
            u"<html><!-- begin html -->",
            u"<head><!-- begin head -->",
            u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
            u"<meta name=\"Generator\" content=\"Tessaly 1.2 by Orvandel\">",
            u"<title>Untitled</title>",
            u"<!-- start Cascading Style Sheet -->",
            u"<style type=\"text/css\">",
            u"<!--",
        });
    }

    void appendBodyRule()
    {
        addFixed({ u"/* begin body */", u"body {", u"  margin: 0.50em;", u"  padding: 0.50em;" });
        add(u"  background-color: " % colour(BGColor) % u';');
        addFixed({
            u"  font-family: Verdana, Tahoma, Sans-Serif, Serif, Arial;",
            u"  font-size: 100%; /* basic font size */",
            u"  } /* end body */",
            u"",
        });
    }

    void appendMenuRules()
    {
        const QString height = em(iButtonHeight);
        const QString margin = px(MenuMargin);
        add(u"/* begin " % m_className % u" */");
        add(u"div." % m_className % u" {");
        addFixed({ u"  margin: 0em;", u"  }" });
        add(u"div." % m_className % u" ul {");
        addFixed({ u"  margin: 0em;", u"  padding: 0em;" });
        add(u"  line-height: " % height % u"em;");
        addFixed({ u"  }" });
        add(u"div." % m_className % u" li {");
        if (m_horizontal) {
            addFixed({ u"  float: left;" });
            add(u"  padding-right: " % margin % u"px;");
        }
        addFixed({ u"  list-style-type: none;" });
        add(u"  height: " % height % u"em;");
        add(u"  width: " % em(iButtonWidth) % u"em;");
        add(u"  margin-bottom: " % margin % u"px;");
        addFixed({ u"  text-align: center;" });
        add(u"  " % FontFamilyDeclaration(m_settings.text(ButtonFont)));
        add(u"  font-size: " % em(ButtonFontSize) % u"em;");
        add(u"  letter-spacing: " % em(ButtonFontLetterSpacing) % u"em;");
        add(u"  color: " % colour(ButtonFontColor) % u';');
        addFixed({ u"  background-color: transparent;", u"  }" });
        add(u"div." % m_className % u" li a {");
        addFixed(
            { u"  display: block;", u"  overflow: hidden;", u"  text-decoration: none;", u"  }" });
    }

    // The submenus: each nested list lies outside the window until its item is hovered or holds
    // the keyboard focus, then beside a vertical menu's button or below a horizontal one's, on
    // the side the page's writing direction gives. Kept out of sight rather than not displayed,
    // so Tab still reaches the sub-links. The sub-buttons inherit the menu button's font size, so
    // the em sizes of the menu's rules measure the same in both levels.
    void appendSubmenuRules()
    {
        const QString menu = u"div." % m_className;
        add(menu % u" li {");
        addFixed({ u"  position: relative;", u"  }" });
        add(menu % u" li ul {");
        addFixed({ u"  position: absolute;", u"  z-index: 1;",
            m_horizontal ? u"  top: 100%;" : u"  top: 0em;", u"  inset-inline-start: -999em;",
            u"  line-height: inherit;", u"  }" });
        add(menu % u" li:hover ul,");
        add(menu % u" li:focus-within ul {");
        // Where the list would stand in the flow: under its button, at its start edge.
        addFixed({ m_horizontal ? u"  inset-inline-start: auto;" : u"  inset-inline-start: 100%;",
            u"  }" });
        if (!m_horizontal)
            appendPointerBridge();
        add(menu % u" li li {");
        if (m_horizontal)
            addFixed({ u"  float: none;", u"  padding-right: 0px;" });
        addFixed({ u"  font-size: 1em;", u"  }" });
        appendNoHoverRules();
    }

    // A pointer going straight from a vertical menu's button to a lower sub-button leaves the
    // button through its bottom edge, over the gap to the next button or that button itself,
    // before it reaches the submenu. An invisible part of the submenu covers that way: the
    // triangle between the button's bottom edge and the submenu's near side down to its middle,
    // which every such path stays in. It belongs to the submenu only while that is shown.
    void appendPointerBridge()
    {
        const QString bridge = u"div." % m_className % u" li ul::before {";
        add(bridge);
        addFixed({ u"  content: \"\";", u"  position: absolute;" });
        add(u"  top: " % em(iButtonHeight) % u"em;");
        addFixed({ u"  bottom: 50%;", u"  inset-inline-end: 100%;", u"  width: 50%;",
            u"  clip-path: polygon(0% 0%, 100% 0%, 100% 100%);", u"  }" });
        // The polygon is not mirrored by the writing direction; its right angle must be.
        add(u"[dir=\"rtl\"] " % bridge);
        addFixed({ u"  clip-path: polygon(0% 0%, 100% 0%, 0% 100%);", u"  }" });
    }

    // A finger cannot hover: on such a device the sub-buttons stand under their menu button, so
    // a tap reaches each of them without following the menu button's link first.
    void appendNoHoverRules()
    {
        add(QStringLiteral("@media (hover: none) {"));
        const QString menu = u"  div." % m_className;
        if (m_horizontal) {
            // The columns grow downwards; what follows the menu comes below the longest.
            add(menu % u" {");
            addFixed({ u"    display: flow-root;", u"    }" });
        }
        add(menu % u" li {");
        addFixed({ u"    height: auto;" });
        add(u"    min-height: " % em(iButtonHeight) % u"em;");
        addFixed({ u"    }" });
        appendInFlowSubmenuRules();
        addFixed({ u"  }" });
    }

    // Everything of a state rule but its closing line.
    void appendStateRule(SettingState state, QStringView selector)
    {
        const StateSettingIds &ids = stateSettings(state);
        add(u"div." % m_className % selector);
        add(u"  " % backgroundDeclaration(ids));
        add(u"  color: " % colour(ids.fontColour) % u';');
        if (m_advanced)
            appendTypography(ids);
        appendBorders(ids);
    }

    bool isOn(SettingId option) const { return m_settings.isChecked(option); }

    // The rules of the options for keyboards, phones and high contrast, each closed by "  }".
    void appendPageOptionRules(bool subButtons)
    {
        // After the state rules, so that they win over the link and visited states.
        if (isOn(cbWebFocus)) {
            appendStateRule(SettingState::Hover, u" li a:focus-visible {");
            add(QStringLiteral("  }"));
        }
        if (isOn(cbWebCurrent)) {
            appendStateRule(SettingState::Hover, u" li a[aria-current=\"page\"] {");
            add(QStringLiteral("  }"));
        }
        if (isOn(cbWebStack))
            appendNarrowScreenRules(subButtons);
        if (isOn(cbWebForcedColors))
            appendForcedColourRules();
    }

    QString narrowScreenQuery() const
    {
        return u"@media (max-width: " % em(edWebStackWidth) % u"em) {";
    }

    // Below the width the buttons stack into a list of full-width buttons, each at least as
    // high as a finger needs.
    void appendNarrowScreenRules(bool subButtons)
    {
        if (collapses())
            appendMenuControlRules();
        add(narrowScreenQuery());
        add(u"  div." % m_className % u" li {");
        if (m_horizontal)
            addFixed({ u"    float: none;", u"    padding-right: 0px;" });
        addFixed({ u"    width: auto;", u"    height: auto;", u"    }" });
        add(u"  div." % m_className % u" li a {");
        // A column box centres the caption vertically and keeps its text alignment.
        addFixed({ u"    display: flex;", u"    flex-direction: column;",
            u"    justify-content: center;", u"    min-height: 44px;", u"    }" });
        if (subButtons)
            appendInFlowSubmenuRules();
        if (collapses())
            appendCollapsedListRules();
        addFixed({ u"  }" });
    }

    bool collapses() const { return isOn(cbWebStack) && isOn(cbWebCollapse); }

    // The control that opens a collapsed menu looks like a menu button in its link state and is
    // as high as a finger needs. Wide screens show the menu itself.
    void appendMenuControlRules()
    {
        add(u"div." % m_className % u" details {");
        addFixed({ u"  display: none;" });
        add(u"  margin-bottom: " % px(MenuMargin) % u"px;");
        addFixed({ u"  }" });
        appendStateRule(SettingState::Link, u" summary {");
        if (!m_advanced)
            addFixed({ u"  text-align: center;" });
        add(u"  " % FontFamilyDeclaration(m_settings.text(ButtonFont)));
        add(u"  font-size: " % em(ButtonFontSize) % u"em;");
        addFixed({ u"  line-height: 44px;", u"  cursor: pointer;", u"  }" });
    }

    // Below the width the control stands in place of the list until it is opened.
    void appendCollapsedListRules()
    {
        const QString menu = u"  div." % m_className;
        add(menu % u" details {");
        addFixed({ u"    display: block;", u"    }" });
        add(menu % u" details:not([open]) + ul {");
        addFixed({ u"    display: none;", u"    }" });
    }

    // A submenu that no longer flies out: its sub-buttons stand under their menu button,
    // indented on the side the writing direction starts from.
    void appendInFlowSubmenuRules()
    {
        const QString menu = u"  div." % m_className;
        add(menu % u" li ul,");
        add(menu % u" li:hover ul,");
        add(menu % u" li:focus-within ul {");
        addFixed({ u"    position: static;", u"    }" });
        add(menu % u" li li {");
        addFixed({ u"    width: auto;", u"    padding-inline-start: 1em;", u"    }" });
        if (m_horizontal)
            return;
        add(menu % u" li ul::before {");
        addFixed({ u"    display: none;", u"    }" });
    }

    // Forced colours drop the faces, so a button without a border of its own would be bare text.
    void appendForcedColourRules()
    {
        struct StateBorder
        {
            SettingState state;
            QStringView selector;
            QStringView border;
        };
        const StateBorder states[] = {
            { SettingState::Link, u" li a:link {", u"    border: 1px solid LinkText;" },
            { SettingState::Visited, u" li a:visited {", u"    border: 1px solid ButtonText;" },
            { SettingState::Hover, u" li a:hover {", u"    border: 1px solid ButtonText;" },
        };
        const auto bare = [this](const StateBorder &state) {
            return !borderLook(m_settings, state.state, m_advanced).visible();
        };
        if (std::none_of(std::begin(states), std::end(states), bare))
            return;
        add(QStringLiteral("@media (forced-colors: active) {"));
        for (const StateBorder &state : states) {
            if (!bare(state))
                continue;
            add(u"  div." % m_className % state.selector);
            addFixed({ state.border, u"    }" });
        }
        addFixed({ u"  }" });
    }

    QString backgroundDeclaration(const StateSettingIds &ids) const
    {
        const QString &path = m_settings.text(ids.image);
        if (!m_settings.isChecked(ids.useImage) || !m_imageExists(path))
            return u"background-color: " % colour(ids.faceColour) % u';';
        const QString fileName = encodedImageFileName(path);
        if (!m_advanced)
            return u"background: url(\"" % fileName % u"\") repeat " % colour(ids.faceColour)
                % u';';
        const QStringView repeat = repeatPiece(m_settings.integer(ids.imageRepeat));
        if (repeat.isEmpty())
            return QStringLiteral(";");
        const QString address = m_settings.isChecked(ids.imageInIndexFolder)
            ? fileName
            : u"Please enter Folder\\" % fileName;
        return u"background: url(\"" % address % repeat
            % PositionKeyword(m_settings.integer(ids.imagePosition)) % u' ' % colour(ids.faceColour)
            % u';';
    }

    void appendTypography(const StateSettingIds &ids)
    {
        add(u"  font-weight: " % choice(ids.fontWeight) % u';');
        add(u"  text-align: " % choice(ids.alignment) % u';');
        if (!isZero(ids.letterSpacing))
            add(u"  letter-spacing: " % em(ids.letterSpacing) % u"em;");

        const int alignment = m_settings.integer(ids.alignment);
        const bool shifted = ids.hasTextShift && m_settings.isChecked(rbShiftTextDownHo);
        if (!shifted && !isZero(ids.padding)) {
            if (alignment == 0)
                add(u"  padding-left: " % em(ids.padding) % u"em;");
            else if (alignment == 2)
                add(u"  padding-right: " % em(ids.padding) % u"em;");
        }
        if (!shifted)
            return;
        const double padding = m_settings.em(ids.padding).value;
        if (alignment == 1)
            addFixed({ u"  padding: 0px 0px 0px 4px;" });
        else if (alignment == 0)
            add(u"  padding-left: " % NumberText(padding + 0.1) % u"em;");
        else if (alignment == 2)
            add(u"  padding-right: " % NumberText(padding - 0.1) % u"em;");
    }

    void appendBorders(const StateSettingIds &ids)
    {
        const int drawBorders = m_settings.integer(ids.drawBorders);
        if (drawBorders == 1 && m_advanced) {
            const auto &w = ids.sideWidths;
            const auto &c = ids.sideColours;
            const auto &s = ids.sideStyles;
            add(u"  border-width: " % px(w[0]) % u"px " % px(w[1]) % u"px " % px(w[2]) % u"px "
                % px(w[3]) % u"px;");
            add(u"  border-color: " % colour(c[0]) % u' ' % colour(c[1]) % u' ' % colour(c[2])
                % u' ' % colour(c[3]) % u';');
            add(u"  border-style: " % choice(s[0]) % u' ' % choice(s[1]) % u' ' % choice(s[2])
                % u' ' % choice(s[3]) % u';');
            return;
        }
        if (drawBorders == 0 || drawBorders == 1) {
            add(u"  border: " % px(ids.collectiveWidth) % u"px " % choice(ids.collectiveStyle)
                % u' ' % colour(ids.collectiveColour) % u';');
        }
    }

    void appendFixedRules(const QString &mainLeft, bool subButtons)
    {
        addFixed({ u"/* begin sidebar */", u".sidebar {", u"  position: absolute;", top(),
            u"  left: 0.50em;", u"  background-color: transparent;" });
        add(u"  width: " % em(iButtonWidth) % u"em;");
        addFixed({ u"  margin: 0px;", u"  padding: 0px;", u"  } /* end sidebar */", u"",
            u"/* begin main */", u".main {", u"  position: absolute;", top() });
        add(u"  left: " % mainLeft % u"em;");
        addFixed({
            u"  font-family: Tahoma, Verdana, Arial, Helvetica;",
            u"  border: solid gray 1px;",
            u"  background-color: white;",
            u"  padding: 1.50em;",
            u"  text-align: left;",
            u"  color: gray;",
            u"  } /* end main */",
            u"",
        });
        if (subButtons && m_horizontal)
            appendNoHoverPage();
        if (isOn(cbWebStack))
            appendNarrowScreenPage();
        addFixed({
            u"/* begin li */",
            u"li {",
            u"  font-size: 0.60em;",
            u"  letter-spacing: 0.20em;",
            u"  color: blue;",
            u"  background-color: yellow;",
            u"  } /* end li */",
            u"",
            u"/* begin p */",
            u"p {",
            u"  font-size: 0.80em;",
            u"  letter-spacing: 0.20em;",
            u"  } /* end p */",
            u"",
            u"/* begin p:first-letter */",
            u"/* does not work in IE5 IE6 */",
            u"/* works in Opera, Firefox, SeaMonkey and IE7 */",
            u"p:first-letter {",
            u"  font-size: 2.50em;",
            u"  font-weight: normal;",
            u"  color: red;",
            u"  } /* end p:first-letter */",
            u"",
            u"/* begin p:first-line */",
            u"/* does not work in IE5 IE6 */",
            u"/* works in Opera, Firefox, SeaMonkey and IE7 */",
            u"p:first-line {",
            u"  font-variant: small-caps;",
            u"  color: #8CBAEC;",
            u"  } /* end p:first-line */",
            u"",
            u"/* begin tekst */",
            u".tekst {",
            u"  background-color: transparent;",
            u"  font-size: 0.75em;",
            u"  font-variant: small-caps;",
            u"  letter-spacing: 0.20em;",
            u"  text-align: right;",
            u"  width: 95%;",
            u"  padding-top: 2.00em;",
            u"  } /* end tekst */",
        });
    }

    // Where a finger cannot hover, a horizontal menu's sub-buttons lengthen its columns: the
    // sample page starts below them instead of at a fixed height.
    void appendNoHoverPage()
    {
        addFixed({ u"/* begin touch screens */", u"@media (hover: none) {", u"  .sidebar, .main {",
            u"    top: auto;", u"    }", u"  } /* end touch screens */", u"" });
    }

    // On a narrow screen the sample page flows below the stacked menu instead of beside it.
    void appendNarrowScreenPage()
    {
        addFixed({ u"/* begin narrow screens */" });
        add(narrowScreenQuery());
        addFixed({ u"  .sidebar, .main {", u"    position: static;", u"    width: auto;", u"    }",
            u"  } /* end narrow screens */", u"" });
    }

    void appendBody(const ButtonList &buttons)
    {
        addFixed(
            { u"-->", u"</style>", u"</head><!-- end head -->", u"<body><!-- begin body -->" });
        if (!m_horizontal)
            addFixed({ u"<div class=\"sidebar\">" });
        add(u"  <!-- begin class " % m_className % u" -->");
        if (isOn(cbWebNav))
            add(navOpening());
        add(u"  <div class=\"" % m_className % u"\">");
        if (collapses())
            add(menuControl());
        addFixed({ u"    <ul>" });
        appendMenuItems(buttons);
        addFixed({ u"    </ul>", u"  </div>" });
        if (isOn(cbWebNav))
            addFixed({ u"  </nav>" });
        add(u"  <!-- end class " % m_className % u" -->");
        if (m_horizontal)
            addFixed({ u"<div class=\"sidebar\">" });
        addFixed({ u"  <p class=\"tekst\">" });
        add(u"    " % SidebarParagraph);
        addFixed({
            u"  </p><!-- end class tekst -->",
            u"  <ul>",
            u"    <li>punt EEN</li>",
            u"    <li>punt TWEE</li>",
            u"    <li><a href=\"../de-link.html\">punt DRIE</a></li>",
            u"  </ul>",
            u"</div><!-- end class sidebar -->",
            u"",
            u"<div class=\"main\">",
        });
        for (int i = 0; i < 5; ++i)
            add(u"  <p>" % SampleParagraphs[i] % u"</p>");
        addFixed({ u"</div><!-- end class main -->", u"</body><!-- end body -->",
            u"</html><!-- end html -->" });
    }

    // A menu button with sub-buttons opens its item, holds the nested list and closes the item
    // on lines of their own, so every link stands on a line of its own as in a flat menu.
    void appendMenuItems(const ButtonList &buttons)
    {
        // The preview shows the look of the current page on the first button.
        bool current = isOn(cbWebCurrent);
        // Each item is built in one scratch buffer and copied out at its exact size: with many
        // buttons the page's memory is mostly these lines.
        QString item;
        item.reserve(256);
        const auto addItem = [&](const ButtonRow &row, QStringView indent, bool closed) {
            item.truncate(0);
            item.append(indent);
            if (closed)
                appendMenuItemMarkup(item, row, std::exchange(current, false));
            else
                appendMenuItemOpening(item, row, std::exchange(current, false));
            add(QString(item.constData(), item.size()));
        };
        for (qsizetype first = 0; first < buttons.size();) {
            const qsizetype end = blockEnd(buttons, first);
            if (end == first + 1) {
                addItem(buttons.at(first), u"      ", true);
                first = end;
                continue;
            }
            addItem(buttons.at(first), u"      ", false);
            addFixed({ u"        <ul>" });
            for (qsizetype sub = first + 1; sub < end; ++sub)
                addItem(buttons.at(sub), u"          ", true);
            addFixed({ u"        </ul>", u"      </li>" });
            first = end;
        }
    }

    // A disclosure: Tab reaches it, Enter, Space, a click and a tap open and close it, and it
    // tells assistive technology whether the menu is open, all without script.
    QString menuControl() const
    {
        QString caption = m_settings.text(edWebCollapseLabel).trimmed();
        // A control without a caption would be announced as nothing at all.
        if (caption.isEmpty())
            caption = QString::fromLatin1(settingDef(edWebCollapseLabel).defaultText);
        return u"    <details><summary>" % EscapeCaption(caption) % u"</summary></details>";
    }

    QString navOpening() const
    {
        const QString label = m_settings.text(edWebNavLabel).trimmed();
        // An empty name would be announced as nothing at all.
        if (label.isEmpty())
            return QStringLiteral("  <nav>");
        return u"  <nav aria-label=\"" % EscapeCaption(label) % u"\">";
    }

    const ProjectSettings &m_settings;
    const QString &m_className;
    const bool m_advanced;
    const bool m_horizontal;
    const QChar m_separator;
    const QString m_zeroText;
    const ImageExists &m_imageExists;
    QStringList m_lines;
};

} // namespace

QStringList GeneratedPage::cssLines() const { return lines.mid(HeadLineCount, cssLineCount); }

QStringList nothingToShowLines()
{
    return { QStringLiteral("Nothing to Show"), QStringLiteral("Please Open a Project or"),
        QStringLiteral("Create some Button Captions") };
}

GeneratedPage GeneratePage(const ProjectSettings &settings, const ButtonList &buttons,
    const QString &menuClassName, int userMode, QChar decimalSeparator,
    const ImageExists &imageExists)
{
    GeneratedPage page;
    if (buttons.isEmpty()) {
        page.status = GeneratedPage::Status::EmptyButtonList;
        return page;
    }

    // The width is read back in the locale's notation, as the box shows it.
    QString widthText = EmText(settings, iButtonWidth, decimalSeparator);
    if (decimalSeparator != u'.')
        widthText = ReplaceAll(widthText, QStringLiteral("."), QString(decimalSeparator));
    const std::optional<double> width = parseDecimal(widthText, decimalSeparator);
    if (!width || !std::isfinite(*width)) {
        page.status = GeneratedPage::Status::InvalidButtonWidth;
        page.errorText = QStringLiteral("The button width \"%1\" is not a valid number.")
                             .arg(settings.em(iButtonWidth).text);
        return page;
    }
    const QString mainLeft = NumberText(*width + 1.5);

    PageBuilder builder(settings, menuClassName, userMode, decimalSeparator, imageExists);
    return builder.build(buttons, mainLeft);
}

} // namespace tessaly
