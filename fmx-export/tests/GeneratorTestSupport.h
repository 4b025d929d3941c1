// Building blocks of the generator tests: button and text elements with fonts per state, and margins.
#pragma once

#include "ExportTestSupport.h"

namespace generator_test {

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
