/*
 * Tests the export of check box and radio button styles through AddCheckStyle, and of link label
 * styles through AddActiveLabelStyle. Each test builds a source document, exports it with
 * ExportWith and walks the written FMX tree by part name. The checks cover rectangles, triggers,
 * colours and font settings. CheckDoc supplies a check object whose "Unchecked" and "Checked"
 * button elements and their scaled copies are cut from one image. Tests change that object before
 * calling Export, for example by renaming elements, adding others or changing the platform flags,
 * because the export reads the document only then.
 */
#include "ExportTestSupport.h"

#include "fmx-export/CheckStyles.h"

namespace {

// A check object "CB" whose "Unchecked" picture is Width by 13 with a focused picture, its
// "Checked" picture beside it, and 1.5x and 3.0x copies of both.
struct CheckDoc {
    TestStyle Style;
    TseBitmap* Image;
    TSeStyleObject* Check;
    TSeButtonObject* Unchecked;

    // The width applies only to the "Unchecked" and "Checked" pictures; the 15x and 30x copies
    // keep their fixed 20 and 40 sizes. The trailing true gives an element a focused picture;
    // "Checked30x" is left without one, and the CheckMark test relies on that.
    explicit CheckDoc(const char* target, int width = 13, bool mobile = false)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        Style.Source.SetMobilePlatform(mobile);
        Image = Style.Image("check.png", 400, 400);
        Check = Style.Top("CB");
        Check->SetKind(TSeKind::skFMXCheckBox);
        Unchecked = ButtonElement(Check, "Unchecked", Image, {0, 0}, {width, 13}, true);
        ButtonElement(Check, "Checked", Image, {0, 20}, {width, 13}, true);
        ButtonElement(Check, "Unchecked15x", Image, {0, 40}, {20, 20}, true);
        ButtonElement(Check, "Checked15x", Image, {0, 60}, {20, 20}, true);
        ButtonElement(Check, "Unchecked30x", Image, {0, 80}, {40, 40}, true);
        ButtonElement(Check, "Checked30x", Image, {0, 120}, {40, 40});
    }

    // Runs AddCheckStyle on the check object inside an export context and returns the root of the
    // written objects. The context exists only inside the callback, so its LookupName is copied
    // out there for the tests to compare.
    std::unique_ptr<TFmxObject> Export()
    {
        return ExportWith(Style.Source, true, [&](ExportContext& c) {
            AddCheckStyle(c, Check);
            LookupName = c.LookupName;
        });
    }
    QString LookupName;
};

} // namespace

