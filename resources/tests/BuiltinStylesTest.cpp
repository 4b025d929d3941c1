/*
 * Loads each built-in style and the object-template file from the Qt resources and checks them.
 * The checks cover byte-exact round trips through TSeStyleSource, platform metadata, required
 * elements, image format and naming, links into images, scaled variants, and colour and font
 * tables. A global environment initialises the style engine and registers the built-in resources
 * once, before any test. ResourceBytes, Load and Save move documents between resource bytes,
 * memory streams and TSeStyleSource. The parameterised suite runs once per BuiltinStyles entry;
 * separate tests cover the template layout, path lookup of required elements, the VCL test rule
 * and the scaled-image naming helpers.
 */
#include "resources/BuiltinResources.h"
#include "stylegen/Atlas.h"
#include "stylegen/RequiredElements.h"
#include "stylegen/Resolution.h"
#include "stylegen/StyleManifest.h"

#include "rtl/Classes.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>

using namespace builtin;

namespace {

// gtest calls SetUp once before the first test. The style engine is initialised before the
// built-in resources are registered.
class Resources : public ::testing::Environment {
public:
    void SetUp() override
    {
        InitStyleEngine();
        InitBuiltinResources();
    }
};
// Registering at namespace scope hooks the environment in during static initialisation. gtest
// takes ownership of the pointer, and the pointer is kept only so the call has somewhere to run.
const auto* const env = ::testing::AddGlobalTestEnvironment(new Resources);

// Sizes the buffer from the stream's Size and fills it with one ReadBuffer. Uninitialized skips
// zero-filling because every byte is then overwritten.
QByteArray ResourceBytes(const QString& name)
{
    TResourceStream stream(ResourcePrefix, name);
    QByteArray bytes(int(stream.Size()), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// Copies the bytes into a memory stream and rewinds to 0, so loading starts at the first byte.
// consumed is the stream position after loading; tests compare it with the byte count to show the
// loader read to the last byte and no further. A failed load is only a non-fatal expectation, and
// the document is still returned.
std::unique_ptr<TSeStyleSource> Load(const QByteArray& bytes, int64_t* consumed = nullptr)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    auto doc = std::make_unique<TSeStyleSource>();
    EXPECT_TRUE(doc->LoadFromStream(stream));
    if (consumed)
        *consumed = stream.Position();
    return doc;
}

// Writes the document, takes the size, then rewinds so the whole stream can be read back into the
// array.
QByteArray Save(TSeStyleSource& doc)
{
    TMemoryStream stream;
    doc.SaveToStream(stream);
    QByteArray bytes(int(stream.Size()), Qt::Uninitialized);
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// Pre-order depth-first walk: f sees an object before any of its children.
void ForEachObject(TSeStyleObject* o, const std::function<void(TSeStyleObject*)>& f)
{
    f(o);
    for (int i = 0; i < o->Count(); ++i)
        ForEachObject(o->GetObject(i), f);
}

// Walks every top-level object of the document in index order.
void ForEachObject(TSeStyleSource& doc, const std::function<void(TSeStyleObject*)>& f)
{
    for (int i = 0; i < doc.Count(); ++i)
        ForEachObject(doc.GetObject(i), f);
}

// Every image link of an object with the name of its property.
std::vector<std::pair<const char*, TseBitmapLink*>> LinksOf(TSeStyleObject* o)
{
    // Each dynamic_cast is tried on its own, so an object whose class derives from several of
    // these types contributes the links of each. An object of none of them yields an empty list.
    std::vector<std::pair<const char*, TseBitmapLink*>> links;
    if (auto* b = dynamic_cast<TSeBitmapObject*>(o))
        links.push_back({"Bitmap", b->Bitmap()});
    if (auto* a = dynamic_cast<TSeActiveBitmap*>(o))
        links.push_back({"ActiveBitmap", a->ActiveBitmap()});
    if (auto* s = dynamic_cast<TSeSystemButton*>(o)) {
        links.push_back({"BitmapHot", s->BitmapHot()});
        links.push_back({"BitmapPressed", s->BitmapPressed()});
    }
    if (auto* b = dynamic_cast<TSeButtonObject*>(o)) {
        links.push_back({"BitmapHot", b->BitmapHot()});
        links.push_back({"BitmapFocused", b->BitmapFocused()});
        links.push_back({"BitmapPressed", b->BitmapPressed()});
        links.push_back({"BitmapDisabled", b->BitmapDisabled()});
    }
    return links;
}

// Matches the suffix anywhere in the name and is case-sensitive. For example, "frame15x.png"
// counts and "frame.png" does not.
bool HasSuffix(const QString& name)
{
    return name.contains("15x") || name.contains("20x") || name.contains("30x");
}

class BuiltinStyleTest : public ::testing::TestWithParam<BuiltinStyle> {};

} // namespace

// Checks three things: loading consumes every byte, saving reproduces the resource exactly, and a
// second load and save of that output is stable.
TEST_P(BuiltinStyleTest, ReadsToTheLastByteAndWritesTheSameBytes)
{
    const QByteArray bytes = ResourceBytes(GetParam().resourceName);
    ASSERT_GT(bytes.size(), 0);
    int64_t consumed = 0;
    auto doc = Load(bytes, &consumed);
    EXPECT_EQ(consumed, bytes.size());
    const QByteArray again = Save(*doc);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(Save(*Load(again)), again);
}

// The form's Params must carry "[FMX]" exactly when the style is not for VCL, and CanTestVCLStyle
// must agree with the kind. A count of at least two means the document holds more than the form.
TEST_P(BuiltinStyleTest, DescribesItsPlatform)
{
    const BuiltinStyle& s = GetParam();
    auto doc = Load(ResourceBytes(s.resourceName));
    EXPECT_EQ(doc->Name(), QString(s.styleName));
    EXPECT_EQ(doc->Version(), "1.0");
    EXPECT_EQ(doc->PlatformTarget(), QString(s.platformTarget));
    EXPECT_EQ(doc->MobilePlatform(), s.mobile);
    EXPECT_EQ(TargetKindOf(*doc), s.kind);
    EXPECT_EQ(CanTestVCLStyle(*doc), s.kind == tkVCL);
    TSeStyleObject* form = doc->GetObjectByName("Form");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Params().contains("[FMX]"), s.kind != tkVCL);
    EXPECT_GE(doc->Count(), 2);
}

// Each problem becomes its own non-fatal failure, so one run lists every missing element of a
// style.
TEST_P(BuiltinStyleTest, HoldsEveryElementItsPlatformLooksUp)
{
    const BuiltinStyle& s = GetParam();
    auto doc = Load(ResourceBytes(s.resourceName));
    for (const QString& problem : CheckRequiredElements(*doc, s.kind))
        ADD_FAILURE() << s.resourceName << ": " << problem.toStdString();
}

// Names must start with a letter, continue with letters, digits or underscores, and end in ".png".
// Every image must hold at least one pixel with alpha 0 and one with alpha 255. The top byte of
// Pixel is read as alpha. The outer loop stops after the row in which both have been seen.
TEST_P(BuiltinStyleTest, ImagesAreNamedPngsWithAlpha)
{
    auto doc = Load(ResourceBytes(GetParam().resourceName));
    TseBitmapList& images = *doc->Bitmaps();
    ASSERT_GT(images.Count(), 0);
    static const QRegularExpression pngName("^[A-Za-z][A-Za-z0-9_]*\\.png$");
    QStringList stems;
    for (int i = 0; i < images.Count(); ++i) {
        TseBitmap* image = images.GetImage(i);
        EXPECT_TRUE(pngName.match(image->Name()).hasMatch()) << image->Name().toStdString();
        EXPECT_EQ(image->PixelFormat(), TPixelFormat::pf32bit);
        ASSERT_FALSE(image->Empty());
        bool transparent = false, opaque = false;
        for (int y = 0; y < image->Height() && !(transparent && opaque); ++y)
            for (int x = 0; x < image->Width(); ++x) {
                const uint32_t a = image->Pixel(x, y) >> 24;
                transparent |= a == 0;
                opaque |= a == 255;
            }
        EXPECT_TRUE(transparent && opaque) << image->Name().toStdString();
        // Only unsuffixed images give stems: the lower-cased name before the first dot, so
        // "Button.png" gives "button".
        if (!HasSuffix(image->Name().toLower()))
            stems << image->Name().section('.', 0, 0).toLower();
    }
    // Stems stay apart: no base stem begins another, so no image reads as another's variant.
    for (const QString& a : stems)
        for (const QString& b : stems)
            if (a != b) {
                // For example, stems "btn" and "btnhot" fail, because "btnhot" begins with "btn".
                EXPECT_FALSE(b.startsWith(a)) << a.toStdString() << " begins " << b.toStdString();
            }
}

TEST_P(BuiltinStyleTest, EveryLinkPointsIntoAnImage)
{
    auto doc = Load(ResourceBytes(GetParam().resourceName));
    ForEachObject(*doc, [&](TSeStyleObject* o) {
        for (const auto& [property, link] : LinksOf(o)) {
            // Only a link with both an empty name and an empty rectangle is skipped. An empty name
            // with a rectangle is still looked up and fails.
            if (link->Name().isEmpty() && link->Rect() == TRect())
                continue; // a state the element does not have
            TseBitmap* image = doc->Bitmaps()->GetBitmapByName(link->Name());
            ASSERT_TRUE(image) << o->Name().toStdString() << "." << property << " names " << link->Name().toStdString();
            const TRect r = link->Rect();
            // The rectangle must have positive width and height and lie inside the image, with
            // Right and Bottom allowed to equal the image size.
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= image->Width() && r.Bottom <= image->Height() &&
                        r.Right > r.Left && r.Bottom > r.Top)
                << o->Name().toStdString() << "." << property;
            if (auto* b = dynamic_cast<TSeBitmapObject*>(o); b && property == std::string("Bitmap")) {
                // The nine-slice margins must fit inside the slice. For example, a 10-pixel-wide
                // rectangle passes with margins 4 and 4 and fails with 6 and 6.
                EXPECT_LE(b->MarginLeft() + b->MarginRight(), r.Right - r.Left) << o->Name().toStdString();
                EXPECT_LE(b->MarginTop() + b->MarginBottom(), r.Bottom - r.Top) << o->Name().toStdString();
            }
        }
    });
}

