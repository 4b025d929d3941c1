/*
 * Checks the helpers that find style objects by backslash paths and name a style, and the writers
 * that emit a picture element's lookup, margins and scaled focused rectangles as style text, which
 * is then parsed back to check each property.
 */
#include "StyleDocTestSupport.h"

#include "fmx-export/PictureLines.h"

using namespace controlstyles;

TEST(PictureLines, LookUpsAndNames)
{
    Doc doc;
    TSeStyleObject* first = doc.Style.Top("A");
    TestStyle::Add(first, "X");
    TestStyle::Add(doc.Style.Top("B"), "Y");
    TStringList lines;
    ExportContext c(doc.Source(), lines, false);
    // The first path that names an object decides, whatever follows.
    EXPECT_EQ(GetFirstStyleObject(c, {"A\\Missing", "B\\Y", "A\\X"})->Name(), "Y");
    // A path is owner\\child; nullptr comes back when no path in the list names an existing
    // object.
    EXPECT_EQ(GetFirstStyleObject(c, {"A\\X", "B\\Y"})->Name(), "X");
    EXPECT_EQ(GetFirstStyleObject(c, {"C", "A\\Z"}), nullptr);
    // Find accepts a null owner and returns nullptr.
    EXPECT_EQ(ExportDriver::Find(nullptr, "X"), nullptr);
    // StyleNameOr lower-cases the given name; with an empty name it uses the object's own name, A,
    // lower-cased.
    EXPECT_EQ(StyleNameOr(QString(), *first), "a");
    EXPECT_EQ(StyleNameOr(QStringLiteral("MyStyle"), *first), "mystyle");
}

TEST(PictureLines, PictureAndScaledFocusedLines)
{
    Doc doc;
    TSeStyleObject* owner = doc.Style.Top("Edit");
    auto* picture = doc.Picture<TSeButtonObject>(owner, "bitmap", TRect(0, 0, 20, 10));
    picture->SetMarginLeft(3);
    TestStyle::Link(picture->BitmapFocused(), TRect(20, 0, 40, 10), doc.Image);
    auto* scaled = doc.Picture<TSeButtonObject>(owner, "bitmap15x", TRect(0, 10, 30, 25));
    TestStyle::Link(scaled->BitmapFocused(), TRect(30, 10, 60, 25), doc.Image);
    TSeBitmapObject* plain = doc.Picture<TSeBitmapObject>(owner, "bitmap30x", TRect(0, 30, 60, 60));
    EXPECT_TRUE(HasFocusedPicture(*picture));
    EXPECT_FALSE(HasFocusedPicture(*plain)); // not a button element: no focused link, and skipped below

    TStringList lines;
    ExportContext c(doc.Source(), lines, false);
    // SetLookupName is called first so the context carries the image's lookup name, which reads
    // back as "Simg.png".
    SetLookupName(c, *picture->Bitmap());
    StyleTextWriter w(lines, 2);
    WritePictureLines(w, c, *picture);
    // Only the bitmap15x sibling gives scaled lines; bitmap30x is a plain bitmap object, so
    // SourceRect30x stays unset.
    WriteScaledFocusedLines(w, *picture);
    const auto object = ParseInside(QStringLiteral("TActiveStyleObject"), lines.Items());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetString("SourceLookup"), "Simg.png");
    EXPECT_EQ(object->GetBounds("BitmapMargins"), BoxF(3, 0, 0, 0));
    EXPECT_EQ(object->GetBounds("SourceRect15x"), BoxF(0, 10, 30, 25));
    EXPECT_EQ(object->GetBounds("ActiveRect15x"), BoxF(30, 10, 60, 25));
    EXPECT_FALSE(object->IsSet("SourceRect30x"));
}
