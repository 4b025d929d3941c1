// Every built-in FireMonkey style goes through the whole export: conversion, save step, and a
// strict reading of the saved file.
#include "fmx-export/ImageResources.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "fmx/StyleText.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace builtin;

namespace {

// Initialises the style engine and the built-in resources once, before any test here loads a
// resource stream.
class Resources : public ::testing::Environment {
public:
    void SetUp() override
    {
        InitStyleEngine();
        InitBuiltinResources();
    }
};
// Registering during static initialisation hands the environment to googletest, which takes
// ownership of it; the returned pointer is not used.
const auto* const env = ::testing::AddGlobalTestEnvironment(new Resources);

// Counts the style's images whose name carries no scale tag; each bool adds 0 or 1. The export
// test expects the saved root to have exactly this many TImage children.
int BaseImageCount(const TSeStyleSource& style)
{
    int count = 0;
    for (int i = 0; i < style.Bitmaps()->Count(); ++i)
        count += ImageScaleTag(style.Bitmaps()->GetImage(i)->Name()).isEmpty();
    return count;
}

// A standard style and the element (with its class) that it is written from.
enum class Needs { Nothing, Any, Bitmap, Button, Active };
// Pairs a standard style name with the path of the element it is written from and the class that
// element must have. A null Element goes only with Needs::Nothing.
struct StandardStyle {
    const char* Name;
    const char* Element;
    Needs Class;
};
// Each listed style must be present in an export exactly when Allows holds for that style source.
// Six of the entries need nothing.
const StandardStyle StandardStyles[] = {
    {"labelstyle", nullptr, Needs::Nothing},
    {"colorbuttonstyle", "Button\\Face", Needs::Button},
    {"splitterstyle", nullptr, Needs::Nothing},
    {"checkboxstyle", "Checkbox\\Unchecked", Needs::Button},
    {"radiobuttonstyle", "Radiobutton\\Unchecked", Needs::Button},
    {"scrollbarstyle", "Scrollbar", Needs::Any},
    {"scrollbarleftbutton", "Scrollbar\\LeftButton", Needs::Button},
    {"scrollbarhtrackstyle", "Scrollbar\\HorzFrame", Needs::Bitmap},
    {"vthumbstyle", "Scrollbar\\VertSlider", Needs::Button},
    {"statusbarstyle", "Statusbar\\Frame", Needs::Bitmap},
    {"sizegripstyle", "Statusbar\\Gripper", Needs::Bitmap},
    {"menubarstyle", "Menubar\\Frame", Needs::Bitmap},
    {"menuviewstyle", "PopupMenu\\Frame", Needs::Bitmap},
    {"menuitemstyle", "PopupMenu\\Item", Needs::Active},
    {"menuseparatorstyle", nullptr, Needs::Nothing},
    {"groupboxstyle", "Groupbox\\Frame", Needs::Bitmap},
    {"colorlistboxitemstyle", nullptr, Needs::Nothing},
    {"panelstyle", nullptr, Needs::Nothing},
    {"calloutpanelstyle", nullptr, Needs::Nothing},
    {"tabcontrolstyle", "Tabs", Needs::Any},
    {"tabitemstyle", "Tabs\\Tab", Needs::Button},
};

// Nothing always allows the style, and Any asks only that the element path resolves. Bitmap,
// Button and Active ask that the element casts to that class. The final return is reached only for
// a value outside the five enumerators.
bool Allows(const TSeStyleSource& style, const StandardStyle& s)
{
    TSeStyleObject* e = s.Element ? style.GetObjectByName(QLatin1String(s.Element)) : nullptr;
    switch (s.Class) {
    case Needs::Nothing: return true;
    case Needs::Any: return e != nullptr;
    case Needs::Bitmap: return DynamicCast<TSeBitmapObject>(e) != nullptr;
    case Needs::Button: return DynamicCast<TSeButtonObject>(e) != nullptr;
    case Needs::Active: return DynamicCast<TSeActiveBitmap>(e) != nullptr;
    }
    return false;
}

// Counts only direct children of the given class, not deeper descendants.
int ChildrenOfClass(const TFmxObject& o, const QString& className)
{
    int count = 0;
    for (int i = 0; i < o.ChildCount(); ++i)
        count += o.Child(i).ClassName() == className;
    return count;
}

} // namespace

