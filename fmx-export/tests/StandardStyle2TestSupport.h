// Fixtures of the standard-style tests: a document whose elements point into one image, a full
// export of it read back strictly, and look-ups of styles and their parts by name.
#pragma once

#include "ExportTestSupport.h"

#include "fmx-export/StyleGenerators.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "graphics/Font.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace standard2 {

// The platform targets every standard style is exported for.
inline const char* const Targets[] = {"",      "[MSWINDOWS][MODERN]", "[MACOS]",        "[IOS]",
                                      "[IOS][IOS7]", "[ANDROID][ANDROIDL]", "[METROPOLISUI]",
                                      "[DEFINEFONTS][DEFINEFONTSTYLES]"};

struct Doc {
    TestStyle Style;
    TseBitmap* Image;

    explicit Doc(const QString& target = QString(), const QString& imageName = QStringLiteral("i.png"))
    {
        Style.Source.SetName(QStringLiteral("S"));
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image(imageName, 64, 384);
    }

    TSeStyleSource& Source() { return Style.Source; }
    TSeStyleObject* Top(const QString& name, const QString& params = QString()) { return Style.Top(name, params); }

    template <class T = TSeBitmapObject>
    T* Bitmap(TSeStyleObject* owner, const QString& name, const TRect& rect, const QString& params = QString())
    {
        T* element = TestStyle::Add<T>(owner, name, params);
        TestStyle::Link(element->Bitmap(), rect, Image);
        return element;
    }

    // A button element whose hot, focused and pressed images lie right of its normal one.
    TSeButtonObject* Button(TSeStyleObject* owner, const QString& name, const TRect& rect, bool focused = true)
    {
        auto* b = Bitmap<TSeButtonObject>(owner, name, rect);
        const int w = rect.Right - rect.Left;
        TestStyle::Link(b->BitmapHot(), Shift(rect, w), Image);
        if (focused)
            TestStyle::Link(b->BitmapFocused(), Shift(rect, 2 * w), Image);
        TestStyle::Link(b->BitmapPressed(), Shift(rect, 3 * w), Image);
        return b;
    }

    // An active bitmap whose active image lies right of its normal one.
    template <class T = TSeActiveBitmap>
    T* Active(TSeStyleObject* owner, const QString& name, const TRect& rect)
    {
        T* a = Bitmap<T>(owner, name, rect);
        TestStyle::Link(a->ActiveBitmap(), Shift(rect, rect.Right - rect.Left), Image);
        return a;
    }

    static TRect Shift(const TRect& r, int dx) { return TRect(r.Left + dx, r.Top, r.Right + dx, r.Bottom); }

    void Font(TSeStyleFont index, int size, TColor color = clBlack, TFontStyles style = 0)
    {
        TFont* f = Style.Source.Fonts()->GetFont(index);
        f->SetSize(size);
        f->SetColor(color);
        f->SetStyle(style);
        f->SetName(QStringLiteral("Tahoma"));
    }
};

// The full export read back strictly; nullptr (with a failure) when it does not parse.
inline std::unique_ptr<TFmxObject> ExportFull(TSeStyleSource& source,
                                              const StyleGenerators& generators = DefaultStyleGenerators())
{
    TStringList lines;
    const FireMonkeyExportResult result = ConvertStyleToFireMonkey(source, lines, false, generators);
    EXPECT_TRUE(result.Completed) << result.Element.toStdString() << ": " << result.Message.toStdString();
    try {
        return ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict);
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    return nullptr;
}

// The style of that name in the exported container.
inline const TFmxObject* Style(const std::unique_ptr<TFmxObject>& root, const char* name)
{
    return root ? root->FindStyleResource(QLatin1String(name)) : nullptr;
}

// The part reached through the names, each a child of the one before it (by StyleName).
inline const TFmxObject* Part(const TFmxObject* o, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!o)
            return nullptr;
        o = o->FindStyleResource(QLatin1String(name));
    }
    return o;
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

inline QString RectText(const TBoundsF& b)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(b.Left).arg(b.Top).arg(b.Right).arg(b.Bottom);
}

inline QString Rect(const TFmxObject& o, const char* property)
{
    return RectText(o.GetBounds(QLatin1String(property)));
}

} // namespace standard2
