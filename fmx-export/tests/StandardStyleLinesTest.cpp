/*
 * Tests the standard-style exporter in two ways. KeepLinesFor filters lines that set scaled
 * properties, keeping only those the given FMX class holds. Build makes documents that contain
 * every element in ElementPaths, with each element's class chosen by a callback and with awkward
 * names, params and margins. Most of these tests only run ExportFull on such documents for every
 * platform target, so they pass as long as ExportFull accepts the text. The rich-style test also
 * checks which styles are written and that every picture points at the single image resource.
 */
#include "ExportTestSupport.h"

#include "fmx-export/StandardStyleLines.h"

namespace {

// For TStyleObject, only BitmapMargins15x, SourceRect15x and TouchAnimationPadding are kept.
// ActiveRect15x, HotRect15x and the line with no property are dropped. Kept lines are copied
// unchanged, whatever indent the writer has (3 here). The TouchAnimationPadding line has no space
// before "=", so the property name must be found without relying on that space.
TEST(StandardStyleLines, ScaledLinesKeepOnlyWhatTheObjectHolds)
{
    TStringList scaled;
    for (const char* line : {"      BitmapMargins15x.Rect = '(1,1,1,1)'", "      SourceRect15x.Rect = '(0,0,2,2)'",
                             "      ActiveRect15x.Rect = '(2,0,4,2)'", "      HotRect15x.Rect = '(4,0,6,2)'",
                             "TouchAnimationPadding.Rect= '(1,2,3,4)'", "no property here"})
        scaled.Add(QLatin1String(line));
    TStringList lines;
    StyleTextWriter w(lines, 3);
    StandardLines::KeepLinesFor(w, "TStyleObject", scaled);
    EXPECT_EQ(lines.Items(), QStringList({"      BitmapMargins15x.Rect = '(1,1,1,1)'",
                                          "      SourceRect15x.Rect = '(0,0,2,2)'",
                                          "      TouchAnimationPadding.Rect= '(1,2,3,4)'"}));
    // The same input kept for TActiveStyleObject yields four lines, one more than for
    // TStyleObject.
    TStringList active;
    StyleTextWriter a(active, 0);
    StandardLines::KeepLinesFor(a, "TActiveStyleObject", scaled);
    EXPECT_EQ(active.Count(), 4);
}

// The elements the standard styles read, as paths below the top-level objects.
const char* const ElementPaths[] = {
    "Form\\Client", "FormBackground\\Bitmap", "FormBackground\\Color1", "FormBackground\\Color1Offset",
    "Button\\Face", "Button\\Face15x", "Edit\\Frame\\bitmap", "Edit\\Frame\\bitmap15x", "Caret",
    "Checkbox\\Unchecked", "Checkbox\\Unchecked15x", "Checkbox\\Checked", "Checkbox\\Checked20x",
    "Checkbox\\TextGlow", "Radiobutton\\Unchecked", "Radiobutton\\Checked", "Scrollbar\\LeftButton\\Arrow",
    "Scrollbar\\LeftButton15x\\Arrow", "Scrollbar\\RightButton\\Arrow", "Scrollbar\\TopButton\\Arrow",
    "Scrollbar\\BottomButton\\Arrow", "Scrollbar\\HorzFrame", "Scrollbar\\VertFrame", "Scrollbar\\HorzSlider\\Grip",
    "Scrollbar\\HorzSlider15x\\Grip", "Scrollbar\\VertSlider\\Grip", "Scrollbar\\TouchAnimation\\bitmap",
    "Statusbar\\Frame", "Statusbar\\Gripper", "Menubar\\Frame", "Menubar\\NCFrame", "Menubar\\Item",
    "Menubar\\Item15x", "PopupMenu\\Frame", "PopupMenu\\Content", "PopupMenu\\Item", "PopupMenu\\Item30x",
    "PopupMenu\\Separator", "Groupbox\\Frame", "Groupbox\\TextShadow", "Groupbox\\Padding", "ListBox\\Item",
    "ListBox\\Item15x", "ListBox\\Frame\\bitmap", "Tabs\\Frame\\bitmap", "Tabs\\Frame\\Color", "Tabs\\Tab\\ImageGlow",
    "Tabs\\Tab\\TextGlow", "Tabs\\Tab15x", "Tabs\\TabBottom", "Tabs\\TabBottom20x", "Panel\\Color", "Panel\\Border",
    "Splitter\\GripColor", "Splitter\\GripBorderColor", "ClearEditButton", "SpinLeftButton", "SpinRightButton",
};

// The Class chosen for an element decides which picture links Build gives it: none for Plain and
// Text, one 8x8 piece for Bitmap, four for Button, two for Active.
enum class Class { Plain, Bitmap, Active, Text, Button };

// Every element of the paths of the class ClassOf gives for its name (with images and Params
// that name every tag, a quote included), the form's client of the client kind.
template <class ClassOf> void Build(TestStyle& style, ClassOf classOf)
{
    // The quote in the source name, the image name and the Params checks that single quotes are
    // escaped in the written text. The negative top margin checks that negative numbers are
    // written correctly.
    style.Source.SetName("It's");
    TseBitmap* image = style.Image("a'b.png");
    const auto make = [&](TSeStyleObject* owner, const QString& name) -> TSeStyleObject* {
        TSeStyleObject* o = nullptr;
        switch (classOf(name)) {
        case Class::Plain: o = owner ? TestStyle::Add(owner, name) : style.Top(name); break;
        case Class::Bitmap: o = owner ? TestStyle::Add<TSeBitmapObject>(owner, name) : style.Top<TSeBitmapObject>(name); break;
        case Class::Active: o = owner ? TestStyle::Add<TSeActiveBitmap>(owner, name) : style.Top<TSeActiveBitmap>(name); break;
        case Class::Text: o = owner ? TestStyle::Add<TSeTextObject>(owner, name) : style.Top<TSeTextObject>(name); break;
        case Class::Button: o = owner ? TestStyle::Add<TSeButtonObject>(owner, name) : style.Top<TSeButtonObject>(name); break;
        }
        // The Params list every tag the exporter reacts to, and end with an unbalanced quoted
        // colour.
        o->SetParams("[COLORFILLING][RECTANIMATION][changepressedopacity][UPPERCASE][SMALLSTYLE]'claRed");
        o->SetMarginTop(-2);
        // The picture links are the 8x8 pieces at x = 0 for the normal state, 8 for hot or active,
        // 16 for focused and 24 for pressed, so each state has its own rectangle.
        if (auto* bitmap = DynamicCast<TSeBitmapObject>(o))
            TestStyle::Link(bitmap->Bitmap(), TRect(0, 0, 8, 8), image);
        if (auto* button = DynamicCast<TSeButtonObject>(o)) {
            TestStyle::Link(button->BitmapHot(), TRect(8, 0, 16, 8), image);
            TestStyle::Link(button->BitmapFocused(), TRect(16, 0, 24, 8), image);
            TestStyle::Link(button->BitmapPressed(), TRect(24, 0, 32, 8), image);
        }
        if (auto* active = DynamicCast<TSeActiveBitmap>(o))
            TestStyle::Link(active->ActiveBitmap(), TRect(8, 0, 16, 8), image);
        // Client is given the client kind, and the Spin and ClearEditButton elements the
        // speed-button kind. This is why the rich-style test expects spin styles built from these
        // objects.
        if (name == QLatin1String("Client"))
            o->SetKind(TSeKind::skClient);
        if (name.startsWith(QLatin1String("Spin")) || name == QLatin1String("ClearEditButton"))
            o->SetKind(TSeKind::skFMXSpeedButton);
        return o;
    };
    // Paths that share a prefix reuse the objects already made. For example, "Edit\\Frame\\bitmap"
    // and "Edit\\Frame\\bitmap15x" share one Edit and one Frame.
    for (const char* path : ElementPaths) {
        const QStringList names = QString::fromLatin1(path).split(QLatin1Char('\\'));
        TSeStyleObject* owner = style.Source.GetObjectByName(names[0]);
        if (!owner)
            owner = make(nullptr, names[0]);
        for (int i = 1; i < names.size(); ++i) {
            TSeStyleObject* child = nullptr;
            // Children are matched without regard to case. If two children match, the last one
            // wins, and a missing child is created in place.
            for (int j = 0; j < owner->Count(); ++j)
                if (SysUtils::SameText(owner->GetObject(j)->Name(), names[i]))
                    child = owner->GetObject(j);
            owner = child ? child : make(owner, names[i]);
        }
    }
}

TEST(StandardStyles, AnyElementsOfAnyClassExportToStrictText)
{
    // An empty document must still produce the six styles that need no elements. Then, for each
    // class, a document with every element of that class is exported twice, once as a desktop
    // platform and once as a mobile one.
    for (const char* target : PlatformTargets) {
        SCOPED_TRACE(target);
        TestStyle empty;
        empty.Source.SetPlatformTarget(target);
        const auto none = ExportFull(empty.Source);
        for (const char* name : {"labelstyle", "splitterstyle", "menuseparatorstyle", "colorlistboxitemstyle",
                                 "panelstyle", "calloutpanelstyle"})
            EXPECT_TRUE(Has(*none, name)) << name;
        for (const Class k : {Class::Plain, Class::Bitmap, Class::Active, Class::Text, Class::Button}) {
            SCOPED_TRACE(int(k));
            TestStyle style;
            style.Source.SetPlatformTarget(target);
            Build(style, [k](const QString&) { return k; });
            for (const bool mobile : {false, true}) {
                style.Source.SetMobilePlatform(mobile);
                ExportFull(style.Source);
            }
        }
    }
}

// Every "SourceLookup" within O (O included) that names no image resource of the container.
void CollectUnknownLookups(const TFmxObject& o, const QStringList& resources, QStringList& unknown)
{
    // ResolvePath skips classes that have no SourceLookup property. Only values that are actually
    // set are compared with the resources.
    QString part;
    if (o.Class().ResolvePath(QStringLiteral("SourceLookup"), part) && o.IsSet("SourceLookup")
        && !resources.contains(o.GetString("SourceLookup")))
        unknown << o.ClassName() + QLatin1Char(':') + o.GetString("SourceLookup");
    for (int i = 0; i < o.ChildCount(); ++i)
        CollectUnknownLookups(o.Child(i), resources, unknown);
}

bool IsScaled(const QString& name)
{
    // Only the 1.5x, 2x and 3x suffixes used in ElementPaths count as scaled.
    return name.endsWith(QLatin1String("15x")) || name.endsWith(QLatin1String("20x")) || name.endsWith(QLatin1String("30x"));
}

TEST(StandardStyles, ScaledSiblingsOfAnotherClassKeepTheTextStrict)
{
    for (const char* target : PlatformTargets) {
        SCOPED_TRACE(target);
        TestStyle style;
        style.Source.SetPlatformTarget(target);
        // Button elements with active-bitmap siblings, whose active rectangles no button picture holds.
        Build(style, [](const QString& name) { return IsScaled(name) ? Class::Active : Class::Button; });
        ExportFull(style.Source);
    }
}

TEST(StandardStyles, RichStyleWritesEveryStyleItsElementsAllow)
{
    for (const char* target : PlatformTargets) {
        SCOPED_TRACE(target);
        TestStyle style;
        style.Source.SetPlatformTarget(target);
        // Every element starts as a button. The loop below then replaces the two list items and
        // the group box shadow with the classes those styles need.
        Build(style, [](const QString&) { return Class::Button; });
        // The list items of the menus and lists are active bitmaps, the group box's shadow a text.
        for (const char* path : {"PopupMenu\\Item", "ListBox\\Item"}) {
            TSeStyleObject* item = style.Source.GetObjectByName(QLatin1String(path));
            // The owner is read before the item is deleted, and the new active picture is added to
            // that owner under the same name.
            TSeStyleObject* owner = item->Parent();
            delete item;
            TestStyle::ActivePicture(owner, "Item", style.Source.Bitmaps()->GetImage(0), TRect(0, 0, 20, 10))->SetParams("[RECTANIMATION]");
        }
        TSeStyleObject* groupBox = style.Source.GetObjectByName("Groupbox");
        delete groupBox->FindObjectByName("TextShadow");
        TestStyle::Add<TSeTextObject>(groupBox, "TextShadow");
        const auto root = ExportFull(style.Source);
        // Mobile here means an iOS or Android target, and it decides how many children the
        // splitter style has.
        const bool mobile = IsIOSPlatform(style.Source) || IsAndroidPlatform(style.Source);
        for (const char* name :
             {"backgroundstyle", "labelstyle", "colorbuttonstyle", "clearingeditstyle", "spinboxstyle", "splitterstyle",
              "checkboxstyle", "radiobuttonstyle", "scrollbarstyle", "scrollbarleftbutton", "scrollbarrightbutton",
              "scrollbartopbutton", "scrollbarbottombutton", "scrollbarhtrackstyle", "scrollbarvtrackstyle",
              "hthumbstyle", "vthumbstyle", "statusbarstyle", "sizegripstyle", "menubarstyle", "mainmenustyle",
              "menuviewstyle", "menubaritemstyle", "menuitemstyle", "menuseparatorstyle", "groupboxstyle",
              "colorlistboxitemstyle", "treeviewstyle", "treeviewitemstyle", "treeviewexpanderbuttonstyle",
              "panelstyle", "calloutpanelstyle", "tabcontrolstyle", "tabitemstyle"})
            EXPECT_TRUE(Has(*root, name)) << name;
        // The spin objects are speed buttons: their styles come from the document's own objects.
        EXPECT_FALSE(Has(*root, "spinleftbutton"));
        // The spin speed buttons give spintopbutton but no spinleftbutton.
        EXPECT_TRUE(Has(*root, "spintopbutton"));
        EXPECT_EQ(Part(*root, "splitterstyle").ChildCount(), mobile ? 0 : 1);
        // Every picture names the image resource it is cut from.
        QStringList resources, unknown;
        // Image resources are the TImage children at the top of the container, named by their
        // StyleName.
        for (int i = 0; i < root->ChildCount(); ++i)
            if (root->Child(i).ClassName() == "TImage")
                resources << root->Child(i).StyleName();
        // Exactly one resource is expected, named after the source name "It's" followed by the
        // image name "a'b.png".
        EXPECT_EQ(resources, QStringList {"It'sa'b.png"});
        CollectUnknownLookups(*root, resources, unknown);
        EXPECT_EQ(unknown, QStringList());
    }
}

} // namespace