// Counts suffixed images first; a style that is not marked scaled must have none.
TEST_P(BuiltinStyleTest, ScaledStylesCarryEveryResolution)
{
    const BuiltinStyle& s = GetParam();
    auto doc = Load(ResourceBytes(s.resourceName));
    TseBitmapList& images = *doc->Bitmaps();
    int scaled = 0;
    for (int i = 0; i < images.Count(); ++i)
        scaled += HasSuffix(images.GetImage(i)->Name()) ? 1 : 0;
    if (!s.scaled) {
        EXPECT_EQ(scaled, 0);
        return;
    }
    // Each unsuffixed image needs a variant per factor within one pixel of the scaled size. For
    // example, a 21-pixel base at 1.5 gives 31.5, so a 31- or 32-pixel-wide variant passes.
    const struct { const char* suffix; double factor; } scales[] = {{"15x", 1.5}, {"20x", 2.0}, {"30x", 3.0}};
    for (int i = 0; i < images.Count(); ++i) {
        TseBitmap* base = images.GetImage(i);
        if (HasSuffix(base->Name()))
            continue;
        for (const auto& sc : scales) {
            TseBitmap* copy = images.GetBitmapByName(stylegen::SuffixedImageName(base->Name(), sc.suffix));
            ASSERT_TRUE(copy) << base->Name().toStdString() << " " << sc.suffix;
            EXPECT_NEAR(copy->Width(), base->Width() * sc.factor, 1.0);
            EXPECT_NEAR(copy->Height(), base->Height() * sc.factor, 1.0);
        }
    }
    // Every base object has its variants beside it, linking the scaled rectangles.
    ForEachObject(*doc, [&](TSeStyleObject* o) {
        auto* b = dynamic_cast<TSeBitmapObject*>(o);
        // Only bitmap objects that have a parent and carry no suffix are checked; top-level
        // objects are skipped.
        if (!b || !o->Parent() || HasSuffix(o->Name()))
            return;
        // Below another base object the variants are copies inside that object's variant.
        for (TSeStyleObject* a = o->Parent(); a && a->Parent(); a = a->Parent())
            if (a->Is<TSeBitmapObject>())
                return;
        for (const auto& sc : scales) {
            TSeStyleObject* owner = o->Parent();
            TSeStyleObject* v = nullptr;
            // The variant must be a sibling whose name is exactly the base name plus the suffix.
            // If the name repeats, the last sibling found is used.
            for (int i = 0; i < owner->Count(); ++i)
                if (owner->GetObject(i)->Name() == o->Name() + sc.suffix)
                    v = owner->GetObject(i);
            ASSERT_TRUE(v) << o->Name().toStdString() << sc.suffix;
            auto* vb = dynamic_cast<TSeBitmapObject*>(v);
            ASSERT_TRUE(vb);
            // Only a base with an assigned bitmap constrains the variant's link: it must name the
            // suffixed image and use the rectangle from ScaleRect.
            if (b->Bitmap()->Assigned()) {
                EXPECT_EQ(vb->Bitmap()->Name(), stylegen::SuffixedImageName(b->Bitmap()->Name(), sc.suffix));
                EXPECT_EQ(vb->Bitmap()->Rect(), stylegen::ScaleRect(b->Bitmap()->Rect(), sc.factor));
            }
        }
    });
}