// For each FireMonkey built-in style the test loads the resource and exports it to a memory
// stream, with nothing printed. It checks that the file reads back strictly and renders to the
// same text, then checks the description. Last, it checks that each expected style is present or
// absent as the platform and the elements require.
TEST(BuiltinStylesExport, EveryFireMonkeyStyleExportsSavesAndReadsBack)
{
    // Counted so that the end of the test can confirm all 11 non-VCL built-in styles went through
    // the loop.
    int exported = 0;
    QSet<QString> written; // style names over all built-in styles
    for (const BuiltinStyle& b : BuiltinStyles()) {
        // VCL styles are covered only by the image test below.
        if (b.kind == tkVCL)
            continue;
        SCOPED_TRACE(b.resourceName);
        TResourceStream resource(ResourcePrefix, b.resourceName);
        TSeStyleSource style;
        ASSERT_TRUE(style.LoadFromStream(resource));
        // The style must have a form object; the templates test checks the opposite case.
        ASSERT_FALSE(HasNoFormObject(style));

        TMemoryStream file;
        // Output is captured so that any text the export prints fails the check that follows.
        testing::internal::CaptureStdout();
        const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(style, file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(result.Conversion.Completed)
            << result.Conversion.Element.toStdString() << ": " << result.Conversion.Message.toStdString();
        ASSERT_TRUE(result.Saved);

        // The file is the save step's own rendering, and it reads back strictly.
        const QString text = DecodeStyleText(file.Data());
        const auto root = ParseStyleText(text, TStyleReadMode::Strict);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(WriteStyleText(*root), text);

        const TFmxObject* description = root->FindStyleResource("Description");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->GetString("Title"), QLatin1String(b.styleName));
        EXPECT_EQ(description->GetString("PlatformTarget"), QLatin1String(b.platformTarget));
        EXPECT_EQ(description->GetBoolean("MobilePlatform"), b.mobile);
        EXPECT_EQ(ChildrenOfClass(*root, "TImage"), BaseImageCount(style));

        // Mobile comes from the kind bits, not from the description's MobilePlatform field checked
        // above.
        const bool mobile = (b.kind & tkMobile) != 0;
        for (const char* name : {"buttonstyle", "speedbuttonstyle"}) {
            SCOPED_TRACE(name);
            const TFmxObject* button = root->FindStyleResource(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            for (const char* part : {"background", "glyphstyle", "text"})
                EXPECT_NE(button->FindStyleResource(QLatin1String(part)), nullptr) << part;
            // The label variants of both button styles exist only for desktop styles.
            EXPECT_EQ(root->FindStyleResource(QLatin1String(name) + QStringLiteral("label")) != nullptr, !mobile);
        }
        EXPECT_NE(root->FindStyleResource("cornerbuttonstyle"), nullptr);
        for (int i = 0; i < root->ChildCount(); ++i)
            written.insert(root->Child(i).StyleName());
        for (const StandardStyle& s : StandardStyles)
            EXPECT_EQ(root->FindStyleResource(QLatin1String(s.Name)) != nullptr, Allows(style, s)) << s.Name;
        // More than six allowed entries means the table is exercised beyond the six styles that
        // need nothing.
        int present = 0;
        for (const StandardStyle& s : StandardStyles)
            present += Allows(style, s);
        EXPECT_GT(present, 6) << "the built-in styles hold more than the fixed styles";

        // The lines themselves read strictly, before the save step renders them.
        TStringList lines;
        // Converting straight to lines, with the third argument false, must also complete. Those
        // lines, joined by CRLF, must parse strictly on their own.
        EXPECT_TRUE(ConvertStyleToFireMonkey(style, lines, false).Completed);
        EXPECT_NO_THROW(ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict));
        // Every built-in style has the pictures of these controls.
        for (const char* name : {"spineditbutton", "editstyle", "timeeditstyle", "dateeditstyle", "toolbarstyle",
                                 "popoverstyle", "multiviewstyle", "pushpanel", "tabdotstyle", "tabitemcustom",
                                 "progressbarstyle", "trackbarstyle", "hthumbbarstyle", "vthumbbarstyle",
                                 "switchstyle", "magnifierglassstyle", "magnifierglassrectanglestyle",
                                 "rectanglestaticLoupe", "listcheckbox", "listboxstyle", "listboxitemstyle",
                                 "searchboxstyle", "listboxitemdetaillabel", "listboxitemlabel",
                                 "listboxitemleftdetail", "listboxitemrightdetail", "listboxitembottomdetail",
                                 "listboxitemnodetail", "listboxplainheader", "listboxgroupheader", "listboxfooter",
                                 "listviewstyle"})
            EXPECT_NE(root->FindStyleResource(QLatin1String(name)), nullptr) << name;
        // Selection points and the search edit box are written only for mobile styles, and the
        // tool label only for desktop ones. Likewise, editstyle holds TSelectionPoint children
        // exactly when the style is mobile.
        EXPECT_EQ(root->FindStyleResource("selectionpointstyle") != nullptr, mobile);
        EXPECT_EQ(root->FindStyleResource("searcheditbox") != nullptr, mobile);
        EXPECT_EQ(root->FindStyleResource("toollabel") != nullptr, !mobile);
        EXPECT_EQ(ChildrenOfClass(*root->FindStyleResource("editstyle"), "TSelectionPoint") > 0, mobile);
        ++exported;
    }
    // Exactly 11 non-VCL built-in styles must have passed through the loop.
    EXPECT_EQ(exported, 11);
    // Together the built-in styles have the elements of every standard style of these steps.
    for (const char* name :
         {"smallscrollbarstyle", "scrollboxstyle", "framedscrollboxstyle", "memostyle", "imagecontrolstyle",
          "droptargetstyle", "gridstyle", "headeritemstyle", "calendarstyle", "calendarlabelstyle",
          "transparentcirclebuttonstyle", "expanderstyle", "expanderbuttonstyle", "comboeditstyle", "comboboxstyle",
          "transparentlistboxstyle", "combopopupstyle", "numberboxstyle", "popupboxstyle", "arcdialstyle",
          "cornerbuttonstyle", "textcellstyle", "checkcellstyle", "progresscellstyle", "popupcellstyle",
          "imagecellstyle", "windowborderstyle", "minbtnstyle", "maxbtnstyle", "resbtnstyle", "closebtnstyle",
          "toolwindowstyle", "toolclosebtnstyle", "macborderstyle", "aniindicatorstyle", "tableviewstyle"})
        EXPECT_TRUE(written.contains(QLatin1String(name))) << name;
}

