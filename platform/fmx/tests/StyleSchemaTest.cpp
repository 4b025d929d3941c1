/*
 * Checks the style schema against the style text reader. A fixture of exported lines is read in
 * strict mode and sample values are compared, covering class names in any case, odd property
 * spellings, properties set twice, gradient points and MultiResBitmap items. The schema is then
 * asked for classes by name in any case, and for property paths split into a property and one of
 * its parts.
 */
#include "Fixture.h"
#include "fmx/StyleText.h"
#include "TestPrint.h"

#include <gtest/gtest.h>

// The lines the export and its generators write, one object of every class they use, with the
// spellings they use ("Tlayout", "MArgins.Rect", "xRadius", "Margins.Left= 1", "Rect='...'").
TEST(StyleSchema, EveryClassAndPropertyTheExportWritesIsUnderstood)
{
    std::unique_ptr<TFmxObject> root;
    // Strict reading refuses what lenient reading skips, so getting through here means every class
    // and property in the fixture is known to the schema.
    ASSERT_NO_THROW(root = ParseStyleText(ReadFixture("ExportLines.style"), TStyleReadMode::Strict));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ClassName(), "TStyleContainer");

    const TFmxObject* expander = root->FindStyleResource("expanderstyle");
    ASSERT_TRUE(expander);
    EXPECT_EQ(expander->Child(0).ClassName(), "TLayout"); // written "Tlayout"

    const TFmxObject* edit = root->FindStyleResource("editstyle");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->Child(0).GetBounds("Margins"), (TBoundsF{-2, -2, -2, -2})); // "MArgins.Rect"
    EXPECT_EQ(edit->Child(1).GetBounds("Margins"), (TBoundsF{6, 0, 6, 0}));     // "Margins.Left= 6"
    EXPECT_EQ(edit->Child(1).GetBounds("SourceRect15x"), (TBoundsF{0, 0, 30, 30}));

    const TFmxObject* background = root->FindStyleResource("backgroundstyle");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetFloat("XRadius"), 3);  // "xRadius = 2", later "XRadius = 3"
    EXPECT_EQ(background->GetFloat("YRadius"), 2);
    EXPECT_EQ(background->GetPosition("Fill.Gradient.StopPosition"), (TPointF{1, 1}));
    ASSERT_EQ(background->GetItems("Fill.Gradient.Points").size(), 2u);
    EXPECT_EQ(background->GetItems("Fill.Gradient.Points")[1].GetColor("Color"), 0xFF405060u);

    const TFmxObject* switchStyle = root->FindStyleResource("switchstyle");
    ASSERT_TRUE(switchStyle);
    EXPECT_EQ(switchStyle->GetEnum("TrackText.Kind"), "None"); // the later of two lines wins
    EXPECT_EQ(switchStyle->GetFloat("ThumbText.TextSettings.Font.Size"), 14);

    const TFmxObject* image = root->FindByClass("TImage");
    ASSERT_TRUE(image);
    const auto& scales = image->GetItems("MultiResBitmap");
    ASSERT_EQ(scales.size(), 2u);
    // Collection items keep the order they have in the text.
    EXPECT_EQ(scales[0].GetFloat("Scale"), 1.5);
    EXPECT_EQ(scales[1].GetFloat("Scale"), 1);
    EXPECT_EQ(scales[1].GetBinary("PNG").size(), 70);
}

TEST(StyleSchema, ClassesAreFoundWithoutRegardToCase)
{
    const TStyleSchema& schema = TStyleSchema::Instance();
    struct Case {
        const char* Name;
        const char* Found; // nullptr: not a class of style objects
    } cases[] = {
        {"TLayout", "TLayout"},
        {"Tlayout", "TLayout"},
        {"TFMXObject", "TFmxObject"},
        {"tbuttonstyleobject", "TButtonStyleObject"},
        {"TShape", nullptr},     // abstract
        {"TAnimation", nullptr}, // abstract
        {"TForm", nullptr},
        {"TGradientPoint", nullptr}, // a collection item, not an object
    };
    for (const Case& c : cases) {
        // FindClass returns null for a name outside the schema, while Class throws EClassNotFound
        // for it, as the TForm check below shows.
        const TStyleClass* cls = schema.FindClass(c.Name);
        if (c.Found) {
            ASSERT_TRUE(cls) << c.Name;
            // The name comes back in the schema's own spelling, not in the caller's.
            EXPECT_EQ(cls->Name(), c.Found);
        } else {
            EXPECT_FALSE(cls) << c.Name;
        }
    }
    EXPECT_THROW(schema.Class("TForm"), EClassNotFound);
    EXPECT_TRUE(schema.Class("TTintedButtonStyleObject").InheritsFrom("TStyleObject"));
    // Inheritance follows the schema, not a shared name: here the inner glow is not a kind of glow
    // effect.
    EXPECT_FALSE(schema.Class("TInnerGlowEffect").InheritsFrom("TGlowEffect"));
}

TEST(StyleSchema, PathsResolveToPropertiesAndPartsOfComposites)
{
    const TStyleClass& rect = TStyleSchema::Instance().Class("TRectangle");
    struct Case {
        const char* Path;
        const char* Property; // nullptr: nothing
        const char* Part;
    } cases[] = {
        {"Margins.Left", "Margins", "Left"},
        {"MArgins.RECT", "Margins", "RECT"},
        {"Position.Point", "Position", "Point"},
        {"Fill.Gradient.StartPosition.X", "Fill.Gradient.StartPosition", "X"},
        {"Fill.Color", "Fill.Color", ""},
        {"fill.kind", "Fill.Kind", ""},
        {"Margins", "Margins", ""},
        {"Margins.X", nullptr, ""},      // not a part of bounds
        {"Position.Left", nullptr, ""},  // not a part of a position
        {"Fill.Colour", nullptr, ""},
        {"Width.Left", nullptr, ""},     // a float has no parts
    };
    for (const Case& c : cases) {
        QString part;
        // The property name comes back in canonical case and the rest of the path goes to part
        // unchanged, so "MArgins.RECT" gives Margins and RECT. A path that names a whole property
        // leaves part empty.
        const TPropertyDef* def = rect.ResolvePath(c.Path, part);
        if (c.Property) {
            ASSERT_TRUE(def) << c.Path;
            EXPECT_EQ(def->Name, c.Property) << c.Path;
            EXPECT_EQ(part, c.Part) << c.Path;
        } else {
            // Unknown names, parts the property's kind lacks and parts of a float all resolve to
            // null.
            EXPECT_FALSE(def) << c.Path;
        }
    }
}
