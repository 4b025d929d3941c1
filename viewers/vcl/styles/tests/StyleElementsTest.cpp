// The element map against every built-in VCL style: each part resolves to an object of the
// class the painter needs, and paths the built-in styles' contract names agree with it.
#include "styles/ElementPainter.h"
#include "styles/StyleElements.h"

#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/RequiredElements.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// EXPECT rather than ASSERT, since gtest's ASSERT macros return from a function and so need a void
// function.
std::unique_ptr<TSeStyleSource> LoadBuiltin(const char* name)
{
    InitStyleEngine();
    InitBuiltinResources();
    TResourceStream stream(builtin::ResourcePrefix, name);
    auto style = std::make_unique<TSeStyleSource>();
    EXPECT_TRUE(style->LoadFromStream(stream));
    return style;
}

std::vector<const builtin::BuiltinStyle*> VclStyles()
{
    std::vector<const builtin::BuiltinStyle*> styles;
    for (const builtin::BuiltinStyle& s : builtin::BuiltinStyles())
        if (s.kind == builtin::tkVCL)
            styles.push_back(&s);
    return styles;
}

// Each element must appear once, and StyleElementEntry must return the table's own entry by
// address. Matching StyleElementCount means no element is missing.
TEST(StyleElements, TableCoversEveryElementOnce)
{
    std::set<int> seen;
    for (const TStyleElementEntry& e : StyleElements()) {
        EXPECT_TRUE(seen.insert(int(e.Element)).second) << e.Path;
        EXPECT_EQ(&StyleElementEntry(e.Element), &e);
    }
    EXPECT_EQ(int(seen.size()), StyleElementCount);
}

TEST(StyleElements, ResolveInEveryBuiltinVclStyle)
{
    // Pinning the count makes an added or removed built-in VCL style fail here instead of going
    // untested.
    ASSERT_EQ(VclStyles().size(), 3u);
    for (const builtin::BuiltinStyle* s : VclStyles()) {
        std::unique_ptr<TSeStyleSource> style = LoadBuiltin(s->resourceName);
        for (const TStyleElementEntry& e : StyleElements()) {
            // A missing path stops this style's checks at once, since the class check would read a
            // null object.
            TSeStyleObject* object = FindStyleElement(*style, QString::fromLatin1(e.Path));
            ASSERT_NE(object, nullptr) << s->resourceName << ": " << e.Path << " (" << e.Control << ")";
            EXPECT_TRUE(object->InheritsFrom(e.Class()))
                << s->resourceName << ": " << e.Path << " is a " << object->ClassName().toStdString();
            // Lookup by path and lookup by element must give the same object.
            EXPECT_EQ(FindStyleElement(*style, e.Element), object);
        }
    }
}

TEST(StyleElements, AgreeWithTheBuiltinContract)
{
    // A path both tables name needs the same class in both.
    for (const TStyleElementEntry& e : StyleElements())
        for (const builtin::RequiredElement& r : builtin::RequiredElements())
            if (QString::fromLatin1(r.path).compare(QString::fromLatin1(e.Path), Qt::CaseInsensitive) == 0) {
                // Any and BitmapObject accept whatever class the element map needs; any other
                // class must match by name.
                EXPECT_TRUE(r.cls == builtin::ElementClass::Any || r.cls == builtin::ElementClass::BitmapObject ||
                            QString(builtin::ElementClassName(r.cls)) == e.Class()->ClassName())
                    << e.Path;
            }
}

TEST(StyleElements, StatesPickThePictures)
{
    struct Case {
        bool enabled, pressed, hot, focused;
        TSeState state;
    };
    // The cases give the precedence: disabled over everything, then pressed over hot, hot over
    // focused, and focused over normal.
    const Case cases[] = {
        {true, false, false, false, TSeState::ssNormal}, {false, true, true, true, TSeState::ssDisabled},
        {true, true, true, true, TSeState::ssPressed},   {true, false, true, true, TSeState::ssHot},
        {true, false, false, true, TSeState::ssFocused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementState(c.enabled, c.pressed, c.hot, c.focused), c.state);
    EXPECT_EQ(ElementFont(TStyleElement::PushButton, TSeState::ssHot), TSeStyleFont::ktfButtonTextHot);
    EXPECT_EQ(ElementFont(TStyleElement::PushButton, TSeState::ssDisabled), TSeStyleFont::ktfButtonTextDisabled);
    EXPECT_EQ(ElementFont(TStyleElement::ListItem, TSeState::ssPressed), TSeStyleFont::ktfListItemTextSelected);
}

TEST(ElementPainter, DrawsEachStateFromItsOwnPicture)
{
    std::unique_ptr<TSeStyleSource> style = LoadBuiltin("DefaultStyle");
    TStyleElementPainter elements(*style);
    const QSize size(75, 23);
    const QImage normal = elements.Render(TStyleElement::PushButton, size, TSeState::ssNormal, false);
    const QImage hot = elements.Render(TStyleElement::PushButton, size, TSeState::ssHot, false);
    const QImage pressed = elements.Render(TStyleElement::PushButton, size, TSeState::ssPressed, false);
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(normal.size(), size);
    // Each pair of states must differ, so no state falls back to another's picture.
    EXPECT_NE(normal, hot);
    EXPECT_NE(normal, pressed);
    EXPECT_NE(hot, pressed);
    // The middle of a face is opaque; the same request comes from the cache alike.
    EXPECT_EQ(qAlpha(normal.pixel(37, 11)), 255);
    EXPECT_EQ(elements.Render(TStyleElement::PushButton, size, TSeState::ssNormal, false), normal);
    // An element drawn alone leaves its children out: a list frame without its item.
    const QImage frame = elements.Render(TStyleElement::ListFrame, QSize(140, 100), TSeState::ssNormal, false);
    const QImage item = elements.Render(TStyleElement::ListItem, QSize(136, 20), TSeState::ssNormal, true);
    // The item is 4 pixels narrower than the frame, so frame (60, 12) and item (58, 10) are the
    // same spot if the item is inset by 2. A frame drawn alone must not show the item's pixel
    // there.
    EXPECT_NE(frame.pixel(60, 12), item.pixel(58, 10));
    // Nothing for an empty size; drawing reports it.
    EXPECT_TRUE(elements.Render(TStyleElement::PushButton, QSize(0, 10), TSeState::ssNormal, false).isNull());
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    // Draw returns false for an empty rect and true once something can be drawn.
    EXPECT_FALSE(elements.Draw(&painter, TStyleElement::PushButton, QRect(0, 0, 0, 0)));
    EXPECT_TRUE(elements.Draw(&painter, TStyleElement::PushButton, QRect(0, 0, 10, 10)));
}

} // namespace
