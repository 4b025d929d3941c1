// Building blocks of the generator tests: writing styles with a generator into a container and
// parsing them back strictly, and reading the parsed tree by class and style name.
#pragma once

#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "graphics/Font.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

namespace generator_test {

constexpr TAlphaColor Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Yellow = 0xFFFFFF00u;
constexpr TAlphaColor Navy = 0xFF000080u, Maroon = 0xFF800000u, Green = 0xFF008000u, Purple = 0xFF800080u;

// Writes styles with Write into a container and parses everything written, strictly.
template <class Write> std::unique_ptr<TFmxObject> Export(TSeStyleSource& source, Write write)
{
    TStringList lines;
    ExportContext context(source, lines, true);
    write(context);
    const QString text = QStringLiteral("object TStyleContainer\r\n") + lines.Items().join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\nend\r\n");
    auto root = ParseStyleText(text, TStyleReadMode::Strict);
    EXPECT_NE(root, nullptr);
    return root;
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

// The triggers of the glow effects among the children.
inline QStringList Triggers(const TFmxObject& o)
{
    QStringList out;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i).ClassName() == "TGlowEffect")
            out << o.Child(i).GetString("Trigger");
    return out;
}

// The child named StyleName; the test fails without it (and the object itself is returned).
inline const TFmxObject& Part(const TFmxObject& style, const char* styleName)
{
    const TFmxObject* part = style.FindStyleResource(QLatin1String(styleName));
    EXPECT_NE(part, nullptr) << styleName;
    return part ? *part : style;
}

inline void SetFont(TSeStyleSource& s, TSeStyleFont index, TColor color, int size = 9, TFontStyles style = 0,
                    const char* name = "Tahoma")
{
    TFont* f = s.Fonts()->GetFont(index);
    f->SetColor(color);
    f->SetSize(size);
    f->SetName(name);
    f->SetStyle(style);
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

} // namespace generator_test