// A full desktop check box with a focus effect colour on the check object itself, exercising every
// rectangle the scaled copies can produce.
TEST(CheckStyles, CheckMark)
{
    CheckDoc doc("[MSWINDOWS]");
    TSeStyleObject* focus = TestStyle::Add(doc.Check, "FocusEffect");
    focus->SetColor(clBlue);
    const auto root = doc.Export();
    // The lookup name joins the document name and the image name: "S" + "check.png".
    EXPECT_EQ(doc.LookupName, "Scheck.png");
    const TFmxObject& s = Part(*root, "cb");
    EXPECT_FALSE(s.GetBoolean("DesignVisible"));
    ASSERT_EQ(s.ChildCount(), 1); // no text element
    const TFmxObject& box = s.Child(0);
    EXPECT_EQ(box.GetEnum("Align"), "Left");
    // The box around the mark is 18 wide while the mark stays 13; see BoxWidthIsAtLeastEighteen.
    EXPECT_EQ(box.GetFloat("Width"), 18);
    const TFmxObject& mark = Part(box, "background");
    EXPECT_EQ(mark.ClassName(), "TCheckStyleObject");
    EXPECT_EQ(mark.GetEnum("Align"), "Center");
    EXPECT_EQ(mark.GetFloat("Width"), 13);
    EXPECT_EQ(mark.GetFloat("Height"), 13);
    EXPECT_EQ(mark.GetString("SourceLookup"), "Scheck.png");
    EXPECT_EQ(mark.GetEnum("ActiveTrigger"), "Checked");
    // Hot pictures sit one picture width to the right of the normal one, and focused pictures
    // three widths. At 13 wide, hot is 13..26 and focused 39..52. At 15x (20 wide), hot is 20..40
    // and focused 60..80. The "Active" names come from the "Checked" pictures one row lower.
    const std::pair<const char*, TBoundsF> rects[] = {
        {"SourceRect", {0, 0, 13, 13}},          {"HotRect", {13, 0, 26, 13}},
        {"FocusedRect", {39, 0, 52, 13}},        {"SourceRect15x", {0, 40, 20, 60}},
        {"HotRect15x", {20, 40, 40, 60}},        {"FocusedRect15x", {60, 40, 80, 60}},
        {"SourceRect30x", {0, 80, 40, 120}},     {"FocusedRect30x", {120, 80, 160, 120}},
        {"ActiveRect", {0, 20, 13, 33}},         {"ActiveHotRect", {13, 20, 26, 33}},
        {"ActiveFocusedRect", {39, 20, 52, 33}}, {"ActiveRect15x", {0, 60, 20, 80}},
        {"ActiveFocusedRect15x", {60, 60, 80, 80}}, {"ActiveHotRect30x", {40, 120, 80, 160}},
    };
    for (const auto& [name, rect] : rects)
        EXPECT_EQ(mark.GetBounds(name), rect) << name;
    // No 20x copies exist, so nothing with a 20x suffix may be written.
    EXPECT_FALSE(mark.IsSet("SourceRect20x"));
    EXPECT_FALSE(mark.IsSet("ActiveFocusedRect30x")); // that copy has no focused picture
    EXPECT_FALSE(mark.IsSet("BitmapMargins15x"));
    // The focus glow in the colour of the check object's own "FocusEffect".
    EXPECT_EQ(Triggers(mark), QStringList {"IsFocused=true"});
    EXPECT_EQ(mark.Child(0).GetColor("GlowColor"), Blue);
}

TEST(CheckStyles, BoxWidthIsAtLeastEighteen)
{
    // The box is the larger of the picture width and 18: 13 gives 18, 20 gives 20, and 0 still
    // gives 18 while the mark keeps width 0.
    for (const auto& [width, box] : {std::pair {13, 18}, std::pair {18, 18}, std::pair {20, 20}, std::pair {0, 18}}) {
        SCOPED_TRACE(width);
        CheckDoc doc("[MSWINDOWS]", width);
        const auto root = doc.Export();
        const TFmxObject& s = Part(*root, "cb");
        EXPECT_EQ(s.Child(0).GetFloat("Width"), box);
        EXPECT_EQ(Part(s.Child(0), "background").GetFloat("Width"), width);
    }
}

TEST(CheckStyles, MobileStyleHasNoFocusedRectangles)
{
    // The document's mobile flag decides, not the platform target.
    for (const auto& [target, mobile] : {std::pair {"[MSWINDOWS]", true}, std::pair {"[IOS]", false}}) {
        SCOPED_TRACE(target);
        CheckDoc doc(target, 13, mobile);
        const auto root = doc.Export();
        const TFmxObject& mark = Part(Part(*root, "cb").Child(0), "background");
        for (const char* prefix : {"FocusedRect", "ActiveFocusedRect"})
            for (const char* suffix : {"", "15x", "20x", "30x"}) {
                const QString name = QLatin1String(prefix) + QLatin1String(suffix);
                // A focused rectangle is expected only on a non-mobile document. It is also
                // skipped for 20x, which has no copies, and for ActiveFocusedRect30x, because
                // "Checked30x" has no focused picture.
                EXPECT_EQ(mark.IsSet(name), !mobile && QLatin1String(suffix) != "20x"
                                                && name != "ActiveFocusedRect30x")
                    << name.toStdString();
            }
        // Hot rectangles do not depend on the mobile flag.
        EXPECT_TRUE(mark.IsSet("HotRect15x"));
    }
}

