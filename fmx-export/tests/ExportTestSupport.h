// Building blocks of the export tests: a style document with top-level objects, elements and
// images; exports read back strictly (one style object, what a generator wrote, a full export);
// and look-ups in the parsed tree that fail the test instead of crashing.
#pragma once

#include "fmx-export/ExportContext.h"
#include "fmx-export/StyleGenerators.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "fmx/StyleText.h"
#include "graphics/Font.h"
#include "rtl/StringList.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const TBoundsF& b, std::ostream* os)
{
    *os << '(' << b.Left << ',' << b.Top << ',' << b.Right << ',' << b.Bottom << ')';
}

inline void PrintTo(const TPointF& p, std::ostream* os)
{
    *os << '(' << p.X << ',' << p.Y << ')';
}

class TestStyle {
public:
    TSeStyleSource Source;

    // A top-level object of class T.
    template <class T = TSeStyleObject>
    T* Top(const QString& name, const QString& params = QString())
    {
        auto* o = new T(nullptr);
        o->SetName(name);
        o->SetParams(params);
        Source.Add(o);
        return o;
    }

    // An element of class T owned by Owner.
    template <class T = TSeStyleObject>
    static T* Add(TSeStyleObject* owner, const QString& name, const QString& params = QString())
    {
        auto* o = new T(owner);
        o->SetName(name);
        o->SetParams(params);
        return o;
    }

    // An image of the document; a link pointed at it is assigned (usable when not empty).
    TseBitmap* Image(const QString& name, int width = 64, int height = 64)
    {
        auto image = std::make_unique<TseBitmap>();
        image->SetName(name);
        image->SetSize(width, height);
        TseBitmap* raw = image.get();
        Source.Bitmaps()->Add(std::move(image));
        return raw;
    }

    // An element of class T (a bitmap element) of Owner whose image link shows Rect of Image.
    template <class T = TSeBitmapObject>
    static T* Picture(TSeStyleObject* owner, const QString& name, TseBitmap* image, const TRect& rect,
                      const QString& params = QString())
    {
        T* e = Add<T>(owner, name, params);
        Link(e->Bitmap(), rect, image);
        return e;
    }

    // A button element whose hot, focused (when Focused) and pressed images lie right of its
    // normal one at Rect, in that order.
    static TSeButtonObject* ButtonPicture(TSeStyleObject* owner, const QString& name, TseBitmap* image,
                                          const TRect& rect, bool focused = true)
    {
        auto* b = Picture<TSeButtonObject>(owner, name, image, rect);
        const int w = rect.Right - rect.Left;
        Link(b->BitmapHot(), Shift(rect, w), image);
        if (focused)
            Link(b->BitmapFocused(), Shift(rect, 2 * w), image);
        Link(b->BitmapPressed(), Shift(rect, 3 * w), image);
        return b;
    }

    // An active bitmap (class T) whose active image lies right of its normal one at Rect.
    template <class T = TSeActiveBitmap>
    static T* ActivePicture(TSeStyleObject* owner, const QString& name, TseBitmap* image, const TRect& rect)
    {
        T* a = Picture<T>(owner, name, image, rect);
        Link(a->ActiveBitmap(), Shift(rect, rect.Right - rect.Left), image);
        return a;
    }

    static TRect Shift(const TRect& r, int dx) { return TRect(r.Left + dx, r.Top, r.Right + dx, r.Bottom); }

    // Points Link at Rect of Image (nil leaves it unassigned), with no masked flags.
    static void Link(TseBitmapLink* link, const TRect& rect, TseBitmap* image = nullptr)
    {
        link->SetRect(rect);
        link->SetImage(image);
        link->SetName(image ? image->Name() : QString());
        link->SetMasked(false);
        link->SetMaskedBorder(false);
        link->SetMaskedAngles(false);
    }
};

inline QStringList Items(const TStringList& lines)
{
    return lines.Items();
}

// Parses Lines as the properties and children of one object of ClassName inside a container,
// in strict mode (anything the style streaming would skip raises), and hands that object back.
inline std::unique_ptr<TFmxObject> ParseInside(const QString& className, const QStringList& lines)
{
    const QString text = QStringLiteral("object TStyleContainer\r\n  object ") + className + QStringLiteral("\r\n")
                         + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n  end\r\nend\r\n");
    auto root = ParseStyleText(text, TStyleReadMode::Strict);
    return root ? root->RemoveChild(0) : nullptr;
}

// Colours as the export writes them.
constexpr TAlphaColor Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Yellow = 0xFFFFFF00u;
constexpr TAlphaColor Navy = 0xFF000080u, Maroon = 0xFF800000u, Green = 0xFF008000u, Teal = 0xFF008080u;
constexpr TAlphaColor Purple = 0xFF800080u;