// The colour-table Window entry must equal the form client's colour, and every system colour must
// have a zero top byte. The caption font must be named, normal and inactive caption text must
// differ in colour, and normal and disabled button text must differ in colour.
TEST_P(BuiltinStyleTest, TablesMatchTheLook)
{
    auto doc = Load(ResourceBytes(GetParam().resourceName));
    TSeStyleObject* client = doc->GetObjectByName("Form")->FindObjectByKind(TSeKind::skClient);
    ASSERT_TRUE(client);
    EXPECT_EQ(doc->Colors()->GetColor(TSeStyleColor::ktcWindow), client->Color());
    for (int i = 0; i < StyleSysColorCount; ++i) {
        const TColor value = doc->SysColors()->GetColor(StyleSysColorConst(i));
        EXPECT_EQ(uint32_t(value) & 0xFF000000u, 0u) << "system colour " << i << " is not a concrete colour";
    }
    const TFont* caption = doc->Fonts()->GetFont(TSeStyleFont::ktfCaptionTextNormal);
    const TFont* inactive = doc->Fonts()->GetFont(TSeStyleFont::ktfCaptionTextInactive);
    EXPECT_FALSE(caption->Name().isEmpty());
    EXPECT_NE(caption->Color(), inactive->Color());
    EXPECT_NE(doc->Fonts()->GetFont(TSeStyleFont::ktfButtonTextNormal)->Color(),
              doc->Fonts()->GetFont(TSeStyleFont::ktfButtonTextDisabled)->Color());
}