TEST(CheckStyles, MissingOrOtherElements)
{
    // Without "Checked" the trigger is still written, and no active rectangle.
    CheckDoc unchecked("[MSWINDOWS]");
    // Renaming hides the element from the lookup by name without removing it from the document.
    unchecked.Check->FindObjectByName("Checked")->SetName("Gone");
    auto root = unchecked.Export();
    const TFmxObject& mark = Part(Part(*root, "cb").Child(0), "background");
    EXPECT_EQ(mark.GetEnum("ActiveTrigger"), "Checked");
    EXPECT_FALSE(mark.IsSet("ActiveRect"));
    EXPECT_FALSE(mark.IsSet("ActiveHotRect"));

    // A "Checked" without hot and focused links gives only its normal rectangle; copies of
    // "Unchecked" that are no button elements give only theirs; one that is no picture nothing.
    CheckDoc others("[MSWINDOWS]");
    others.Check->FindObjectByName("Checked")->SetName("Gone");
    // Puts a plain bitmap element named "Checked" in place of the button element, linked to the
    // rectangle (1,2,3,4) of the image.
    TestStyle::Link(TestStyle::Add<TSeBitmapObject>(others.Check, "Checked")->Bitmap(), TRect(1, 2, 3, 4), others.Image);
    others.Check->FindObjectByName("Unchecked15x")->SetName("Gone15x");
    TestStyle::Link(TestStyle::Add<TSeBitmapObject>(others.Check, "Unchecked15x")->Bitmap(), TRect(5, 6, 7, 8),
                    others.Image);
    // A plain style object, not a picture, so no 20x rectangle may come of it.
    TestStyle::Add(others.Check, "Unchecked20x");
    root = others.Export();
    const TFmxObject& other = Part(Part(*root, "cb").Child(0), "background");
    EXPECT_EQ(other.GetBounds("ActiveRect"), (TBoundsF {1, 2, 3, 4}));
    EXPECT_FALSE(other.IsSet("ActiveHotRect"));
    EXPECT_EQ(other.GetBounds("SourceRect15x"), (TBoundsF {5, 6, 7, 8}));
    EXPECT_FALSE(other.IsSet("HotRect15x"));
    EXPECT_FALSE(other.IsSet("SourceRect20x"));

    // No button element "Unchecked": no style at all.
    CheckDoc none("[MSWINDOWS]");
    none.Unchecked->SetName("Gone");
    TestStyle::Add<TSeBitmapObject>(none.Check, "Unchecked");
    // The export writes no children at all, not even an empty check style.
    EXPECT_EQ(none.Export()->ChildCount(), 0);

    // A "Text" that is no text element gives no text.
    CheckDoc plainText("[MSWINDOWS]");
    // Only the box child is written, as in CheckMark.
    TestStyle::Add(plainText.Check, "Text");
    EXPECT_EQ(Part(*plainText.Export(), "cb").ChildCount(), 1);
}

