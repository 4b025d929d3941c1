// Documents with every element these standard styles read, of the classes the styles need or
// of wrong ones, export to text that parses strictly on every platform target.
#include "StyleDocTestSupport.h"

#include <QHash>

using namespace standard2;

namespace {

// System stands for a system button, which Make builds as an active picture with extra hot and
// pressed links.
enum class Kind { Plain, Text, Bitmap, Button, Active, System };

struct ElementSpec {
    const char* Path; // parents come first
    Kind Class;
    const char* Params;
};

// Fill finds an entry's owner by the path before its last backslash, so an owner's entry must come
// earlier in this list. Make can create only Plain and Text elements without an owner, and ClassIn
// never changes a Plain element, so top-level entries are all Plain.
const ElementSpec Elements[] = {
    {"ScrollBar", Kind::Plain, "[SMALLSTYLE]"},
    {"Panel", Kind::Plain, ""},
    {"Scrollbox", Kind::Plain, ""},
    {"Scrollbox\\Frame", Kind::Plain, ""},
    {"Scrollbox\\Frame\\bitmap", Kind::Bitmap, ""},
    {"ListBox", Kind::Plain, "[COLORFILLING]"},
    {"ListBox\\Frame", Kind::Bitmap, ""},
    {"ListBox\\Frame15x", Kind::Bitmap, ""},
    {"ListBox\\LineColor", Kind::Plain, "claRed'"},
    {"ListBox\\AlternatingItemColor", Kind::Plain, "xFF102030"},
    {"ListBox\\PopupFrame", Kind::Button, ""},
    {"ListBox\\Item", Kind::Active, ""},
    {"ListBox\\Item20x", Kind::Active, ""},
    {"Memo", Kind::Plain, ""},
    {"Memo\\Frame", Kind::Button, ""},
    {"Memo\\Frame15x", Kind::Button, ""},
    {"Edit", Kind::Plain, ""},
    {"Edit\\Frame", Kind::Bitmap, ""},
    {"Edit\\Frame\\bitmap", Kind::Button, ""},
    {"Caret", Kind::Plain, ""},
    {"Grid", Kind::Plain, ""},
    {"Grid\\EditorLineFill", Kind::Plain, ""},
    {"Header", Kind::Plain, ""},
    {"Header\\Section", Kind::Button, ""},
    {"Header\\Section30x", Kind::Button, ""},
    {"Calendar", Kind::Plain, ""},
    {"Calendar\\Frame", Kind::Bitmap, ""},
    {"arrowlefttoolbutton", Kind::Plain, ""},
    {"arrowrighttoolbutton", Kind::Plain, "NOTFORCALENDAR"},
    {"CategoryPanelGroup", Kind::Plain, ""},
    {"CategoryPanelGroup\\TextShadow", Kind::Text, ""},
    {"CategoryPanelGroup\\Text", Kind::Text, ""},
    {"CategoryPanelGroup\\ChevronClosed", Kind::Button, ""},
    {"CategoryPanelGroup\\ChevronOpened", Kind::Button, ""},
    {"ComboBox", Kind::Plain, ""},
    {"ComboBox\\Frame", Kind::Button, ""},
    {"ComboBox\\Button", Kind::Button, "[MOSTRIGHT]"},
    {"ComboBox\\Button\\Arrow", Kind::Button, ""},
    {"ComboBox\\Button15x", Kind::Button, ""},
    {"ComboBox\\Button15x\\Arrow", Kind::Button, ""},
    {"ComboBox\\EditButton", Kind::Button, ""},
    {"ComboBox\\EditButton\\Arrow", Kind::Bitmap, ""},
    {"FMBox", Kind::Plain, ""},
    {"FMBox\\Face", Kind::Button, ""},
    {"FMBox\\Face\\ContentMargins", Kind::Plain, ""},
    {"FMBox\\ComboArrow", Kind::Button, ""},
    {"FMBox\\PopupArrow", Kind::Bitmap, ""},
    {"Button", Kind::Plain, ""},
    {"Button\\Face", Kind::Button, ""},
    {"Button\\TextShadow", Kind::Text, ""},
    {"Button\\TextGlow", Kind::Plain, ""},
    {"CornerButton", Kind::Plain, ""},
    {"CornerButton\\Color1", Kind::Plain, "claRed"},
    {"CornerButton\\Color1Offset", Kind::Plain, "0.5"},
    {"CornerButton\\TextGlow", Kind::Plain, ""},
    {"ArcDial", Kind::Plain, ""},
    {"ArcDial\\Color1", Kind::Plain, "end"},
    {"GridCheckbox", Kind::Plain, ""},
    {"GridCheckbox\\Unchecked", Kind::Button, ""},
    {"GridCheckbox\\Unchecked15x", Kind::Button, ""},
    {"GridCheckbox\\Checked", Kind::Button, ""},
    {"GridProgressbar", Kind::Plain, ""},
    {"GridProgressbar\\Frame", Kind::Bitmap, ""},
    {"GridProgressbar\\BarHorz", Kind::Bitmap, ""},
    {"GridProgressbar\\BarVert", Kind::Bitmap, ""},
    {"Form", Kind::Plain, ""},
    {"Form\\Mask", Kind::Bitmap, ""},
    {"Form\\Image", Kind::Plain, ""},
    {"Form\\Image\\LeftBorder", Kind::Active, ""},
    {"Form\\Image\\RightBorder", Kind::Active, ""},
    {"Form\\Image\\BottomBorder", Kind::Active, ""},
    {"Form\\Image\\Title", Kind::Active, ""},
    {"Form\\Image\\Title\\TitleTop", Kind::Plain, ""},
    {"Form\\Image\\Title\\Caption", Kind::Plain, ""},
    {"Form\\Image\\Title\\Caption\\btnSysMenu", Kind::Plain, ""},
    {"Form\\Image\\Title\\sysButtons", Kind::Plain, ""},
    {"Form\\Image\\Title\\sysButtons\\btnClose", Kind::System, ""},
    {"Form\\Image\\Title\\sysButtons\\btnMax", Kind::System, ""},
    {"Form\\Image\\Title\\sysButtons\\btnRes", Kind::System, ""},
    {"Form\\Image\\Title\\sysButtons\\btnMin", Kind::System, ""},
    {"Form\\Image\\Title\\sysButtons\\CaptionTitle", Kind::Text, ""},
    {"Form\\Image\\Title15x", Kind::Active, ""},
    {"Form\\Image\\Title15x\\sysButtons", Kind::Plain, ""},
    {"Form\\Image\\Title15x\\sysButtons\\btnClose", Kind::System, ""},
    {"ToolWindow", Kind::Plain, ""},
    {"ToolWindow\\Image", Kind::Plain, ""},
    {"ToolWindow\\Image\\LeftBorder", Kind::Active, ""},
    {"ToolWindow\\Image\\Title", Kind::Active, ""},
    {"ToolWindow\\Image\\Title\\Caption", Kind::Plain, ""},
    {"ToolWindow\\Image\\Title\\Caption\\CaptionRight", Kind::Plain, ""},
    {"ToolWindow\\Image\\Title\\TitleCaption", Kind::Plain, ""},
    {"ToolWindow\\Image\\Title\\TitleCaption\\sysButtons", Kind::Plain, ""},
    {"ToolWindow\\Image\\Title\\TitleCaption\\sysButtons\\btnClose", Kind::System, ""},
    {"ToolWindow\\Image\\Title\\TitleCaption\\sysButtons\\Caption", Kind::Text, ""},
    {"MacTitle", Kind::Plain, ""},
    {"MacTitle\\Image", Kind::Active, ""},
    {"AniIndicator", Kind::Plain, ""},
    {"AniIndicator\\Frames", Kind::Bitmap, ""},
};

enum class Variant { Right, Plain, Text, NearlyRight };

// The class an element gets in a variant: "nearly right" is the nearest class that still
// lacks what the style needs (a plain bitmap for a button, a button for an active image, ...).
Kind ClassIn(Variant variant, Kind right)
{
    // Plain elements keep their class in every variant. The Plain variant turns every element into
    // a plain object, and the Text variant turns every element into a text object, except Text
    // elements, which become bitmaps.
    if (right == Kind::Plain || variant == Variant::Right)
        return right;
    if (variant == Variant::Plain)
        return Kind::Plain;
    if (variant == Variant::Text)
        return right == Kind::Text ? Kind::Bitmap : Kind::Text;
    // NearlyRight picks a class one step short of the needed one: a button becomes a bitmap, an
    // active picture becomes a button, and a system button becomes an active picture. Text and
    // Bitmap swap.
    switch (right) {
    case Kind::Text: return Kind::Bitmap;
    case Kind::Bitmap: return Kind::Text;
    case Kind::Button: return Kind::Bitmap;
    case Kind::Active: return Kind::Button;
    case Kind::System: return Kind::Active;
    // Plain was already returned above; the case is listed only so the switch covers every value.
    case Kind::Plain: break;
    }
    return right;
}

TSeStyleObject* Make(Doc& doc, TSeStyleObject* owner, const QString& name, Kind kind, int index)
{
    // Each element is cut from its own 8 by 6 strip, one row lower per element. With about a
    // hundred entries, this stays within the 384-row image.
    const TRect r(0, index, 8, index + 6);
    TSeStyleObject* o = nullptr;
    switch (kind) {
    case Kind::Plain: o = owner ? TestStyle::Add(owner, name) : doc.Top(name); break;
    case Kind::Text: o = owner ? TestStyle::Add<TSeTextObject>(owner, name) : doc.Style.Top<TSeTextObject>(name); break;
    case Kind::Bitmap: o = owner ? doc.Picture(owner, name, r) : nullptr; break;
    case Kind::Button: o = owner ? doc.Button(owner, name, r) : nullptr; break;
    case Kind::Active: o = owner ? doc.Active(owner, name, r) : nullptr; break;
    case Kind::System: {
        // A system button also needs hot and pressed pictures, which are linked to shifted copies
        // of its rectangle.
        auto* b = owner ? doc.Active<TSeSystemButton>(owner, name, r) : nullptr;
        if (b) {
            TestStyle::Link(b->BitmapHot(), TestStyle::Shift(r, 16), doc.Image);
            TestStyle::Link(b->BitmapPressed(), TestStyle::Shift(r, 24), doc.Image);
        }
        o = b;
        break;
    }
    }
    // The same small size, a left margin of 1 and a right text margin of 500 (far wider than the
    // element) are given to every element, whatever its class.
    o->SetWidth(6);
    o->SetHeight(6);
    o->SetMarginLeft(1);
    o->SetTextMarginLeft(4);
    o->SetTextMarginRight(500);
    return o;
}

void Fill(Doc& doc, Variant variant)
{
    // Made maps each full path to its object, so later entries can look up their owner.
    QHash<QString, TSeStyleObject*> made;
    int index = 0;
    for (const ElementSpec& e : Elements) {
        const QString path = QLatin1String(e.Path);
        const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
        TSeStyleObject* owner = cut < 0 ? nullptr : made.value(path.left(cut));
        TSeStyleObject* o = Make(doc, owner, cut < 0 ? path : path.mid(cut + 1), ClassIn(variant, e.Class), index++);
        // The spec's Params are set after Make and replace any Params the element had.
        o->SetParams(QLatin1String(e.Params));
        made.insert(path, o);
    }
    // This sysButtons element is Plain in every variant, so it always exists; it is aligned to the
    // top.
    made.value(QStringLiteral("Form\\Image\\Title\\sysButtons"))->SetAlign(TSeAlign::saTop);
}

// These are the styles that must be written when every element has the right class.
const char* const OurStyles[] = {
    "smallscrollbarstyle", "scrollboxstyle", "framedscrollboxstyle", "memostyle", "imagecontrolstyle",
    "droptargetstyle", "gridstyle", "headeritemstyle", "calendarstyle", "calendarlabelstyle",
    "transparentcirclebuttonstyle", "expanderstyle", "expanderbuttonstyle", "comboeditstyle", "comboboxstyle",
    "transparentlistboxstyle", "combopopupstyle", "numberboxstyle", "popupboxstyle", "arcdialstyle",
    "cornerbuttonstyle", "textcellstyle", "checkcellstyle", "progresscellstyle", "popupcellstyle",
    "imagecellstyle", "windowborderstyle", "minbtnstyle", "maxbtnstyle", "resbtnstyle", "closebtnstyle",
    "toolwindowstyle", "toolclosebtnstyle", "macborderstyle", "aniindicatorstyle", "tableviewstyle"};

} // namespace