// The images of every built-in style and of the templates are stored premultiplied; their
// PNGs give straight colour: opaque and fully transparent pixels as stored, and each
// half-transparent pixel one that, premultiplied again, is the stored pixel.
TEST(BuiltinStylesExport, ImagesExportWithStraightColourChangingOnlyHalfTransparentPixels)
{
    // The templates come first, then every built-in style, VCL ones included.
    std::vector<const char*> resources = {TemplatesResourceName};
    for (const BuiltinStyle& b : BuiltinStyles())
        resources.push_back(b.resourceName);
    int64_t changed = 0;
    for (const char* name : resources) {
        SCOPED_TRACE(name);
        TResourceStream resource(ResourcePrefix, name);
        TSeStyleSource style;
        ASSERT_TRUE(style.LoadFromStream(resource));
        for (int i = 0; i < style.Bitmaps()->Count(); ++i) {
            const TseBitmap& image = *style.Bitmaps()->GetImage(i);
            SCOPED_TRACE(image.Name().toStdString());
            // CanBePremultiplied must accept each image before its PNG is compared.
            ASSERT_TRUE(CanBePremultiplied(image));
            QImage png;
            ASSERT_TRUE(png.loadFromData(BitmapToPng(image), "PNG"));
            // ARGB32 is not premultiplied, so pixel() yields the straight colour stored in the
            // PNG.
            png = png.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(png.size(), QSize(image.Width(), image.Height()));
            int off = 0;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x) {
                    const uint32_t stored = image.Pixel(x, y), written = png.pixel(x, y);
                    // The stored alpha. The recomputed pixel copies its alpha from the PNG pixel,
                    // so the comparison also requires the alpha bytes to agree.
                    const uint32_t a = stored >> 24;
                    uint32_t again = written & 0xFF000000u;
                    for (int shift : {0, 8, 16})
                        again |= ((((written >> shift) & 0xFF) * a + 127) / 255) << shift;
                    // Opaque and fully transparent pixels must come out exactly as stored; any
                    // other pixel must match only after being premultiplied again.
                    off += (a == 0 || a == 255) ? written != stored : again != stored;
                    // Every difference is counted, so the final check confirms that at least one
                    // pixel was actually converted.
                    changed += written != stored;
                }
            EXPECT_EQ(off, 0);
        }
    }
    EXPECT_GT(changed, 0);
}

// The templates have no form object, so the export writes only their own styles and no
// Description. Each of the 42 template objects must have a style of its own name.
TEST(BuiltinStylesExport, ObjectTemplatesExportInCustomModeAndReadBack)
{
    TResourceStream resource(ResourcePrefix, TemplatesResourceName);
    TSeStyleSource templates;
    ASSERT_TRUE(templates.LoadFromStream(resource));
    ASSERT_TRUE(HasNoFormObject(templates)); // so the export writes only the objects' own styles

    TMemoryStream file;
    const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(templates, file);
    EXPECT_TRUE(result.Conversion.Completed)
        << result.Conversion.Element.toStdString() << ": " << result.Conversion.Message.toStdString();
    ASSERT_TRUE(result.Saved);
    const auto root = ParseStyleText(DecodeStyleText(file.Data()), TStyleReadMode::Strict);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindStyleResource("Description"), nullptr);

    // Every template has a style of its name.
    for (int i = 0; i < templates.Count(); ++i)
        EXPECT_NE(root->FindStyleResource(templates.GetObject(i)->Name()), nullptr)
            << templates.GetObject(i)->Name().toStdString();
    EXPECT_EQ(templates.Count(), 42);
}