// Each instance is named after its resource name, so resource names must be usable as gtest test
// names.
INSTANTIATE_TEST_SUITE_P(All, BuiltinStyleTest, ::testing::ValuesIn(BuiltinStyles()),
                         [](const ::testing::TestParamInfo<BuiltinStyle>& info) { return std::string(info.param.resourceName); });

// Lookup ignores case, so "defaultstyle" and "OBJECTSTEMPLATE" are found. Aliases carry no
// extension, so "DefaultStyle.vsf" is not found.
TEST(BuiltinResources, AreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(TResourceStream::Exists(ResourcePrefix, "defaultstyle"));
    EXPECT_TRUE(TResourceStream::Exists(ResourcePrefix, "OBJECTSTEMPLATE"));
    EXPECT_FALSE(TResourceStream::Exists(ResourcePrefix, "DefaultStyle.vsf"));
    EXPECT_EQ(BuiltinStyles().size(), 14u);
}

// The template file must round-trip exactly, hold no images, and have its 42 top-level objects in
// the order of TemplateObjectNames.
TEST(ObjectsTemplate, HoldsTheFortyTwoTemplatesInOrder)
{
    const QByteArray bytes = ResourceBytes(TemplatesResourceName);
    int64_t consumed = 0;
    auto doc = Load(bytes, &consumed);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(Save(*doc), bytes);
    EXPECT_EQ(doc->Name(), "Untitled");
    EXPECT_EQ(doc->Version(), "1.0");
    EXPECT_EQ(doc->PlatformTarget(), "[MSWINDOWS]");
    EXPECT_FALSE(doc->MobilePlatform());
    EXPECT_EQ(doc->Bitmaps()->Count(), 0);
    const std::vector<QString> names = TemplateObjectNames();
    ASSERT_EQ(names.size(), 42u);
    ASSERT_EQ(doc->Count(), 42);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(doc->GetObject(i)->Name(), names[size_t(i)]);
}