TEST(StandardStylesBadInput, EveryVariantParsesStrictlyOnEveryTarget)
{
    for (const char* target : PlatformTargets) {
        // The source name "Bob's" and the image name "it's.png" both contain quotes, to check
        // escaping on every target and in every variant.
        for (const Variant variant : {Variant::Right, Variant::Plain, Variant::Text, Variant::NearlyRight}) {
            SCOPED_TRACE(testing::Message() << "target '" << target << "' variant " << int(variant));
            Doc doc(QLatin1String(target), QStringLiteral("it's.png"));
            doc.Source().SetName(QStringLiteral("Bob's"));
            Fill(doc, variant);
            const auto root = ExportFull(doc.Source());
            ASSERT_NE(root, nullptr);
            // Wrong-class variants only have to export to text that parses. The style checks apply
            // to the Right variant alone.
            if (variant != Variant::Right)
                continue;
            // With every element of the right class every style is written.
            for (const char* name : OurStyles)
                EXPECT_NE(root->FindStyleResource(QLatin1String(name)), nullptr) << name;
            // The animation bitmap's lookup is the image resource name, which is the source name
            // followed by the image name.
            EXPECT_EQ(Part(root.get(), {"aniindicatorstyle", "ani"})->GetString("AnimationBitmap.StyleLookup"),
                      "Bob'sit's.png");
        }
    }
}

