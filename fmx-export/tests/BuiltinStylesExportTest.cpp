// Every built-in FireMonkey style goes through the whole export: conversion, save step, and a
// strict reading of the saved file.
#include "fmx-export/ImageResources.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "fmx/StyleText.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"

#include <gtest/gtest.h>

using namespace builtin;

namespace {

class Resources : public ::testing::Environment {
public:
    void SetUp() override
    {
        InitStyleEngine();
        InitBuiltinResources();
    }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Resources);

int BaseImageCount(const TSeStyleSource& style)
{
    int count = 0;
    for (int i = 0; i < style.Bitmaps()->Count(); ++i)
        count += ImageScaleTag(style.Bitmaps()->GetImage(i)->Name()).isEmpty();
    return count;
}

int ChildrenOfClass(const TFmxObject& o, const QString& className)
{
    int count = 0;
    for (int i = 0; i < o.ChildCount(); ++i)
        count += o.Child(i).ClassName() == className;
    return count;
}

} // namespace

TEST(BuiltinStylesExport, EveryFireMonkeyStyleExportsSavesAndReadsBack)
{
    int exported = 0;
    for (const BuiltinStyle& b : BuiltinStyles()) {
        if (b.kind == tkVCL)
            continue;
        SCOPED_TRACE(b.resourceName);
        TResourceStream resource(ResourcePrefix, b.resourceName);
        TSeStyleSource style;
        ASSERT_TRUE(style.LoadFromStream(resource));
        ASSERT_FALSE(HasNoFormObject(style));

        TMemoryStream file;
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

        const bool mobile = (b.kind & tkMobile) != 0;
        for (const char* name : {"buttonstyle", "speedbuttonstyle"}) {
            SCOPED_TRACE(name);
            const TFmxObject* button = root->FindStyleResource(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            for (const char* part : {"background", "glyphstyle", "text"})
                EXPECT_NE(button->FindStyleResource(QLatin1String(part)), nullptr) << part;
            EXPECT_EQ(root->FindStyleResource(QLatin1String(name) + QStringLiteral("label")) != nullptr, !mobile);
        }
        EXPECT_EQ(root->FindStyleResource("cornerbuttonstyle") != nullptr, mobile);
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
        EXPECT_EQ(root->FindStyleResource("selectionpointstyle") != nullptr, mobile);
        EXPECT_EQ(root->FindStyleResource("searcheditbox") != nullptr, mobile);
        EXPECT_EQ(root->FindStyleResource("toollabel") != nullptr, !mobile);
        EXPECT_EQ(ChildrenOfClass(*root->FindStyleResource("editstyle"), "TSelectionPoint") > 0, mobile);
        ++exported;
    }
    EXPECT_EQ(exported, 11);
}