// Each platform prefix joined with each suffix names one template, such as
// "MSWINDOWS_Button_Text", so 4 × 10 = 40 templates are checked here. Label and ActiveLabel are
// checked afterwards.
TEST(ObjectsTemplate, EachTemplateIsWhatTheExportWantsForItsKind)
{
    auto doc = Load(ResourceBytes(TemplatesResourceName));
    using C = ElementClass;
    struct Want {
        const char* suffix;
        TSeKind kind;
        std::vector<std::pair<const char*, C>> parts;
    };
    const Want wants[] = {
        {"Button", TSeKind::skFMXButton, {{"Face", C::ButtonObject}}},
        {"Button_Text", TSeKind::skFMXButton, {{"Face", C::ButtonObject}, {"Text", C::TextObject}}},
        {"Button_Glyph", TSeKind::skFMXGlyphButton, {{"Face", C::ButtonObject}, {"Glyph", C::ButtonObject}}},
        {"Panel", TSeKind::skFMXPanel, {{"Frame", C::BitmapObject}}},
        {"Switch", TSeKind::skFMXSwitch, {{"Frame", C::ButtonObject}, {"Thumb", C::ButtonObject}}},
        {"Edit", TSeKind::skFMXEdit, {{"Frame", C::Any}, {"bitmap", C::BitmapObject}}},
        {"ProgressBar", TSeKind::skFMXProgressBar, {{"Frame", C::BitmapObject}, {"BarHorz", C::BitmapObject}}},
        {"Trackbar", TSeKind::skFMXTrackBar,
         {{"TrackHorz", C::BitmapObject}, {"TrackHotHorz", C::BitmapObject}, {"ThumbHorz", C::ButtonObject}}},
        {"CheckBox", TSeKind::skFMXCheckBox, {{"Unchecked", C::ButtonObject}, {"Checked", C::ButtonObject}, {"Text", C::TextObject}}},
        {"RadioButton", TSeKind::skFMXRadioButton,
         {{"Unchecked", C::ButtonObject}, {"Checked", C::ButtonObject}, {"Text", C::TextObject}}},
    };
    const std::pair<const char*, const char*> platforms[] = {
        {"MSWINDOWS_", "DefaultFMXWinStyle"}, {"MACOS_", "DefaultFMXMacStyle"}, {"IOS_", "DefaultFMXIOS7Style"},
        {"ANDROID_", "DefaultFMXAndroidStyle"}};
    for (const auto& [prefix, resource] : platforms) {
        // The platform's own style is loaded so that template links can be resolved against its
        // images; the template file itself has no images.
        auto style = Load(ResourceBytes(resource));
        for (const Want& w : wants) {
            const QString name = QString(prefix) + w.suffix;
            TSeStyleObject* t = doc->GetObjectByName(name);
            ASSERT_TRUE(t) << name.toStdString();
            // The template itself must be a plain TSeStyleObject of the wanted kind. Each part is
            // found by name below it and its class is checked with IsOfClass.
            EXPECT_EQ(t->ClassName(), "TSeStyleObject");
            EXPECT_EQ(t->Kind(), w.kind) << name.toStdString();
            for (const auto& [part, cls] : w.parts)
                EXPECT_TRUE(IsOfClass(t->FindObjectByName(part), cls)) << name.toStdString() << "\\" << part;
            // Added to a style of its platform, a template links to that style's pictures.
            ForEachObject(t, [&](TSeStyleObject* o) {
                // Unlike the style test, an empty link name alone skips the link here. Only the
                // right and bottom edges are bounded by the image.
                for (const auto& [property, link] : LinksOf(o)) {
                    if (link->Name().isEmpty())
                        continue;
                    TseBitmap* image = style->Bitmaps()->GetBitmapByName(link->Name());
                    ASSERT_TRUE(image) << name.toStdString() << " " << o->Name().toStdString() << "." << property;
                    EXPECT_LE(link->Rect().Right, image->Width());
                    EXPECT_LE(link->Rect().Bottom, image->Height());
                }
            });
        }
    }
    // Label and ActiveLabel have no platform prefix. Label must have children, and ActiveLabel
    // must itself be a TSeTextObject.
    TSeStyleObject* label = doc->GetObjectByName("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Kind(), TSeKind::skFMXLabel);
    EXPECT_GT(label->Count(), 0);
    TSeStyleObject* active = doc->GetObjectByName("ActiveLabel");
    ASSERT_TRUE(active);
    EXPECT_EQ(active->ClassName(), "TSeTextObject");
    EXPECT_EQ(active->Kind(), TSeKind::skFMXActiveLabel);
}

// Builds the tree Form\Image>Title>sysButtons. The second lookup shows path segments match without
// regard to case, and a wrong segment gives null. A TSeActiveBitmap counts as BitmapObject but not
// as ButtonObject, and null matches no class, not even Any.
TEST(RequiredElements, PathsWalkDownByName)
{
    TSeStyleSource doc;
    auto* form = new TSeStyleObject(nullptr);
    form->SetName("Form");
    doc.Add(form);
    auto* image = new TSeStyleObject(form);
    image->SetName("Image");
    auto* title = new TSeActiveBitmap(image);
    title->SetName("Title");
    auto* buttons = new TSeStyleObject(title);
    buttons->SetName("sysButtons");
    EXPECT_EQ(FindElement(doc, "Form\\Image>Title>sysButtons"), buttons);
    EXPECT_EQ(FindElement(doc, "form\\image>title"), title);
    EXPECT_EQ(FindElement(doc, "Form\\Image>Caption>sysButtons"), nullptr);
    EXPECT_TRUE(IsOfClass(title, ElementClass::BitmapObject));
    EXPECT_FALSE(IsOfClass(title, ElementClass::ButtonObject));
    EXPECT_FALSE(IsOfClass(nullptr, ElementClass::Any));
}

// Steps through the rule: an empty document fails, and a Form whose Caption is not skTitle fails.
// Setting skTitle passes. A lowercase "[fmx]" tag fails again, so the tag test ignores case. A
// mobile platform also fails.
TEST(RequiredElements, VCLTestNeedsATitleNoFMXTagAndADesktop)
{
    TSeStyleSource doc;
    EXPECT_FALSE(CanTestVCLStyle(doc));
    auto* form = new TSeStyleObject(nullptr);
    form->SetName("Form");
    doc.Add(form);
    auto* caption = new TSeStyleObject(form);
    caption->SetName("Caption");
    EXPECT_FALSE(CanTestVCLStyle(doc));
    caption->SetKind(TSeKind::skTitle);
    EXPECT_TRUE(CanTestVCLStyle(doc));
    form->SetParams("[fmx]");
    EXPECT_FALSE(CanTestVCLStyle(doc));
    form->SetParams("");
    doc.SetMobilePlatform(true);
    EXPECT_FALSE(CanTestVCLStyle(doc));
}

// The literal "\\\\" is two backslash characters, so no path may contain an empty segment between
// two separators.
TEST(RequiredElements, EveryRowNamesALookAndAReader)
{
    for (const RequiredElement& e : RequiredElements()) {
        EXPECT_NE(e.targets, 0) << e.path;
        EXPECT_GT(std::strlen(e.feeds), 0u) << e.path;
        EXPECT_FALSE(QString(e.path).contains("\\\\")) << e.path;
    }
}

// The suffix goes before the extension: "style.png" becomes "style15x.png". A name without a dot
// gives name, suffix and name again, as in "bg15xbg", and an empty name stays empty. In ScaleRect,
// 1×1.5 = 1.5 becomes 2 and 3×1.5 = 4.5 becomes 4, which is round-half-to-even.
TEST(ScaledImageNames, FollowTheDesignersRule)
{
    EXPECT_EQ(stylegen::SuffixedImageName("style.png", "15x"), "style15x.png");
    EXPECT_EQ(stylegen::SuffixedImageName("bg", "15x"), "bg15xbg");
    EXPECT_EQ(stylegen::SuffixedImageName("", "20x"), "");
    EXPECT_EQ(stylegen::ScaleRect(TRect(4, 4, 10, 10), 1.5), TRect(6, 6, 15, 15));
    EXPECT_EQ(stylegen::ScaleRect(TRect(1, 3, 4, 8), 1.5), TRect(2, 4, 6, 12)); // halves round to even
}