// Each target is paired with whether it is mobile; the desktop case also carries DEFINEFONTSTYLES,
// which decides Font.Style below.
TEST(CheckStyles, TextAndFocusPerPlatform)
{
    struct Case {
        const char* Target;
        bool Mobile;
    };
    for (const Case& t : {Case {"[MSWINDOWS][DEFINEFONTSTYLES]", false}, Case {"[IOS]", true}, Case {"[ANDROID]", true}}) {
        SCOPED_TRACE(t.Target);
        CheckDoc doc(t.Target);
        TextElement(doc.Check, "Text", clRed, clLime, clBlue, clYellow, 9);
        TestStyle::Add(doc.Check, "TextGlow")->SetColor(clNavy);
        // A radio button is written alike; the focus glow follows the "Checkbox" object.
        doc.Check->SetName("RB");
        doc.Check->SetKind(TSeKind::skFMXRadioButton);
        doc.Style.Top("Checkbox")->SetFocusEffect(true);
        // With "Checkbox" marked for a focus effect, the glow takes the source's focus effect
        // colour, purple here.
        doc.Style.Source.Colors()->SetColor(TSeStyleColor::ktcFocusEffect, clPurple);
        const auto root = doc.Export();
        const TFmxObject& s = Part(*root, "rb");
        ASSERT_EQ(s.ChildCount(), 2);
        EXPECT_EQ(Part(s.Child(0), "background").Child(0).GetColor("GlowColor"), Purple);
        const TFmxObject& text = Part(s, "text");
        EXPECT_EQ(text.ClassName(), "TButtonStyleTextObject");
        EXPECT_EQ(text.GetBounds("Margins"), (TBoundsF {3, 0, 0, 0}));
        EXPECT_EQ(text.GetColor("NormalColor"), Red);
        EXPECT_EQ(text.GetColor("HotColor"), Lime);
        EXPECT_EQ(text.GetColor("PressedColor"), Blue);
        // On mobile the focused colour falls back to the normal colour, red.
        EXPECT_EQ(text.GetColor("FocusedColor"), t.Mobile ? Red : Yellow);
        // Desktop scales the 9 point size by 1 / 0.75, giving 12; mobile keeps 9.
        EXPECT_EQ(text.GetFloat("Font.Size"), t.Mobile ? 9 : 12);
        EXPECT_FALSE(text.IsSet("Font.Family"));
        EXPECT_EQ(text.IsSet("Font.Style"), !t.Mobile);
        // The text carries two triggered children: the focus one first, then the mouse-over glow
        // in the "TextGlow" colour with softness 0.2.
        EXPECT_EQ(Triggers(text), QStringList({"IsFocused=true", "IsMouseOver=true"}));
        EXPECT_EQ(text.Child(1).GetColor("GlowColor"), Navy);
        EXPECT_EQ(text.Child(1).GetFloat("Softness"), 0.2f);
    }
}

TEST(CheckStyles, ActiveLabel)
{
    struct Case {
        const char* Target;
        const char* StyleName;
        const char* Written;
        float Size;
        bool Family, Style;
    };
    // The written name is the given style name lowercased ("My'Link" gives "my'link"), or the
    // lowercased object name "link" when it is empty. Font.Family appears only with DEFINEFONTS
    // and Font.Style only with DEFINEFONTSTYLES. Desktop scales the size from 9 to 12.
    const Case cases[] = {
        {"[MSWINDOWS]", "", "link", 12, false, false},
        {"[MSWINDOWS][DEFINEFONTSTYLES]", "", "link", 12, false, true},
        {"[IOS][DEFINEFONTS]", "My'Link", "my'link", 9, true, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        TestStyle style;
        style.Source.SetPlatformTarget(t.Target);
        auto* link = style.Top<TSeTextObject>("Link");
        link->Font()->SetSize(9);
        link->Font()->SetColor(clRed);
        link->Font()->SetName("Verdana");
        link->Font()->SetStyle(fsUnderline);
        link->FontHot()->SetColor(clLime);
        link->FontPressed()->SetColor(clBlue);
        const auto root = ExportWith(style.Source, true, [&](ExportContext& c) { AddActiveLabelStyle(c, link, t.StyleName); });
        const TFmxObject& s = Part(*root, t.Written);
        EXPECT_EQ(s.GetEnum("Align"), "Contents");
        const TFmxObject& text = Part(s, "text");
        EXPECT_EQ(text.ClassName(), "TButtonStyleTextObject");
        EXPECT_EQ(text.GetFloat("Font.Size"), t.Size);
        EXPECT_EQ(text.IsSet("Font.Family"), t.Family);
        EXPECT_EQ(text.IsSet("Font.Style"), t.Style);
        EXPECT_EQ(text.GetColor("NormalColor"), Red);
        EXPECT_EQ(text.GetColor("HotColor"), Lime);
        EXPECT_EQ(text.GetColor("PressedColor"), Blue);
        // A link label gets normal, hot and pressed colours but never a focused colour.
        EXPECT_FALSE(text.IsSet("FocusedColor"));
    }
}
