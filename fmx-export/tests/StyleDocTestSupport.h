// Documents of the style tests: one image that every element's pictures are cut from, and
// look-ups in what was exported from them.
#pragma once

#include "ExportTestSupport.h"

#include <initializer_list>
#include <vector>

// A document named "S" for the platform target with one image of 64 pixels by Height.
struct ImageDoc {
    TestStyle Style;
    TseBitmap* Image;

    ImageDoc(const QString& target, const QString& imageName, int height)
    {
        Style.Source.SetName(QStringLiteral("S"));
        Style.Source.SetPlatformTarget(target);
        Image = Style.Image(imageName, 64, height);
    }

    TSeStyleSource& Source() { return Style.Source; }
    TSeStyleObject* Top(const QString& name, const QString& params = QString()) { return Style.Top(name, params); }

    // An element of class T (a bitmap element) whose image link shows Rect of the image.
    template <class T = TSeBitmapObject>
    T* Picture(TSeStyleObject* owner, const QString& name, const TRect& rect, const QString& params = QString())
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

namespace controlstyles {

// Control styles: "img.png" of 64 by 64, Windows unless told otherwise.
struct Doc : ImageDoc {
    explicit Doc(const QString& platformTarget = QStringLiteral("[MSWINDOWS]"))
        : ImageDoc(platformTarget, QStringLiteral("img.png"), 64)
    {
    }
};

// The children of that class, in order.
inline std::vector<const TFmxObject*> ChildrenOf(const TFmxObject& o, const QString& className)
{
    std::vector<const TFmxObject*> out;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i).ClassName() == className)
            out.push_back(&o.Child(i));
    return out;
}

inline TBoundsF BoxF(double l, double t, double r, double b)
{
    return TBoundsF {l, t, r, b};
}

} // namespace controlstyles

namespace standard2 {

// Standard styles: an image of 64 by 384, for every platform unless told otherwise.
struct Doc : ImageDoc {
    explicit Doc(const QString& target = QString(), const QString& imageName = QStringLiteral("i.png"))
        : ImageDoc(target, imageName, 384)
    {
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
