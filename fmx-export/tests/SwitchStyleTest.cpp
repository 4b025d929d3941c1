/*
 * Checks how AddSwitchStyle turns a "Switch" style object into an FMX switch style. Each test
 * builds a Doc, adds pictures or elements to the switch object, exports through the Switch helper
 * and reads properties back from the exported part. The tests cover five things: an empty switch,
 * the on-track and Kind chosen by a button-object "FrameOn", caption pictures against Android
 * thumb text, the thumb state pictures, and where the focus glow colour comes from.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/SwitchStyle.h"

using namespace controlstyles;

namespace {

// Runs only AddSwitchStyle through ExportWith on the doc's source. The default name "switchstyle"
// is also the part name that later tests look up with Part.
std::unique_ptr<TFmxObject> Switch(Doc& doc, TSeStyleObject* object, const QString& name = QStringLiteral("switchstyle"))
{
    return ExportWith(doc.Source(), false, [&](ExportContext& c) { AddSwitchStyle(c, object, name); });
}

// Cuts the picture from the doc's shared image, which is why the exported styles read back
// SourceLookup "Simg.png".
void Link(Doc& doc, TseBitmapLink* link, const TRect& rect)
{
    TestStyle::Link(link, rect, doc.Image);
}

} // namespace

// With no pictures the exported object still exists as a TBitmapSwitchObject. It has no
// SourceLookup, and its only child is the glow from the focus effect.
TEST(SwitchStyle, AnEmptySwitchStillHasItsObject)
{
    Doc doc;
    TSeStyleObject* object = doc.Style.Top("Switch");
    object->SetFocusEffect(true);
    // An empty name is passed, and the part is then found under "switch".
    const auto root = Switch(doc, object, {});
    ASSERT_NE(root, nullptr);
    const TFmxObject& style = Part(*root, "switch");
    EXPECT_EQ(style.ClassName(), "TBitmapSwitchObject");
    EXPECT_FALSE(style.IsSet("SourceLookup"));
    EXPECT_EQ(Outline(style), QStringList {"TGlowEffect"});
}

TEST(SwitchStyle, OnTrackFromFrameOnElseFromThePressedPicture)
{
    // Each case says which extra elements to add (FrameOn as a button, FrameOn as a plain bitmap,
    // Zoom) and what the on-track, hot-track and Kind should come out as.
    struct Case {
        const char* Name;
        bool FrameOn, PlainFrameOn, Zoom;
        TBoundsF On;
        bool Hot;
        const char* Kind;
    };
    const Case cases[] = {
        {"pressed picture", false, false, false, {0, 40, 40, 60}, false, "Standard"},
        {"frame on", true, false, false, {40, 0, 80, 20}, true, "FadingTracks"},
        {"frame on and zoom", true, false, true, {40, 0, 80, 20}, true, "FadingTracks"},
        // A "FrameOn" that is no button object counts as missing, for the tracks and the kind.
        {"plain bitmap frame on", false, true, false, {0, 40, 40, 60}, false, "Standard"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        Doc doc;
        TSeStyleObject* object = doc.Style.Top("Switch");
        // The frame's normal picture gives TrackRect. Its pressed picture (0,40,40,60) becomes
        // TrackOnRect whenever there is no button-object FrameOn.
        auto* frame = doc.Picture<TSeButtonObject>(object, "Frame", TRect(0, 0, 40, 20));
        Link(doc, frame->BitmapHot(), TRect(0, 20, 40, 40));
        Link(doc, frame->BitmapPressed(), TRect(0, 40, 40, 60));
        // Only a 15x frame is added, so TrackMargins15x is set and TrackMargins20x is not.
        doc.Picture<TSeButtonObject>(object, "Frame15x", TRect(0, 0, 60, 30));
        // A button FrameOn supplies TrackOnRect from its normal picture and TrackHotOnRect from
        // its hot one. It switches Kind to FadingTracks and lets the frame's hot picture become
        // TrackHotRect.
        if (t.FrameOn) {
            auto* on = doc.Picture<TSeButtonObject>(object, "FrameOn", TRect(40, 0, 80, 20));
            Link(doc, on->BitmapHot(), TRect(40, 20, 80, 40));
        }
        if (t.PlainFrameOn)
            doc.Picture(object, "FrameOn", TRect(40, 0, 80, 20));
        // Zoom has no effect on the tracks; it only adds TrackingThumbScale.
        if (t.Zoom)
            doc.Picture(object, "Zoom", TRect(0, 60, 50, 80));
        const auto root = Switch(doc, object);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = Part(*root, "switchstyle");
        EXPECT_EQ(style.GetString("SourceLookup"), "Simg.png");
        EXPECT_EQ(style.GetBounds("TrackRect"), BoxF(0, 0, 40, 20));
        EXPECT_EQ(style.GetBounds("TrackRect15x"), BoxF(0, 0, 60, 30));
        EXPECT_TRUE(style.IsSet("TrackMargins15x"));
        EXPECT_FALSE(style.IsSet("TrackMargins20x"));
        EXPECT_EQ(style.GetBounds("TrackOnRect"), t.On);
        EXPECT_EQ(style.IsSet("TrackHotRect"), t.Hot); // the frame's hot picture only beside FrameOn
        EXPECT_EQ(style.GetEnum("Kind"), t.Kind);
        EXPECT_EQ(style.IsSet("TrackingThumbScale"), t.Zoom);
        if (t.FrameOn) {
            EXPECT_EQ(style.GetBounds("TrackHotOnRect"), BoxF(40, 20, 80, 40));
        }
    }
}

// Runs the same document once for Windows and once for Android, to compare the caption output.
TEST(SwitchStyle, CaptionPicturesAndAndroidText)
{
    for (const char* target : {"[MSWINDOWS]", "[ANDROID]"}) {
        SCOPED_TRACE(target);
        const bool android = QLatin1String(target) == QLatin1String("[ANDROID]");
        Doc doc(target);
        TSeStyleObject* object = doc.Style.Top("Switch");
        // The frame is 41 wide. On Android ThumbLength comes out as 20, and on Windows it stays 0.
        doc.Picture<TSeButtonObject>(object, "Frame", TRect(0, 0, 41, 20));
        // OnLabel, OnLabel20x and ILabel map to TextBitmapEnOnRect, TextBitmapEnOnRect20x and
        // TextBitmapOnRect. With no Jp label, TextBitmapJpRect stays unset.
        doc.Picture(object, "OnLabel", TRect(0, 20, 10, 30));
        doc.Picture(object, "OnLabel20x", TRect(0, 30, 20, 50));
        doc.Picture(object, "ILabel", TRect(10, 20, 20, 30));
        // On Android this Text element's colour (clRed, read as 0xFFFF0000) and size 14 end up on
        // ThumbText.
        auto* text = TestStyle::Add<TSeTextObject>(object, "Text");
        text->Font()->SetColor(clRed);
        text->Font()->SetSize(14);
        const auto root = Switch(doc, object);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = root->Child(0);
        EXPECT_EQ(style.GetBounds("TextBitmapEnOnRect"), BoxF(0, 20, 10, 30));
        EXPECT_EQ(style.GetBounds("TextBitmapEnOnRect20x"), BoxF(0, 30, 20, 50));
        EXPECT_EQ(style.GetBounds("TextBitmapOnRect"), BoxF(10, 20, 20, 30));
        EXPECT_FALSE(style.IsSet("TextBitmapJpRect"));
        // Android writes the caption as text on the thumb after the pictures; the last kind holds.
        EXPECT_EQ(style.GetEnum("TrackText.Kind"), android ? "None" : "Bitmap");
        EXPECT_EQ(style.GetEnum("ThumbText.Kind"), android ? "Localized" : "None");
        EXPECT_EQ(style.GetFloat("ThumbLength"), android ? 20 : 0);
        if (android) {
            EXPECT_EQ(style.GetColor("ThumbText.Color"), 0xFFFF0000u);
            EXPECT_EQ(style.GetFloat("ThumbText.TextSettings.Font.Size"), 14);
        }
    }
}

// Checks which thumb pictures fill which state rects, with and without a separate ThumbOn button.
TEST(SwitchStyle, ThumbStates)
{
    for (bool thumbOn : {false, true}) {
        SCOPED_TRACE(thumbOn);
        Doc doc;
        TSeStyleObject* object = doc.Style.Top("Switch");
        auto* thumb = doc.Picture<TSeButtonObject>(object, "Thumb", TRect(0, 0, 20, 20));
        Link(doc, thumb->BitmapHot(), TRect(20, 0, 40, 20));
        Link(doc, thumb->BitmapPressed(), TRect(40, 0, 60, 20));
        // The 30x thumb supplies ThumbRect30x and ThumbMargins30x. Without ThumbOn its hot picture
        // also becomes ThumbOnRect30x.
        auto* scaled = doc.Picture<TSeButtonObject>(object, "Thumb30x", TRect(0, 20, 60, 80));
        Link(doc, scaled->BitmapHot(), TRect(60, 20, 120, 80));
        // When ThumbOn exists, its normal and hot pictures give ThumbOnRect and ThumbHotOnRect.
        // The thumb's own hot picture then becomes ThumbHotRect, and its pressed picture is
        // dropped.
        if (thumbOn) {
            auto* on = doc.Picture<TSeButtonObject>(object, "ThumbOn", TRect(0, 40, 20, 60));
            Link(doc, on->BitmapHot(), TRect(20, 40, 40, 60));
        }
        const auto root = Switch(doc, object);
        ASSERT_NE(root, nullptr);
        const TFmxObject& style = root->Child(0);
        EXPECT_EQ(style.GetBounds("ThumbRect"), BoxF(0, 0, 20, 20));
        EXPECT_EQ(style.GetBounds("ThumbRect30x"), BoxF(0, 20, 60, 80));
        EXPECT_TRUE(style.IsSet("ThumbMargins30x"));
        if (thumbOn) {
            EXPECT_EQ(style.GetBounds("ThumbOnRect"), BoxF(0, 40, 20, 60));
            EXPECT_EQ(style.GetBounds("ThumbHotOnRect"), BoxF(20, 40, 40, 60));
            EXPECT_EQ(style.GetBounds("ThumbHotRect"), BoxF(20, 0, 40, 20));
            EXPECT_EQ(style.GetBounds("ThumbHotRect30x"), BoxF(60, 20, 120, 80));
            EXPECT_FALSE(style.IsSet("ThumbPressedRect"));
        } else {
            // Without ThumbOn, the thumb's hot picture stands for the on state, its pressed
            // picture gives ThumbPressedRect, and no ThumbHotRect is written.
            EXPECT_EQ(style.GetBounds("ThumbOnRect"), BoxF(20, 0, 40, 20));
            EXPECT_EQ(style.GetBounds("ThumbOnRect30x"), BoxF(60, 20, 120, 80));
            EXPECT_EQ(style.GetBounds("ThumbPressedRect"), BoxF(40, 0, 60, 20));
            EXPECT_FALSE(style.IsSet("ThumbHotRect"));
        }
    }
}

TEST(SwitchStyle, FocusGlowFromTheObjectsOwnEffectElseTheTopLevelSwitch)
{
    // The focus-effect colour clBlue is read back as 0xFF0000FF.
    Doc doc;
    doc.Source().Colors()->SetColor(TSeStyleColor::ktcFocusEffect, clBlue);
    doc.Style.Top("Switch")->SetFocusEffect(true);
    // MySwitch is a switch by kind only and has no FocusEffect of its own, so its glow comes from
    // the top-level "Switch".
    TSeStyleObject* own = doc.Style.Top("MySwitch");
    own->SetKind(TSeKind::skFMXSwitch);
    // Returns 0 unless the part has exactly one child, so a missing glow fails the comparison
    // instead of reading a child that is not there.
    auto glowColor = [&](TSeStyleObject* object) {
        const auto root = Switch(doc, object, object->Name());
        EXPECT_NE(root, nullptr);
        return root && root->Child(0).ChildCount() == 1 ? root->Child(0).Child(0).GetColor("GlowColor") : 0u;
    };
    EXPECT_EQ(glowColor(own), 0xFF0000FFu);
    // The object's own FocusEffect element takes precedence over the top-level switch, turning the
    // glow red.
    TestStyle::Add(own, "FocusEffect")->SetColor(clRed);
    EXPECT_EQ(glowColor(own), 0xFFFF0000u);
}
