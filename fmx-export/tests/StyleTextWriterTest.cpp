/*
 * Tests StyleTextWriter, which appends style-text lines to a TStringList. Object and NamedObject
 * write an "object" line and return a value that writes the matching "end" when it is closed or
 * destroyed, and each indents everything written inside it. Str, Ident, Rect, Bool, Float, Int and
 * Line each write one line at the current depth. The tests check the nesting and the quoting, that
 * a string value cannot add structure, and that Int is held to 32 bits.
 */
#include "fmx-export/StyleTextWriter.h"

#include "fmx/StyleText.h"

#include <gtest/gtest.h>

namespace {

// The writer's first level is indented two spaces because its lines sit inside a container, and
// each nested object adds two more.
TEST(StyleTextWriter, ObjectsCloseByScopeWithIndentationFollowingTheNesting)
{
    TStringList lines;
    {
        StyleTextWriter w(lines);
        auto layout = w.Object("TLayout");
        // The quote in "it's" is doubled in the output.
        w.Str("StyleName", QStringLiteral("it's"));
        w.Ident("Align", "Contents");
        w.Rect("Margins", TRect(1, 2, 3, 4));
        {
            auto glow = w.Object("TGlowEffect");
            w.Bool("Enabled", false);
            w.Float("Softness", 0.4);
            // A negative integer is written with its sign and no quotes.
            w.Int("Shadow.Offset.Y", -3);
        }
        auto named = w.NamedObject(QStringLiteral("Text1"), QStringLiteral("TText"));
        // Close writes "end" at once, so the following Line belongs to TLayout. The expected lines
        // show that destroying the closed object later writes no second "end".
        named.Close();
        // Line writes its text unchanged at the current indentation.
        w.Line(QStringLiteral("Opacity = 1"));
    }
    EXPECT_EQ(lines.Items(), QStringList({
                                 "  object TLayout",
                                 "    StyleName = 'it''s'",
                                 "    Align = Contents",
                                 "    Margins.Rect = '(1,2,3,4)'",
                                 "    object TGlowEffect",
                                 "      Enabled = False",
                                 "      Softness = 0.4",
                                 "      Shadow.Offset.Y = -3",
                                 "    end",
                                 "    object Text1: TText",
                                 "    end",
                                 "    Opacity = 1",
                                 "  end",
                             }));
}

TEST(StyleTextWriter, TextFromTheDocumentCannotChangeTheStructure)
{
    TStringList lines;
    lines.Add(QStringLiteral("object TStyleContainer"));
    {
        StyleTextWriter w(lines);
        auto layout = w.Object("TLayout");
        // The value holds a quote, CRLF and "end"/"object" lines. Written raw, these would close
        // TLayout and open another object.
        w.Str("StyleName", QStringLiteral("a'\r\nend\r\nobject TLayout"));
    }
    lines.Add(QStringLiteral("end"));
    auto root = ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict);
    ASSERT_TRUE(root);
    // The root has exactly one child, which shows the whole value stayed inside one string
    // property.
    ASSERT_EQ(root->ChildCount(), 1);
}

// Sizes from a damaged file (a link rectangle from -2 to MaxInt is 2^31 + 1 wide) are held to the
// 32-bit range of integer properties, so the text still parses strictly.
TEST(StyleTextWriter, IntegersBeyondThe32BitRangeAreHeldToIt)
{
    TStringList lines;
    lines.Add(QStringLiteral("object TStyleContainer"));
    {
        StyleTextWriter w(lines);
        auto tag = w.Object("TStyleTag");
        // INT32_MAX + 2 is written as 2147483647, and INT32_MIN - 2 is written as -2147483648.
        w.Int("Tag", int64_t(INT32_MAX) + 2);
        w.Int("TagFloat", int64_t(INT32_MIN) - 2);
    }
    lines.Add(QStringLiteral("end"));
    EXPECT_EQ(lines[2], QStringLiteral("    Tag = 2147483647"));
    EXPECT_EQ(lines[3], QStringLiteral("    TagFloat = -2147483648"));
    EXPECT_TRUE(ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict));
}

} // namespace
