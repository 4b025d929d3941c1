/*
 * Tests three ButtonParts helpers: when a bitmap link counts as a picture, when a pressed element
 * fades, and where WriteIconPicture places the caller's margin lines among the lines it writes for
 * an icon.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ButtonParts.h"

using namespace ButtonParts;

// Only a zero width removes the picture: a negative width or a zero height still counts. A link
// with no image but with a name also counts, even when no image of that name exists.
TEST(ButtonParts, PictureNeedsOnlyAWidth)
{
    TestStyle style;
    TseBitmap* image = style.Image("a.png");
    // One link is reused across the cases; each case sets its rectangle, image and name afresh.
    TseBitmapLink link;
    struct Case {
        TRect Rect;
        TseBitmap* Image;
        const char* Name;
        bool Picture;
    };
    const Case cases[] = {
        {TRect(0, 0, 10, 10), image, "a.png", true},
        {TRect(10, 0, 0, 10), image, "a.png", true},   // a negative width is still a width
        {TRect(0, 0, 10, 0), image, "a.png", true},    // no height needed
        {TRect(5, 0, 5, 10), image, "a.png", false},
        {TRect(0, 0, 10, 10), nullptr, "A.PNG", true},
        {TRect(0, 0, 10, 10), nullptr, "gone.png", true}, // the viewer handles a missing resource
    };
    for (const Case& t : cases) {
        TestStyle::Link(&link, t.Rect, t.Image);
        link.SetName(t.Name);
        EXPECT_EQ(HasPicture(link), t.Picture) << t.Name << " " << t.Rect.Left << "," << t.Rect.Right;
    }
}

// The tag must be on the owner and may sit among other tags. An object with no owner never fades,
// and the shorter tag [CHANGEPRESSED] does not count.
TEST(ButtonParts, OnlyAnOwnerTaggedInAnyCaseFades)
{
    TestStyle style;
    TSeStyleObject* owner = style.Top("B", "[x][ChangePressedOpacity]");
    EXPECT_TRUE(FadesWhenPressed(*TestStyle::Add(owner, "Face")));
    EXPECT_FALSE(FadesWhenPressed(*owner)); // top level: no owner
    EXPECT_FALSE(FadesWhenPressed(*TestStyle::Add(style.Top("C", "[CHANGEPRESSED]"), "Face")));
}

// Where the content margins stand among the icon's lines.
TEST(ButtonParts, IconMarginsWhereTheCallerAsks)
{
    TestStyle style;
    TSeButtonObject* icon = ButtonElement(style.Top("B"), "Glyph", style.Image("a.png"));
    struct Case {
        MarginsAt Where;
        const char* After; // the line the margins follow; nullptr: no margins
    };
    const Case cases[] = {
        {MarginsAt::Nowhere, nullptr},
        {MarginsAt::AfterAlign, "Align = Contents"},
        {MarginsAt::AfterLookup, "SourceLookup = "},
        {MarginsAt::AtEnd, "SourceRect.Rect = "},
    };
    // Each placement is tried with the icon both stateless and stateful.
    for (const Case& t : cases)
        for (const bool stateful : {false, true}) {
            TStringList lines;
            ExportContext c(style.Source, lines, true);
            StyleTextWriter w(lines);
            IconPicture how;
            how.Stateful = stateful;
            how.Align = [&] { w.Ident("Align", "Contents"); };
            how.Margins = [&] { w.Int("Margins.Left", 7); };
            how.Where = t.Where;
            {
                auto object = WriteIconPicture(w, c, *icon, how);
            }
            const QStringList items = lines.Items();
            // Position of the first line whose trimmed text starts with the prefix, or -1 if there
            // is none.
            const auto index = [&](const char* start) -> qsizetype {
                for (qsizetype i = 0; i < items.size(); ++i)
                    if (items[i].trimmed().startsWith(QLatin1String(start)))
                        return i;
                return -1;
            };
            const qsizetype margins = index("Margins.Left = 7");
            if (!t.After) {
                EXPECT_EQ(margins, -1);
                continue;
            }
            // At the end of a stateful icon, the margins follow the PressedRect line, which is
            // written after the SourceRect line. In the other placements, the stateful flag does
            // not move them.
            const char* last = t.Where == MarginsAt::AtEnd && stateful ? "PressedRect.Rect = " : t.After;
            EXPECT_EQ(margins, index(last) + 1) << t.After << stateful;
            EXPECT_EQ(items.last().trimmed(), "end");
        }
}
