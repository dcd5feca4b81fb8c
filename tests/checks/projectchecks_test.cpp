#include "checks/projectchecks.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using enum SettingId;

ColourValue rgb(quint32 htmlValue)
{
    // #RRGGBB as written in a stylesheet, laid out as a colour value.
    return ((htmlValue & 0xFF) << 16) | (htmlValue & 0xFF00) | ((htmlValue >> 16) & 0xFF);
}

TEST(Contrast, KnownPairsPrintWithTwoDecimals)
{
    const struct
    {
        quint32 first, second;
        const char *ratio;
    } cases[] = {
        { 0x000000, 0xFFFFFF, "21.00" },
        { 0xFFFFFF, 0x000000, "21.00" },
        { 0x777777, 0xFFFFFF, "4.48" },
        { 0x767676, 0xFFFFFF, "4.54" },
        { 0x336699, 0x336699, "1.00" },
        { 0xFF0000, 0xFFFFFF, "4.00" },
        { 0x0000FF, 0xFFFFFF, "8.59" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(contrastText(contrastRatio(rgb(c.first), rgb(c.second))).toStdString(), c.ratio);
    }
}

class ChecksTest : public ::testing::Test
{
protected:
    ProjectSettings m_settings = ProjectSettings::defaults(u'.');
    ButtonList m_buttons { { QStringLiteral("Home"), QStringLiteral("index.html") } };

    void setColour(SettingId id, const char *html)
    {
        ASSERT_TRUE(m_settings.colour(id).SetHTMLcolor(QString::fromLatin1(html)));
    }
    // The findings of one subject.
    QList<Finding> findingsOf(const QString &subject) const
    {
        QList<Finding> found;
        for (const Finding &f : checkProject(m_settings, m_buttons)) {
            if (f.subject == subject)
                found.append(f);
        }
        return found;
    }
};

TEST_F(ChecksTest, ContrastSeverityFollowsTheTwoLevels)
{
    const struct
    {
        const char *font;
        Finding::Severity severity;
    } cases[] = {
        { "#000000", Finding::Severity::Ok }, { "#595959", Finding::Severity::Ok }, // 7.00
        { "#5A5A5A", Finding::Severity::Note }, // 6.90
        { "#767676", Finding::Severity::Note }, // 4.54
        { "#777777", Finding::Severity::Error }, // 4.48
    };
    setColour(ButtonFaceColorho, "#FFFFFF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font);
        setColour(ButtonFontColorho, c.font);
        const QList<Finding> hover = findingsOf(QStringLiteral("hover"));
        ASSERT_EQ(hover.size(), 1);
        EXPECT_EQ(hover.front().severity, c.severity);
    }
}

TEST_F(ChecksTest, TransparentFaceIsMeasuredAgainstThePageBackground)
{
    setColour(ButtonFontColor, "#777777");
    setColour(ButtonFaceColor, "transparent");
    setColour(BGColor, "#000000");
    const StateContrast contrast = stateContrast(m_settings, SettingState::Link);
    EXPECT_TRUE(contrast.backgroundIsPage);
    EXPECT_EQ(contrastText(contrast.ratio), QStringLiteral("4.69"));
    const QList<Finding> link = findingsOf(QStringLiteral("link"));
    ASSERT_EQ(link.size(), 1);
    EXPECT_EQ(link.front().text,
        QStringLiteral("contrast 4.69 (#777777 on page background #000000), below 7"));
}

TEST_F(ChecksTest, VisitedSettingsBrowsersIgnore)
{
    m_settings.setInteger(UserMode, 1);
    EXPECT_TRUE(ignoredVisitedSettings(m_settings, 1).isEmpty()) << "the defaults agree";

    m_settings.setInteger(ButtonFontWeightvi, m_settings.integer(ButtonFontWeight) + 1);
    m_settings.setEmNumber(ButtonFontLetterSpacingvi, 0.2, u'.');
    m_settings.setEmNumber(ButtonTextMarginVi, 0.5, u'.');
    m_settings.setInteger(rbDrawBordervi, 0);
    m_settings.setInteger(rbDrawBorder, 0);
    m_settings.setInteger(BorderWidthCollvi, m_settings.integer(BorderWidthColl) + 2);
    m_settings.setChecked(cbUseImageVisited, true);
    m_settings.setText(ImageVisited, QStringLiteral("/images/visited.gif"));
    // A colour is applied by browsers and is no finding.
    setColour(ButtonFontColorvi, "#123456");
    EXPECT_EQ(ignoredVisitedSettings(m_settings, 1),
        QStringList(
            { "background image", "font weight", "letter spacing", "border width", "padding" }));
    // Simple mode writes no typography into the rules.
    EXPECT_EQ(
        ignoredVisitedSettings(m_settings, 0), QStringList({ "background image", "border width" }));

    const QList<Finding> visited = findingsOf(QStringLiteral("visited"));
    ASSERT_EQ(visited.size(), 1 + 5);
    EXPECT_EQ(visited.at(1).severity, Finding::Severity::Note);
    EXPECT_TRUE(visited.at(1).text.startsWith(u"background image is ignored"));
}

TEST_F(ChecksTest, VisitedStateWithoutBorderDeclarationIgnoresNothingOfBorders)
{
    m_settings.setInteger(rbDrawBordervi, 2);
    m_settings.setInteger(BorderWidthCollvi, m_settings.integer(BorderWidthColl) + 2);
    EXPECT_TRUE(ignoredVisitedSettings(m_settings, 1).isEmpty());
}

TEST_F(ChecksTest, ButtonFindings)
{
    m_buttons = {
        { "Home", "index.html", "none" },
        { " ", "about.html", "_self" },
        { "Empty", "", "none" },
        { "Again", "index.html", "_TOP" },
        { "Script", "JavaScript:alert(1)", "none" },
        { "Framed", "news.html", "contents" },
    };
    QStringList lines;
    for (const Finding &f : checkProject(m_settings, m_buttons)) {
        if (f.subject.startsWith(u"button"))
            lines.append(f.subject + u": " + severityText(f.severity) + u": " + f.text);
    }
    EXPECT_EQ(lines,
        QStringList({
            "button 2: error: empty caption",
            "button 3: note: empty link",
            "button 4: note: duplicate link 'index.html'",
            "button 5: error: javascript: link",
            "button 6: note: target 'contents' names a frame the page must have",
        }));
}

} // namespace
} // namespace tessaly