TEST(StandardStylesBadInput, EmptyDocumentWritesTheAlwaysWrittenStyles)
{
    for (const char* target : PlatformTargets) {
        SCOPED_TRACE(target);
        const QString platform = QLatin1String(target);
        Doc doc(platform);
        const auto root = ExportFull(doc.Source());
        ASSERT_NE(root, nullptr);
        // Mobile means the target names iOS or Android, and only those targets leave out the
        // corner button style.
        const bool mobile = platform.contains("[IOS]") || platform.contains("[ANDROID]");
        QStringList always = {"smallscrollbarstyle", "scrollboxstyle", "droptargetstyle", "calendarstyle",
                              "calendarlabelstyle", "transparentcirclebuttonstyle", "expanderstyle",
                              "transparentlistboxstyle", "arcdialstyle", "textcellstyle", "popupcellstyle",
                              "imagecellstyle", "aniindicatorstyle", "tableviewstyle"};
        if (!mobile)
            always << "cornerbuttonstyle";
        for (const QString& name : always)
            EXPECT_NE(root->FindStyleResource(name), nullptr) << name.toStdString();
        // These styles depend on elements, so an empty document must not produce them.
        for (const char* name : {"framedscrollboxstyle", "gridstyle", "expanderbuttonstyle", "comboboxstyle",
                                 "numberboxstyle", "checkcellstyle", "windowborderstyle", "macborderstyle"})
            EXPECT_EQ(root->FindStyleResource(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(root->FindStyleResource("cornerbuttonstyle") != nullptr, !mobile);
    }
}
