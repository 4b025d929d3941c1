/*
 * Tests ConvertStyleToFireMonkey, which walks a TSeStyleSource and writes FireMonkey style text by
 * calling entries of a StyleGenerators table, and ExportFireMonkeyStyle, which also runs the
 * result through the save step. Recorder replaces the generators with lambdas that note each
 * call's name and arguments, so tests can compare call sequences. Other tests use the real
 * generators and parse the output strictly, checking it with Outline and FindStyleResource. The
 * document builders use TestStyle, Kind and Face to build sources for each case. Custom mode
 * (true) covers the document's own kinds, and full mode also writes the description and the
 * standard styles.
 */
#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/StyleGenerators.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "graphics/Font.h"
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Elements are named with their owner, so that equal names in different objects differ.
QString Arg(const TSeStyleObject* o)
{
    // Missing elements print as "nil".
    if (!o)
        return QStringLiteral("nil");
    const TSeStyleObject* owner = o->Parent();
    // For example, "Tool\Face". An element nested under a face prints with the face as its owner
    // ("Face\TextGlow"), and a top-level object prints its bare name.
    return owner ? owner->Name() + QLatin1Char('\\') + o->Name() : o->Name();
}
QString Arg(const QString& s)
{
    // Quotes mark string arguments so they cannot be mistaken for element names.
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
QString Arg(int v)
{
    return QString::number(v);
}
QString Arg(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// Generators that note each call with its arguments instead of writing.
class Recorder {
public:
    QStringList Calls;
    StyleGenerators Generators;

    Recorder()
    {
        // record(name) gives a generic lambda for one generator that ignores the context and
        // formats each argument with the Arg overload for its type. A generator taking a type that
        // no Arg overload accepts would not compile here.
        const auto record = [this](const char* name) {
            return [this, name](ExportContext&, auto... args) {
                const QStringList list {Arg(args)...};
                Calls << QLatin1String(name) + QLatin1Char('(') + list.join(QLatin1Char(',')) + QLatin1Char(')');
            };
        };
        StyleGenerators& g = Generators;
// #entry turns the member name into the recorded name, so it always matches the generator
// replaced.
#define RECORD(entry) g.entry = record(#entry)
        RECORD(AddButtonStyle);
        RECORD(AddSpeedButtonStyle);
        RECORD(AddBottomTextButtonStyle);
        RECORD(AddGlyphButtonStyle);
        RECORD(AddGlyphTextButtonStyle);
        RECORD(AddDropDownEditButtonStyle);
        RECORD(AddMasterButtonStyle);
        RECORD(AddFixedGlowButtonStyle);
        RECORD(AddGlowButtonStyle);
        RECORD(AddBorderedButtonStyle);
        RECORD(AddBigToolButtonStyle);
        RECORD(AddSpinEditButtonStyle);
        RECORD(AddLabelStyle);
        RECORD(AddActiveLabelStyle);
        RECORD(AddEditStyle);
        RECORD(AddTimeEditStyle);
        RECORD(AddDateEditStyle);
        RECORD(AddSelectionPointStyles);
        RECORD(AddMagnifierGlassStyles);
        RECORD(WriteSelectionPoints);
        RECORD(AddCheckStyle);
        RECORD(AddListCheckBoxStyle);
        RECORD(WriteCheckBoxImages);
        RECORD(AddSwitchStyle);
        RECORD(AddTrackBarStyle);
        RECORD(AddProgressBarStyle);
        RECORD(AddPanelStyle);
        RECORD(AddPopoverStyle);
        RECORD(AddMultiViewStyles);
        RECORD(AddTabDotStyle);
        RECORD(AddTabImageStyle);
        RECORD(AddCustomTabItemStyle);
        RECORD(AddMobileCustomTabItemStyle);
        RECORD(AddListBoxStyle);
        RECORD(AddListBoxItemStyle);
        RECORD(AddMobileListBoxItemStyles);
        RECORD(AddDesktopListBoxItemStyles);
        RECORD(AddListViewStyle);
#undef RECORD
    }
    // Copying is deleted because every lambda captures this, so a copy would keep writing into the
    // original's Calls.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The lines written are discarded and only the recorded calls are returned. Calls accumulates
    // over repeated Convert calls, so each case uses a new Recorder.
    QStringList Convert(TSeStyleSource& source, bool customMode)
    {
        TStringList lines;
        EXPECT_TRUE(ConvertStyleToFireMonkey(source, lines, customMode, Generators).Completed);
        return Calls;
    }
};

std::unique_ptr<TFmxObject> ParseLines(const TStringList& lines)
{
    // Joins the lines with CRLF and parses strictly, so any malformed line in an export fails the
    // test.
    return ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict);
}

std::unique_ptr<TFmxObject> ExportAndParse(TSeStyleSource& source, bool customMode)
{
    TStringList lines;
    EXPECT_TRUE(ConvertStyleToFireMonkey(source, lines, customMode).Completed);
    return ParseLines(lines);
}

// The normal, hot and pressed pictures are three adjacent 20-by-10 cells of the image, at x 0–20,
// 20–40 and 40–60.
TSeButtonObject* Face(TSeStyleObject* owner, const QString& name, TseBitmap* image, const QString& params = QString())
{
    auto* face = TestStyle::Add<TSeButtonObject>(owner, name, params);
    TestStyle::Link(face->Bitmap(), TRect(0, 0, 20, 10), image);
    TestStyle::Link(face->BitmapHot(), TRect(20, 0, 40, 10), image);
    TestStyle::Link(face->BitmapPressed(), TRect(40, 0, 60, 10), image);
    return face;
}

// The document's own speed button "Tool" with a face, a bordered face, a bordered left face,
// a caption and its shadow, and the multi-view master buttons beside it.
struct SpeedButtonDoc {
    TestStyle Style;
    // params are the tags of the speed button "Tool", and borderedParams are the parameters of its
    // BorderedFace element.
    explicit SpeedButtonDoc(const char* target, const char* params, const char* borderedParams)
    {
        Style.Source.SetPlatformTarget(target);
        TseBitmap* image = Style.Image("tool.png");
        TSeStyleObject* tool = Kind(Style, "Tool", TSeKind::skFMXSpeedButton, params);
        Face(tool, "Face", image);
        Face(tool, "BorderedFace", image, borderedParams);
        Face(tool, "BorderedLeftFace", image);
        TestStyle::Add<TSeTextObject>(tool, "Text");
        TestStyle::Add<TSeTextObject>(tool, "TextShadow");
        // MultiView is a plain top-level object whose elements the master-button style reads.
        TSeStyleObject* multiView = Style.Top("MultiView");
        Face(multiView, "Button", image);
        Face(multiView, "MasterButton", image);
        TestStyle::Add<TSeTextObject>(multiView, "MasterText");
    }
};

} // namespace

