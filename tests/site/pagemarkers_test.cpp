// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/linediff.h"
#include "site/pagemarkers.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using namespace std::string_literals;

TEST(PageMarkers, FindsEachPairWithItsIndent)
{
    // The menu's begin comment has two spaces before the name and a tab after it, so the scan
    // allows extra blanks inside a marker comment.
    const QByteArray page = "<head>\n\t<!-- tessaly:style --><!-- /tessaly:style -->\n</head>\n"
                            "x <!--  tessaly:menu\t-->old\n  <!-- /tessaly:menu -->\n";
    const MarkerScan scan = scanMarkers(page);
    // The message after << is evaluated only when the assertion fails, that is, only when `error`
    // is set.
    ASSERT_FALSE(scan.error) << scan.error->message.toStdString();
    ASSERT_EQ(scan.regions.size(), 2);
    EXPECT_EQ(scan.regions[0].kind, MarkerKind::Style);
    // The indent is the run of blanks that comes before the begin marker on its line.
    EXPECT_EQ(scan.regions[0].indent, "\t");
    // The style pair is empty: its region begins and ends at the same offset.
    EXPECT_EQ(scan.regions[0].begin, scan.regions[0].end);
    EXPECT_EQ(scan.regions[1].kind, MarkerKind::Menu);
    EXPECT_EQ(scan.regions[1].indent, "") << "text before the marker on its line";
    // The region runs from just after the begin comment to just before the end comment, so it
    // includes "old", the line break and the two spaces before the end marker.
    EXPECT_EQ(
        page.sliced(scan.regions[1].begin, scan.regions[1].end - scan.regions[1].begin), "old\n  ");
}

// `line` is 1-based and gives the line of the marker that breaks the arrangement; nested cases
// also name the line of the enclosing begin marker.
TEST(PageMarkers, WrongArrangementsAreErrorsWithTheirLine)
{
    const struct
    {
        const char *name;
        const char *page;
        qsizetype line;
        const char *message;
    } cases[] = {
        { "begin without end", "a\r\n<!-- tessaly:menu -->\r\nb\r\n", 2,
            "begin marker of the menu without its end marker" },
        { "end without begin", "a\n\n<!-- /tessaly:style -->", 3,
            "end marker of the style without its begin marker" },
        { "a pair inside a pair",
            "<!-- tessaly:menu -->\n<!-- tessaly:menu -->\n<!-- /tessaly:menu -->\n"
            "<!-- /tessaly:menu -->",
            2, "nested markers: a menu marker inside the menu markers of line 1" },
        { "ends crossed",
            "<!-- tessaly:menu -->\n<!-- tessaly:style -->\n<!-- /tessaly:menu -->\n"
            "<!-- /tessaly:style -->",
            2, "nested markers: a style marker inside the menu markers of line 1" },
        { "end of the other kind", "<!-- tessaly:menu -->\n<!-- /tessaly:style -->", 2,
            "nested markers: the style end marker inside the menu markers of line 1" },
        { "marker inside a comment", "a\n<!-- old: tessaly:menu -->\n", 2,
            "marker inside a comment" },
        { "marker comment inside a comment", "<!-- x\n<!-- tessaly:menu --> -->", 2,
            "marker inside a comment" },
        { "marker inside an unclosed comment", "<!--\n\n<!-- tessaly:menu -->", 3,
            "marker inside a comment" },
        { "marker inside script text",
            "<SCRIPT type=\"x\">\nvar m = '<!-- tessaly:menu -->';\n</script>", 2,
            "marker inside <script> text" },
        { "marker inside style text", "<style>\n/* tessaly:style */\n</STYLE>", 2,
            "marker inside <style> text" },
        { "line ends of a CR page", "a\r<!-- /tessaly:menu -->", 2,
            "end marker of the menu without its begin marker" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MarkerScan scan = scanMarkers(c.page);
        // Every case must yield an error; a scan that only skipped the marker would fail here.
        ASSERT_TRUE(scan.error);
        EXPECT_EQ(scan.error->line, c.line);
        EXPECT_EQ(scan.error->message.toStdString(), c.message);
    }
}

TEST(PageMarkers, LookalikesAreNoMarkers)
{
    // Marker text outside a comment, a longer name such as "menus", an element merely named
    // "scripts", and a closed script followed by an ordinary comment all give neither an error nor
    // a region.
    const char *pages[] = {
        "<p>tessaly:menu in the text</p>",
        "<!-- tessaly:menus -->",
        "<scripts>tessaly:menu</scripts>",
        "<script>var a = 1;</script><!-- other -->",
    };
    for (const char *page : pages) {
        SCOPED_TRACE(page);
        const MarkerScan scan = scanMarkers(page);
        EXPECT_FALSE(scan.error);
        EXPECT_TRUE(scan.regions.isEmpty());
    }
}

TEST(LineDiff, HunksWithContextAndMissingLastLineBreak)
{
    // Fifteen numbered lines and a last line "end" without a line break, so the diff must also
    // mark the missing line break.
    const QByteArray before = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\nend";
    QByteArray after = before;
    after.replace("1\n2\n", "1\ntwo\n").replace("14\n", "").replace("end", "END");
    EXPECT_EQ(unifiedDiff(QStringLiteral("p.html"), before, after).toStdString(),
        "--- a/p.html\n+++ b/p.html\n"
        "@@ -1,5 +1,5 @@\n 1\n-2\n+two\n 3\n 4\n 5\n"
        "@@ -11,6 +11,5 @@\n 11\n 12\n 13\n-14\n 15\n-end\n\\ No newline at end of file\n"
        "+END\n\\ No newline at end of file\n"s);
    // Equal texts give an empty result, not even the two header lines.
    EXPECT_TRUE(unifiedDiff(QStringLiteral("p.html"), before, before).isEmpty());
}

} // namespace
} // namespace tessaly
