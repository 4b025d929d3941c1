#include "fmx-export/StyleTextWriter.h"

#include "fmx/StyleText.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleTextWriter, ObjectsCloseByScopeWithIndentationFollowingTheNesting)
{
    TStringList lines;
    {
        StyleTextWriter w(lines);
        auto layout = w.Object("TLayout");
        w.Str("StyleName", QStringLiteral("it's"));
        w.Ident("Align", "Contents");
        w.Rect("Margins", TRect(1, 2, 3, 4));
        {
            auto glow = w.Object("TGlowEffect");
            w.Bool("Enabled", false);
            w.Float("Softness", 0.4);
            w.Int("Shadow.Offset.Y", -3);
        }
        auto named = w.NamedObject(QStringLiteral("Text1"), QStringLiteral("TText"));
        named.Close();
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
        w.Str("StyleName", QStringLiteral("a'\r\nend\r\nobject TLayout"));
    }
    lines.Add(QStringLiteral("end"));
    auto root = ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->ChildCount(), 1);
}

} // namespace
