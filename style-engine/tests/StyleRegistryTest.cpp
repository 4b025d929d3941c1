/*
 * Checks that FindStyleObjectClass matches exact, case-sensitive names, leaves two style classes
 * unregistered, and ignores registering a class that is not a style object, such as TFont.
 */
#include "graphics/Font.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleRegistry.h"

#include <gtest/gtest.h>

TEST(StyleRegistry, LookupByExactClassName)
{
    InitStyleEngine();
    EXPECT_EQ(FindStyleObjectClass("TSeStyleObject"), TSeStyleObject::StaticClassInfo());
    EXPECT_EQ(FindStyleObjectClass("tsestyleobject"), nullptr);
    EXPECT_EQ(FindStyleObjectClass("TSeColorButtonObject"), nullptr);
    EXPECT_EQ(FindStyleObjectClass("TSeActiveStyleObject"), nullptr);
    // Only style object classes are taken.
    RegisterStyleObjectClass(TFont::StaticClassInfo());
    EXPECT_EQ(FindStyleObjectClass("TFont"), nullptr);
}
