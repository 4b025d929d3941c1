// Fixtures of the standard-style tests: a document whose elements point into one image, and
// look-ups of exported styles and their parts by name.
#pragma once

#include "ExportTestSupport.h"

#include <initializer_list>

namespace standard2 {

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
        return TestStyle::Picture<T>(owner, name, Image, rect, params);
    }

    TSeButtonObject* Button(TSeStyleObject* owner, const QString& name, const TRect& rect, bool focused = true)
    {
        return TestStyle::ButtonPicture(owner, name, Image, rect, focused);
    }

    template <class T = TSeActiveBitmap> T* Active(TSeStyleObject* owner, const QString& name, const TRect& rect)
    {
        return TestStyle::ActivePicture<T>(owner, name, Image, rect);
    }

    void Font(TSeStyleFont index, int size, TColor color = clBlack, TFontStyles style = 0)
    {
        SetFont(Style.Source, index, color, size, style);
    }
};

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

inline QString RectText(const TBoundsF& b)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(b.Left).arg(b.Top).arg(b.Right).arg(b.Bottom);
}

inline QString Rect(const TFmxObject& o, const char* property)
{
    return RectText(o.GetBounds(QLatin1String(property)));
}

} // namespace standard2