TEST(StyleToFireMonkey, SpeedButtonTags)
{
    // The arguments are the face, the text, the shadow, a nil slot, the style name and two flags.
    // The [NOTEXT] case differs only in the last flag.
    const QString speed = "AddSpeedButtonStyle(Tool\\Face,Tool\\Text,Tool\\TextShadow,nil,'Tool',false,true)";
    const QString bordered = "AddBorderedButtonStyle(Tool\\Face,'Tool',0,0)";
    struct Case {
        const char* Target;
        const char* Params;
        const char* BorderedParams;
        QStringList Calls;
    };
    // Tags match regardless of case and anywhere in the text, as "[glow][glow2]", "x[Glow]x" and
    // "[bordered]" show. [GLOW2] writes two glow styles, 'Tool' and 'Toolbordered'. [BORDERED2]
    // adds a second bordered style only without [ANDROIDWEAR]. [MODERN] adds a master button that
    // uses MasterButton and MasterText with [MASTERBUTTON], and Button with nil text otherwise.
    const Case cases[] = {
        {"[MSWINDOWS]", "", "", {speed}},
        {"[MSWINDOWS]",
         "[NOTEXT]",
         "",
         {"AddSpeedButtonStyle(Tool\\Face,Tool\\Text,Tool\\TextShadow,nil,'Tool',false,false)"}},
        // The metro text button beats every other tag, the bordered variants included.
        {"[MSWINDOWS]",
         "[BORDERED][MetroToolButtonText][GLOW]",
         "",
         {"AddSpeedButtonStyle(Tool\\Face,Tool\\Text,nil,nil,'Tool',false,false)",
          "AddBottomTextButtonStyle(Tool\\Face,Tool\\Text,'Tooltext')"}},
        {"[MSWINDOWS]", "[GLOWFIXED][GLOW]", "", {"AddFixedGlowButtonStyle(Tool\\Face,'Tool')"}},
        // "[GLOW]" is not found in "[GLOW2]"; "[GLOW2]" wins wherever it stands.
        {"[MSWINDOWS]",
         "[GLOW2]",
         "",
         {"AddGlowButtonStyle(Tool\\Face,'Tool')", "AddGlowButtonStyle(Tool\\Face,'Toolbordered')"}},
        {"[MSWINDOWS]",
         "[glow][glow2]",
         "",
         {"AddGlowButtonStyle(Tool\\Face,'Tool')", "AddGlowButtonStyle(Tool\\Face,'Toolbordered')"}},
        {"[MSWINDOWS]", "x[Glow]x", "", {"AddGlowButtonStyle(Tool\\Face,'Tool')"}},
        {"[MSWINDOWS]", "[BIGBORDERED]", "", {"AddBigToolButtonStyle(Tool\\Face,'Tool')"}},
        {"[MSWINDOWS]", "[BORDERED3]", "", {bordered}},
        {"[MSWINDOWS]", "[BORDERED2]", "", {bordered, "AddBorderedButtonStyle(Tool\\Face,'Toolbordered',0,0)"}},
        {"[ANDROID][ANDROIDWEAR]", "[BORDERED2]", "", {bordered}},
        {"[MSWINDOWS][MODERN]",
         "[BORDERED2]",
         "",
         {bordered, "AddMasterButtonStyle(MultiView\\Button,Tool\\Face,nil,'Toolmultiview')"}},
        {"[MSWINDOWS][MODERN]",
         "[BORDERED2][MASTERBUTTON]",
         "",
         {bordered, "AddMasterButtonStyle(MultiView\\MasterButton,Tool\\Face,MultiView\\MasterText,'Toolmultiview')"}},
        // Bordered variants follow whatever came first.
        {"[MSWINDOWS]", "[BORDERED]", "40", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Tool',0,0)"}},
        {"[ANDROID]", "[BORDERED]", "40", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Tool',0,0)"}},
        {"[IOS]", "[BORDERED]", "40", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolbordered',0,40)"}},
        {"[IOS]", "[BORDERED]", "", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolbordered',0,33)"}},
        {"[IOS]", "[BORDERED]", "[X]", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolbordered',0,33)"}},
        {"[IOS]", "[BORDERED]", "-4", {speed, "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolbordered',0,33)"}},
        {"[MSWINDOWS]",
         "[GLOW2][bordered]",
         "",
         {"AddGlowButtonStyle(Tool\\Face,'Tool')", "AddGlowButtonStyle(Tool\\Face,'Toolbordered')",
          "AddBorderedButtonStyle(Tool\\BorderedFace,'Tool',0,0)"}},
        {"[MSWINDOWS]",
         "[BORDEREDLEFT][BORDEREDRIGHT]",
         "",
         {speed, "AddBorderedButtonStyle(Tool\\BorderedLeftFace,'Toolborderedleft',1,42)",
          "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolborderedright',2,42)"}},
        {"[ANDROID]",
         "[BORDEREDRIGHT][BORDEREDLEFT]",
         "",
         {speed, "AddBorderedButtonStyle(Tool\\BorderedLeftFace,'Toolborderedleft',0,42)",
          "AddBorderedButtonStyle(Tool\\BorderedFace,'Toolborderedright',0,42)"}},
    };
    // The bordered cases are driven by the target. On iOS, [BORDERED] gives 'Toolbordered' with
    // BorderedFace's number 40, or 33 when the parameters are empty, not a number, or negative;
    // other targets give 'Tool' and 0. Left and right are always written left first, with position
    // 1 and 2 on Windows and 0 on Android, and 42 in both.
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.Target << t.Params << " " << t.BorderedParams);
        SpeedButtonDoc doc(t.Target, t.Params, t.BorderedParams);
        Recorder recorder;
        // true selects custom mode, so only the document's own kinds produce calls. Each case has
        // its own document and Recorder.
        EXPECT_EQ(recorder.Convert(doc.Style.Source, true), t.Calls);
    }
}

TEST(StyleToFireMonkey, EveryFireMonkeyKindInDocumentOrder)
{
    TestStyle style;
    TseBitmap* image = style.Image("i.png");
    // skClient is not a FireMonkey kind and produces no call.
    Kind(style, "Client", TSeKind::skClient);
    // The glyph button "G" takes its face from this top-level SpeedButton face, not from an
    // element of its own.
    Face(style.Top("SpeedButton"), "Face", image);

    TSeStyleObject* button = Kind(style, "Btn", TSeKind::skFMXButton);
    TestStyle::Add<TSeTextObject>(button, "Text");
    TestStyle::Add(button, "TextShadow"); // not a text element: passed as nil
    // TextGlow is found under Btn's Face, which is why it prints as Face\TextGlow.
    TestStyle::Add(Face(button, "Face", image), "TextGlow");
    // NoFace's face is a plain bitmap element rather than a button face, and the expected list has
    // no call for it.
    TestStyle::Add<TSeBitmapObject>(Kind(style, "NoFace", TSeKind::skFMXButton), "Face");
    TSeStyleObject* glyph = Kind(style, "G", TSeKind::skFMXGlyphButton);
    Face(glyph, "Glyph", image);
    // GlyphGlow is a plain element, yet it is passed on as the glow.
    TestStyle::Add(glyph, "GlyphGlow");
    TSeStyleObject* glyphText = Kind(style, "GT", TSeKind::skFMXGlyphButton, "[text]");
    Face(glyphText, "Face", image);
    TestStyle::Add(glyphText, "Text"); // of any class: nil unless a text element
    TestStyle::Add<TSeTextObject>(glyphText, "TextShadow");
    TestStyle::Add(glyphText, "TextGlow");
    // E's Frame is a plain element with a bitmap child, so the frame and child are passed
    // separately. E2's bitmap Frame is passed as both. E3's bitmap Frame has only a plain child,
    // and E3 gets no call.
    TestStyle::Add<TSeBitmapObject>(TestStyle::Add(Kind(style, "E", TSeKind::skFMXEdit), "Frame"), "bitmap");
    TestStyle::Add<TSeBitmapObject>(Kind(style, "E2", TSeKind::skFMXEdit), "Frame");
    TestStyle::Add(TestStyle::Add<TSeBitmapObject>(Kind(style, "E3", TSeKind::skFMXEdit), "Frame"), "bitmap");
    TestStyle::Add<TSeBitmapObject>(Kind(style, "P", TSeKind::skFMXPanel), "Frame");
    // P2's Frame is not a bitmap element, and P2 gets no call.
    TestStyle::Add(Kind(style, "P2", TSeKind::skFMXPanel), "Frame");
    Kind(style, "L", TSeKind::skFMXLabel);
    Kind(style, "PB", TSeKind::skFMXProgressBar);
    Kind(style, "TB", TSeKind::skFMXTrackBar);
    Kind(style, "Tab", TSeKind::skFMXTabImage);
    TestStyle::Add<TSeTextObject>(Kind(style, "LB", TSeKind::skFMXListBox), "Text");
    // Only an active label that is itself a text element (AL) gets a call; AL2 gets none.
    Kind<TSeTextObject>(style, "AL", TSeKind::skFMXActiveLabel);
    Kind(style, "AL2", TSeKind::skFMXActiveLabel);
    Kind(style, "Sw", TSeKind::skFMXSwitch);
    Face(Kind(style, "Item", TSeKind::skFMXListBoxItem), "Face", image);
    // Item2 has no face and gets no call.
    Kind(style, "Item2", TSeKind::skFMXListBoxItem);
    Kind(style, "CB", TSeKind::skFMXCheckBox);
    // Check boxes and radio buttons share AddCheckStyle.
    Kind(style, "RB", TSeKind::skFMXRadioButton);

    Recorder recorder;
    // The calls follow document order, and an object lacking the elements its style needs produces
    // no call.
    EXPECT_EQ(recorder.Convert(style.Source, true),
              QStringList({
                  "AddButtonStyle(Btn\\Face,Btn\\Text,nil,Face\\TextGlow,'Btn','Btn',false)",
                  "AddGlyphButtonStyle(SpeedButton\\Face,G\\Glyph,G\\GlyphGlow,'G')",
                  "AddGlyphTextButtonStyle(GT\\Face,nil,nil,GT\\TextShadow,GT\\TextGlow,nil,'GT',false,true)",
                  "AddEditStyle(E\\Frame,Frame\\bitmap,'E','E')",
                  "AddEditStyle(E2\\Frame,E2\\Frame,'E2','E2')",
                  "AddPanelStyle(P\\Frame,'P')",
                  "AddLabelStyle(L,'L')",
                  "AddProgressBarStyle(PB,'PB')",
                  "AddTrackBarStyle(TB,'TB',true)",
                  "AddTabImageStyle(Tab)",
                  "AddListBoxStyle(LB,LB\\Text,'','')",
                  "AddActiveLabelStyle(AL,'')",
                  "AddSwitchStyle(Sw,'Sw')",
                  "AddListBoxItemStyle(Item\\Face,nil,'Item','Item')",
                  "AddCheckStyle(CB)",
                  "AddCheckStyle(RB)",
              }));
}

// A full style with the elements every standard generator call looks for.
struct FullDoc {
    TestStyle Style;
    explicit FullDoc(const char* target)
    {
        Style.Source.SetPlatformTarget(target);
        TseBitmap* image = Style.Image("i.png");
        Style.Top("Form");
        Face(Style.Top("Button"), "Face", image);
        Face(Style.Top("SpeedButton"), "Face", image);
        TestStyle::Add<TSeBitmapObject>(Style.Top("Edit"), "Frame");
        TSeStyleObject* combo = Style.Top("ComboBox");
        TestStyle::Add<TSeBitmapObject>(combo, "Frame");
        // The combo box's EditButton carries the "[mostright]" parameter.
        TestStyle::Add(combo, "EditButton", "[mostright]");
        // The combo's Button has an Arrow face of its own, which the drop-down edit button style
        // receives as Button\Arrow.
        Face(Face(combo, "Button", image), "Arrow", image);
        TestStyle::Add<TSeBitmapObject>(Style.Top("Toolbar"), "Frame");
        for (const char* name : {"ListBox", "Tabs", "ProgressBar", "Trackbar", "Switch"})
            Style.Top(QLatin1String(name));
        // This glyph-button kind gives the last call in full mode and the only call in custom mode
        // (see the end of the next test).
        Kind(Style, "ClearEditButton", TSeKind::skFMXGlyphButton);
    }
};

TEST(StyleToFireMonkey, StandardGeneratorsInOrder)
{
    // The calls shared by both targets before they diverge. For the edit, the clear button style
    // is still empty.
    const QStringList before = {
        "AddButtonStyle(Button\\Face,nil,nil,nil,'buttonstyle','Button',true)",
        "AddSpeedButtonStyle(SpeedButton\\Face,nil,nil,nil,'speedbuttonstyle',true,true)",
        "AddSpeedButtonStyle(SpeedButton\\Face,nil,nil,nil,'toolbutton',true,true)",
        "AddSpinEditButtonStyle()",
        "AddEditStyle(Edit\\Frame,Edit\\Frame,'editstyle','Edit') clear=''",
    };
    const QStringList after = {
        "AddPanelStyle(Toolbar\\Frame,'toolbarstyle')",
        "AddListCheckBoxStyle()",
        "AddListBoxStyle(ListBox,nil,'listboxstyle','listboxitemstyle')",
    };
    QStringList desktop = before;
    // On desktop the time edit uses Edit's frame and the list box items and custom tab items use
    // desktop generators. memostyle and comboeditstyle each call WriteSelectionPoints.
    desktop << "AddTimeEditStyle(Edit\\Frame,Edit\\Frame,'timeeditstyle','Edit') clear='cleareditbutton'"
            << "AddDateEditStyle(ComboBox\\Frame,ComboBox\\Frame,'dateeditstyle','Edit')" << after
            << "AddDesktopListBoxItemStyles()"
            << "AddListViewStyle()"
            << "AddPopoverStyle()"
            << "AddMultiViewStyles()"
            << "AddTabDotStyle()"
            << "AddCustomTabItemStyle()"
            << "AddProgressBarStyle(ProgressBar,'progressbarstyle')"
            << "WriteSelectionPoints()" // memostyle
            << "AddTrackBarStyle(Trackbar,'trackbarstyle',false)"
            << "AddSwitchStyle(Switch,'switchstyle')"
            << "AddDropDownEditButtonStyle(ComboBox\\Button,Button\\Arrow,nil,'dropdowneditbutton')"
            << "WriteSelectionPoints()" // comboeditstyle
            << "AddMagnifierGlassStyles()"
            << "AddSelectionPointStyles()"
            << "AddGlyphButtonStyle(SpeedButton\\Face,nil,nil,'ClearEditButton')";
    QStringList android = before;
    // On Android the time edit uses ComboBox's frame, the mobile item and tab generators are used,
    // and a 'cornerbuttonstyle' button is added after the second WriteSelectionPoints.
    android << "AddTimeEditStyle(ComboBox\\Frame,ComboBox\\Frame,'timeeditstyle','Edit') clear='cleareditbutton'"
            << "AddDateEditStyle(ComboBox\\Frame,ComboBox\\Frame,'dateeditstyle','Edit')" << after
            << "AddMobileListBoxItemStyles()"
            << "AddListViewStyle()"
            << "AddPopoverStyle()"
            << "AddMultiViewStyles()"
            << "AddTabDotStyle()"
            << "AddMobileCustomTabItemStyle()"
            << "AddProgressBarStyle(ProgressBar,'progressbarstyle')"
            << "WriteSelectionPoints()"
            << "AddTrackBarStyle(Trackbar,'trackbarstyle',false)"
            << "AddSwitchStyle(Switch,'switchstyle')"
            << "AddDropDownEditButtonStyle(ComboBox\\Button,Button\\Arrow,nil,'dropdowneditbutton')"
            << "WriteSelectionPoints()"
            << "AddButtonStyle(Button\\Face,nil,nil,nil,'cornerbuttonstyle','Button',true)"
            << "AddMagnifierGlassStyles()"
            << "AddSelectionPointStyles()"
            << "AddGlyphButtonStyle(SpeedButton\\Face,nil,nil,'ClearEditButton')";

    for (const auto& [target, expected] : {std::pair {"[MSWINDOWS]", desktop}, std::pair {"[ANDROID]", android}}) {
        SCOPED_TRACE(target);
        FullDoc doc(target);
        Recorder recorder;
        // The clear button's style is set between the edit and the time edit.
        const auto noteClear = [&](const char* name) {
            // Records the edit arguments together with c.ClearButtonStyle as it is at the moment
            // of the call, which shows the value the context has between the two generators.
            return [&, name](ExportContext& c, TSeStyleObject* frame, TSeBitmapObject* bitmap, const QString& s,
                             const QString& owner) {
                recorder.Calls << QStringLiteral("%1(%2,%3,%4,%5) clear=%6")
                                      .arg(QLatin1String(name), Arg(frame), Arg(bitmap), Arg(s), Arg(owner),
                                           Arg(c.ClearButtonStyle));
            };
        };
        recorder.Generators.AddEditStyle = noteClear("AddEditStyle");
        recorder.Generators.AddTimeEditStyle = noteClear("AddTimeEditStyle");
        EXPECT_EQ(recorder.Convert(doc.Style.Source, false), expected);
        // Custom mode calls none of the standard generators.
        Recorder custom;
        // Only the ClearEditButton glyph style remains, because it comes from the document's own
        // kind rather than from a standard style.
        EXPECT_EQ(custom.Convert(doc.Style.Source, true), QStringList {expected.back()});
    }
}

// Small documents exported with the program's own generators and read back strictly.
struct ButtonsDoc {
    TestStyle Style;
    explicit ButtonsDoc(const char* target, bool withForm = true)
    {
        TSeStyleSource& s = Style.Source;
        // The apostrophe tests quoting in the title and in the image style name, "It'simg.png".
        s.SetName("It's");
        s.SetVersion("2.5");
        s.SetAuthor("A. N. Author");
        s.SetAuthorEMail("a@example.org");
        s.SetAuthorURL("example.org");
        s.SetMobilePlatform(true);
        s.SetPlatformTarget(target);
        // The button text font is set to 9. The iOS export reads back 9 and the Windows export 12
        // (see the final check of the full-mode test).
        s.Fonts()->GetFont(TSeStyleFont::ktfButtonTextNormal)->SetSize(9);
        TseBitmap* image = Style.Image("img.png");
        // Without the form object, HasNoFormObject is true.
        if (withForm)
            Kind(Style, "Form", TSeKind::skForm);
        Face(Style.Top("Button"), "Face", image);
        Face(Style.Top("SpeedButton"), "Face", image);
        Face(Kind(Style, "MyButton", TSeKind::skFMXButton), "Face", image);
        Kind(Style, "Caption", TSeKind::skCaption);
    }
};

TEST(StyleToFireMonkey, CustomModeWritesOnlyImagesAndTheDocumentsOwnStyles)
{
    ButtonsDoc doc("[MSWINDOWS]", false);
    ASSERT_TRUE(HasNoFormObject(doc.Style.Source));
    // A second object whose name differs only in case writes a second style of the same name.
    Face(Kind(doc.Style, "MYBUTTON", TSeKind::skFMXButton), "Face", doc.Style.Source.Bitmaps()->GetImage(0));
    // Custom mode writes no description and no standard button styles.
    const auto root = ExportAndParse(doc.Style.Source, true);
    EXPECT_EQ(root->ClassName(), "TStyleContainer");
    // Style names are written in lower case. The two objects named Btn-style in different case
    // therefore both become "mybutton" and both stay in the output.
    EXPECT_EQ(Outline(*root), QStringList({"TImage:It'simg.png", "TLayout:mybutton", "TLayout:mybutton"}));

    // Objects of window and control kinds write nothing: the container and its images remain.
    TestStyle plain;
    plain.Image("a.png");
    Kind(plain, "Caption", TSeKind::skCaption);
    Kind(plain, "Last", TSeKind::skMaskOnly);
    // An unnamed source gives its image the prefix "Untitled". Caption and skMaskOnly objects add
    // nothing.
    EXPECT_EQ(Outline(*ExportAndParse(plain.Source, true)), QStringList {"TImage:Untitleda.png"});
}

TEST(StyleToFireMonkey, FullModeWritesTheDescriptionAndStandardStylesInOrder)
{
    struct Case {
        const char* Target;
        QStringList Styles;
        int FontSize;
    };
    const QStringList head = {"TStyleDescription:Description", "TImage:It'simg.png"};
    // The standard styles that need no element (and the popup box from the button face).
    const QStringList standard = {
        "TLayout:smallscrollbarstyle",  "TLayout:scrollboxstyle",  "TLayout:droptargetstyle",
        "TStyleObject:calendarstyle",   "TLayout:calendarlabelstyle", "TEllipse:transparentcirclebuttonstyle",
        "TLayout:expanderstyle",        "TLayout:transparentlistboxstyle", "TLayout:popupboxstyle",
        "TLayout:arcdialstyle",         "TLayout:cornerbuttonstyle", "TLayout:textcellstyle",
        "TLayout:popupcellstyle",       "TLayout:imagecellstyle",  "TLayout:aniindicatorstyle",
        "TLayout:tableviewstyle"};
    // Windows writes a "...label" style after each button style and keeps font size 12. iOS writes
    // none and has size 9.
    const Case cases[] = {
        {"[MSWINDOWS]",
         head
             + QStringList {"TLayout:buttonstyle", "TLayout:buttonstylelabel", "TLayout:speedbuttonstyle",
                            "TLayout:speedbuttonstylelabel", "TLayout:toolbutton", "TLayout:toolbuttonlabel"}
             + standard + QStringList {"TLayout:mybutton"},
         12},
        {"[IOS]",
         head + QStringList {"TLayout:buttonstyle", "TLayout:speedbuttonstyle", "TLayout:toolbutton"} + standard
             + QStringList {"TLayout:mybutton"},
         9},
    };
    QStringList allButtonSteps;
    for (const Case& t : cases)
        allButtonSteps += t.Styles;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Target);
        ButtonsDoc doc(t.Target);
        ASSERT_FALSE(HasNoFormObject(doc.Style.Source));
        const auto root = ExportAndParse(doc.Style.Source, false);
        // The styles of the button steps, in order; other steps' styles are left aside.
        QStringList buttonSteps = Outline(*root);
        buttonSteps.removeIf([&](const QString& style) { return !allButtonSteps.contains(style); });
        EXPECT_EQ(buttonSteps, t.Styles);
        // The description is the first child of the container.
        const TFmxObject& description = root->Child(0);
        EXPECT_EQ(description.GetString("Title"), "It's");
        EXPECT_EQ(description.GetString("Version"), "2.5");
        EXPECT_EQ(description.GetString("Author"), "A. N. Author");
        EXPECT_EQ(description.GetString("AuthorEMail"), "a@example.org");
        EXPECT_EQ(description.GetString("AuthorURL"), "example.org");
        EXPECT_TRUE(description.GetBoolean("MobilePlatform"));
        EXPECT_EQ(description.GetString("PlatformTarget"), t.Target);
        const TFmxObject* text = root->FindStyleResource("buttonstyle")->FindStyleResource("text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetFloat("Font.Size"), t.FontSize);
    }

    // With a tool button face of its own the style gets no "toolbutton" from the speed button.
    ButtonsDoc withToolButton("[MSWINDOWS]");
    // A ToolButton object with a Face, even a plain one, stops the speed button from also writing
    // "toolbutton".
    TestStyle::Add(withToolButton.Style.Top("ToolButton"), "Face");
    const auto root = ExportAndParse(withToolButton.Style.Source, false);
    EXPECT_NE(root->FindStyleResource("speedbuttonstyle"), nullptr);
    EXPECT_EQ(root->FindStyleResource("toolbutton"), nullptr);
}

TEST(StyleToFireMonkey, SpeedButtonObjectsCaption)
{
    TestStyle style;
    TseBitmap* image = style.Image("i.png");
    for (const char* params : {"", "[NOTEXT]", "[METROTOOLBUTTONTEXT]"}) {
        TSeStyleObject* o
            = Kind(style, QStringLiteral("S%1").arg(style.Source.Count()), TSeKind::skFMXSpeedButton, params);
        Face(o, "Face", image);
    }
    const auto root = ExportAndParse(style.Source, true);
    EXPECT_EQ(Outline(*root),
              QStringList({"TImage:Untitledi.png", "TLayout:s0", "TLayout:s1", "TLayout:s2", "TLayout:s2text"}));
    EXPECT_NE(root->Child(1).FindStyleResource("text"), nullptr);
    EXPECT_EQ(root->Child(2).FindStyleResource("text"), nullptr);
    EXPECT_EQ(root->Child(3).FindStyleResource("text"), nullptr);
}

TEST(StyleToFireMonkey, AnErrorEndsTheWritingAndIsReported)
{
    struct Case {
        const char* Name;
        std::function<void(StyleGenerators&)> Break;
        const char* Element;
        const char* Message;
    };
    const Case cases[] = {
        {"in a kind-driven style",
         [](StyleGenerators& g) {
             // Broken's [GLOW] tag leads to this generator, so the error arises while writing that
             // object.
             g.AddGlowButtonStyle = [](ExportContext&, auto&&...) { throw EConvertError("'[X]' is not a number"); };
         },
         "Broken", "'[X]' is not a number"},
        {"in a standard style",
         [](StyleGenerators& g) {
             // A standard generator failing is reported under the standard style's name,
             // "spineditbutton".
             g.AddSpinEditButtonStyle = [](ExportContext&) { throw std::runtime_error("no spin"); };
         },
         "spineditbutton", "no spin"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        ButtonsDoc doc("[MSWINDOWS]");
        Face(Kind(doc.Style, "Broken", TSeKind::skFMXSpeedButton, "[GLOW]"), "Face",
             doc.Style.Source.Bitmaps()->GetBitmapByName("img.png"));
        Face(Kind(doc.Style, "After", TSeKind::skFMXButton), "Face",
             doc.Style.Source.Bitmaps()->GetBitmapByName("img.png"));
        // Starts from the real generators and replaces one, so everything before the failure is
        // written normally.
        StyleGenerators generators = DefaultStyleGenerators();
        t.Break(generators);

        TStringList lines;
        const FireMonkeyExportResult result = ConvertStyleToFireMonkey(doc.Style.Source, lines, false, generators);
        EXPECT_FALSE(result.Completed);
        EXPECT_EQ(result.Element, t.Element);
        EXPECT_EQ(result.Message, t.Message);
        // What was written stays; the container is never closed, and nothing follows the error.
        EXPECT_EQ(lines[0], "object TStyleContainer");
        EXPECT_NE(lines[lines.Count() - 1], "end");
        // "After" follows Broken in the document, so nothing of it reaches the lines.
        EXPECT_FALSE(lines.Items().contains("    StyleName = 'after'"));

        // The save step gets those lines, rejects them and writes nothing.
        TMemoryStream stream;
        testing::internal::CaptureStdout();
        // ExportFireMonkeyStyle converts and then saves. The unclosed lines make the save step
        // print its reading error and write nothing.
        const FireMonkeyStyleFileResult saved = ExportFireMonkeyStyle(doc.Style.Source, stream, generators);
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()).trimmed(), "Error reading style");
        EXPECT_FALSE(saved.Conversion.Completed);
        EXPECT_EQ(saved.Conversion.Element, t.Element);
        EXPECT_FALSE(saved.Saved);
        // Ok() is false whenever the conversion failed.
        EXPECT_FALSE(saved.Ok());
        EXPECT_EQ(stream.Size(), 0);
    }
}

TEST(StyleToFireMonkey, ExportWritesTheSaveStepsRendering)
{
    ButtonsDoc doc("[MSWINDOWS]");
    TMemoryStream stream;
    const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(doc.Style.Source, stream);
    EXPECT_TRUE(result.Ok());
    const QString file = DecodeStyleText(stream.Data());
    const auto parsed = ParseStyleText(file, TStyleReadMode::Strict);
    // Writing the parsed tree gives the same text, so the exported file is already in
    // WriteStyleText's form.
    EXPECT_EQ(WriteStyleText(*parsed), file);
    EXPECT_EQ(parsed->ChildCount(), ExportAndParse(doc.Style.Source, false)->ChildCount());
    // The same tree as the converted lines.
    TStringList lines;
    ASSERT_TRUE(ConvertStyleToFireMonkey(doc.Style.Source, lines, false).Completed);
    // The saved file and the raw converted lines parse to equal trees.
    EXPECT_TRUE(parsed->Equals(*ParseLines(lines)));
    EXPECT_GT(parsed->ChildCount(), 2);
}

namespace {

// Top-level objects of every FireMonkey kind, speed buttons with every tag, and the elements the
// tool, glyph and check styles look up.
struct EveryKindDoc {
    TestStyle Style;
    std::vector<TSeStyleObject*> Objects; // those of a FireMonkey kind

    explicit EveryKindDoc(const char* target)
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(target);
        // The image is 100 by 100, so the glow picture at y 50–70 lies inside it.
        TseBitmap* image = Style.Image("i.png", 100, 100);
        Face(Style.Top("SpeedButton"), "Face", image);
        Face(Style.Top("BigToolButton"), "Face", image);
        auto* glow = TestStyle::Add<TSeBitmapObject>(Style.Top("ToolButtonGlow"), "Face");
        TestStyle::Link(glow->Bitmap(), TRect(0, 50, 20, 70), image);
        Face(Style.Top("MultiView"), "Button", image);

        // Adds a top-level object of the kind and records it in Objects for the final check.
        const auto object = [&](const QString& name, TSeKind kind, const QString& params = QString()) {
            TSeStyleObject* o = Kind(Style, name, kind, params);
            Objects.push_back(o);
            return o;
        };
        TSeStyleObject* button = object("Btn", TSeKind::skFMXButton);
        Face(button, "Face", image);
        TestStyle::Add<TSeTextObject>(button, "Text");
        int n = 0;
        // n numbers the tagged speed buttons Tool0 to Tool10. Tool2 is the metro text button, and
        // Tool10 is the left/right bordered one checked at the end.
        for (const char* tag : {"", "[NOTEXT]", "[METROTOOLBUTTONTEXT]", "[GLOWFIXED]", "[GLOW2]", "[GLOW]",
                                "[BIGBORDERED]", "[BORDERED3]", "[BORDERED2][MASTERBUTTON]", "[BORDERED]",
                                "[BORDEREDLEFT][BORDEREDRIGHT]"}) {
            TSeStyleObject* tool = object(QStringLiteral("Tool%1").arg(n++), TSeKind::skFMXSpeedButton, tag);
            Face(tool, "Face", image);
            TestStyle::Add<TSeTextObject>(tool, "Text");
        }
        // The pictures the panel, edit, progress bar and list box styles are drawn from.
        const auto frame = [&](TSeStyleObject* owner, const char* name) {
            TestStyle::Link(TestStyle::Add<TSeBitmapObject>(owner, name)->Bitmap(), TRect(0, 0, 20, 10), image);
        };
        frame(object("P", TSeKind::skFMXPanel), "Frame");
        frame(TestStyle::Add(object("E", TSeKind::skFMXEdit), "Frame"), "bitmap");
        TestStyle::Add<TSeTextObject>(object("L", TSeKind::skFMXLabel), "TextShadow");
        frame(object("PB", TSeKind::skFMXProgressBar), "Frame");
        object("TB", TSeKind::skFMXTrackBar);
        // Tab image styles take their frames from the document's tab.
        Face(Style.Top("Tabs"), "Tab", image);
        object("Tab", TSeKind::skFMXTabImage);
        TSeStyleObject* listBox = object("LB", TSeKind::skFMXListBox);
        frame(listBox, "Frame");
        TestStyle::Add<TSeTextObject>(listBox, "Text");
        // AL must itself be a text element, so it is made with Kind directly and then added to
        // Objects.
        TSeTextObject* active = Kind<TSeTextObject>(Style, "AL", TSeKind::skFMXActiveLabel);
        Objects.push_back(active);
        Face(object("G", TSeKind::skFMXGlyphButton), "Glyph", image);
        TSeStyleObject* glyphText = object("GT", TSeKind::skFMXGlyphButton, "[TEXT]");
        Face(glyphText, "Glyph", image);
        TestStyle::Add<TSeTextObject>(glyphText, "Text");
        object("Sw", TSeKind::skFMXSwitch);
        Face(object("Item", TSeKind::skFMXListBoxItem), "Face", image);
        for (const char* name : {"CB", "RB"}) {
            TSeStyleObject* check
                = object(name, name == QLatin1String("CB") ? TSeKind::skFMXCheckBox : TSeKind::skFMXRadioButton);
            Face(check, "Unchecked", image);
            Face(check, "Checked", image);
            TestStyle::Add<TSeTextObject>(check, "Text");
        }
    }
};

} // namespace

TEST(StyleToFireMonkey, EveryKindExportsInCustomModeAndParsesStrictly)
{
    for (const char* target :
         {"[MSWINDOWS]", "[MSWINDOWS][MODERN][DEFINEFONTS][DEFINEFONTSTYLES]", "[METROPOLISUI]", "[IOS]",
          "[ANDROID][ANDROIDL]", "[ANDROID][ANDROIDWEAR]"}) {
        SCOPED_TRACE(target);
        EveryKindDoc doc(target);
        const auto root = ExportAndParse(doc.Style.Source, true);
        ASSERT_NE(root, nullptr);
        // Every object of a FireMonkey kind, under every target, must have a style of its own name
        // in the parsed output.
        for (const TSeStyleObject* o : doc.Objects)
            EXPECT_NE(root->FindStyleResource(o->Name()), nullptr) << o->Name().toStdString();
        EXPECT_NE(root->FindStyleResource("tool2text"), nullptr);
        EXPECT_NE(root->FindStyleResource("tool10borderedleft"), nullptr);
        EXPECT_NE(root->FindStyleResource("tool10borderedright"), nullptr);
        EXPECT_NE(root->FindStyleResource("lbitem"), nullptr); // the list box's item style
    }
}