// The platform targets every standard style is checked on.
inline const char* const PlatformTargets[] = {
    "", "[MSWINDOWS][MODERN]", "[MACOS]", "[IOS]", "[IOS][IOS7]", "[ANDROID][ANDROIDL]", "[METROPOLISUI]",
    "[DEFINEFONTS][DEFINEFONTSTYLES]",
};

inline void SetFont(TSeStyleSource& s, TSeStyleFont index, TColor color, int size = 9, TFontStyles style = 0,
                    const char* name = "Tahoma")
{
    TFont* f = s.Fonts()->GetFont(index);
    f->SetColor(color);
    f->SetSize(size);
    f->SetName(name);
    f->SetStyle(style);
}

// Runs Write on a fresh export context of the source (in custom mode or not) and parses everything
// written, strictly, inside a container; the container is returned (and a failure when there is none).
template <class Write>
std::unique_ptr<TFmxObject> ExportWith(TSeStyleSource& source, bool customMode, Write write)
{
    TStringList lines;
    ExportContext context(source, lines, customMode);
    write(context);
    const QString text = QStringLiteral("object TStyleContainer\r\n") + lines.Items().join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\nend\r\n");
    auto root = ParseStyleText(text, TStyleReadMode::Strict);
    EXPECT_NE(root, nullptr);
    return root;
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

// "Class:stylename" of each child ("Class" alone when it has no style name).
inline QStringList Outline(const TFmxObject& o)
{
    QStringList out;
    for (int i = 0; i < o.ChildCount(); ++i) {
        const QString name = o.Child(i).StyleName();
        out << o.Child(i).ClassName() + (name.isEmpty() ? QString() : QLatin1Char(':') + name);
    }
    return out;
}

// The child of O whose StyleName is Name; an empty layout (and a failure) when there is none.
inline const TFmxObject& Part(const TFmxObject& o, const QString& name)
{
    if (const TFmxObject* part = o.FindStyleResource(name))
        return *part;
    ADD_FAILURE() << "no " << name.toStdString() << " in " << o.StyleName().toStdString() << ": "
                  << Outline(o).join(' ').toStdString();
    static const TFmxObject missing(QStringLiteral("TLayout"));
    return missing;
}

// The triggers of the glow effects among the children.
inline QStringList Triggers(const TFmxObject& o)
{
    QStringList out;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i).ClassName() == "TGlowEffect")
            out << o.Child(i).GetString("Trigger");
    return out;
}

// A top-level object of class T and that kind.
template <class T = TSeStyleObject>
T* Kind(TestStyle& style, const QString& name, TSeKind kind, const QString& params = QString())
{
    T* o = style.Top<T>(name, params);
    o->SetKind(kind);
    return o;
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

inline bool Has(const TFmxObject& root, const char* styleName)
{
    return root.FindStyleResource(QLatin1String(styleName)) != nullptr;
}

inline TBoundsF Bounds(const TRect& r)
{
    return {double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)};
}

// A button element with normal, hot and pressed pictures of Size cut side by side from Image,
// starting at Origin; a focused picture when Focused.
inline TSeButtonObject* ButtonElement(TSeStyleObject* owner, const QString& name, TseBitmap* image, TPoint origin = {},
                                      TPoint size = {20, 10}, bool focused = false)
{
    auto* b = TestStyle::Add<TSeButtonObject>(owner, name);
    const auto at = [&](int i) {
        return TRect(origin.X + i * size.X, origin.Y, origin.X + (i + 1) * size.X, origin.Y + size.Y);
    };
    TestStyle::Link(b->Bitmap(), at(0), image);
    TestStyle::Link(b->BitmapHot(), at(1), image);
    TestStyle::Link(b->BitmapPressed(), at(2), image);
    if (focused)
        TestStyle::Link(b->BitmapFocused(), at(3), image);
    return b;
}

// A text element whose fonts have the colours Normal, Hot, Pressed and Focused.
inline TSeTextObject* TextElement(TSeStyleObject* owner, const QString& name, TColor normal = clRed,
                                  TColor hot = clLime, TColor pressed = clBlue, TColor focused = clYellow,
                                  int size = 15)
{
    auto* text = TestStyle::Add<TSeTextObject>(owner, name);
    text->Font()->SetColor(normal);
    text->Font()->SetSize(size);
    text->Font()->SetName("Verdana");
    text->Font()->SetStyle(0);
    text->FontHot()->SetColor(hot);
    text->FontPressed()->SetColor(pressed);
    text->FontFocused()->SetColor(focused);
    return text;
}

inline void SetMargins(TSeStyleObject* o, int left, int top, int right, int bottom)
{
    o->SetMarginLeft(left);
    o->SetMarginTop(top);
    o->SetMarginRight(right);
    o->SetMarginBottom(bottom);
}
