// Building blocks of the tests of the standard styles: elements with images, a full export
// read back strictly, and look-ups in the parsed tree that fail the test instead of crashing.
#pragma once

#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/StyleGenerators.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "graphics/Font.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

namespace StandardStyleTest {

constexpr TAlphaColor Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Yellow = 0xFFFFFF00u;
constexpr TAlphaColor Navy = 0xFF000080u, Maroon = 0xFF800000u, Green = 0xFF008000u, Teal = 0xFF008080u;

// The platform targets every standard style is checked on.
inline const char* const PlatformTargets[] = {
    "", "[MSWINDOWS][MODERN]", "[MACOS]", "[IOS]", "[IOS][IOS7]", "[ANDROID][ANDROIDL]", "[METROPOLISUI]",
    "[DEFINEFONTS][DEFINEFONTSTYLES]",
};

// A bitmap element (class T) of Owner showing Rect of Image.
template <class T = TSeBitmapObject>
T* Picture(TSeStyleObject* owner, const QString& name, TseBitmap* image, const TRect& rect)
{
    T* e = TestStyle::Add<T>(owner, name);
    TestStyle::Link(e->Bitmap(), rect, image);
    return e;
}

// A button element whose normal, hot, focused and pressed images lie side by side, each
// Width by Height, starting at (X, Y).
inline TSeButtonObject* ButtonPicture(TSeStyleObject* owner, const QString& name, TseBitmap* image, int x = 0,
                                      int y = 0, int width = 20, int height = 10)
{
    auto* e = Picture<TSeButtonObject>(owner, name, image, TRect(x, y, x + width, y + height));
    TestStyle::Link(e->BitmapHot(), TRect(x + width, y, x + 2 * width, y + height), image);
    TestStyle::Link(e->BitmapFocused(), TRect(x + 2 * width, y, x + 3 * width, y + height), image);
    TestStyle::Link(e->BitmapPressed(), TRect(x + 3 * width, y, x + 4 * width, y + height), image);
    return e;
}

// An active bitmap whose active image lies right of its normal image.
inline TSeActiveBitmap* ActivePicture(TSeStyleObject* owner, const QString& name, TseBitmap* image, int y = 0)
{
    auto* e = Picture<TSeActiveBitmap>(owner, name, image, TRect(0, y, 20, y + 10));
    TestStyle::Link(e->ActiveBitmap(), TRect(20, y, 40, y + 10), image);
    return e;
}

inline TSeStyleObject* Kind(TestStyle& style, const QString& name, TSeKind kind)
{
    TSeStyleObject* o = style.Top(name);
    o->SetKind(kind);
    return o;
}

inline void SetFontColor(TSeStyleSource& s, TSeStyleFont index, TColor color, int size = 9)
{
    TFont* f = s.Fonts()->GetFont(index);
    f->SetColor(color);
    f->SetSize(size);
    f->SetName("Tahoma");
}

// The lines of a full export with the given generators; the export must complete.
inline TStringList ExportLines(TSeStyleSource& source, const StyleGenerators& generators = DefaultStyleGenerators())
{
    TStringList lines;
    const FireMonkeyExportResult result = ConvertStyleToFireMonkey(source, lines, false, generators);
    EXPECT_TRUE(result.Completed) << result.Element.toStdString() << ": " << result.Message.toStdString();
    return lines;
}

// A full export read back in strict mode; an empty container (and a failure) when it does not parse.
inline std::unique_ptr<TFmxObject> ExportFull(TSeStyleSource& source,
                                              const StyleGenerators& generators = DefaultStyleGenerators())
{
    const TStringList lines = ExportLines(source, generators);
    try {
        if (auto root = ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict))
            return root;
        ADD_FAILURE() << "no style container";
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    return std::make_unique<TFmxObject>(QStringLiteral("TStyleContainer"));
}

// The child of O whose StyleName is Name; an empty layout (and a failure) when there is none.
inline const TFmxObject& Part(const TFmxObject& o, const QString& name)
{
    if (const TFmxObject* part = o.FindStyleResource(name))
        return *part;
    ADD_FAILURE() << "no " << name.toStdString() << " in " << o.StyleName().toStdString();
    static const TFmxObject missing(QStringLiteral("TLayout"));
    return missing;
}

// The Index-th child of O of the class (not a derived one); an empty layout (and a failure) when there is none.
inline const TFmxObject& ChildOfClass(const TFmxObject& o, const QString& className, int index = 0)
{
    for (int i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i).ClassName() == className && index-- == 0)
            return o.Child(i);
    ADD_FAILURE() << "no " << className.toStdString() << " in " << o.StyleName().toStdString();
    static const TFmxObject missing(QStringLiteral("TLayout"));
    return missing;
}

// "Class:stylename" of each child.
inline QStringList Outline(const TFmxObject& o)
{
    QStringList out;
    for (int i = 0; i < o.ChildCount(); ++i) {
        const QString name = o.Child(i).StyleName();
        out << o.Child(i).ClassName() + (name.isEmpty() ? QString() : QLatin1Char(':') + name);
    }
    return out;
}

inline bool Has(const TFmxObject& root, const char* styleName)
{
    return root.FindStyleResource(QLatin1String(styleName)) != nullptr;
}

inline TBoundsF Bounds(const TRect& r)
{
    return {double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)};
}

} // namespace StandardStyleTest
