// Building blocks of the control-style tests: a document with one image, pictures cut from it,
// and the children of a class.
#pragma once

#include "ExportTestSupport.h"

#include <vector>

inline void PrintTo(const TBoundsF& b, std::ostream* os)
{
    *os << '(' << b.Left << ',' << b.Top << ',' << b.Right << ',' << b.Bottom << ')';
}

inline void PrintTo(const TPointF& p, std::ostream* os)
{
    *os << '(' << p.X << ',' << p.Y << ')';
}

namespace controlstyles {

// A document with one image "img.png" of 64 by 64 and the platform target.
struct Doc {
    TestStyle Style;
    TseBitmap* Image;

    explicit Doc(const QString& platformTarget = QStringLiteral("[MSWINDOWS]"))
    {
        Style.Source.SetName("S");
        Style.Source.SetPlatformTarget(platformTarget);
        Image = Style.Image("img.png");
    }
    TSeStyleSource& Source() { return Style.Source; }

    // An element of class T (a bitmap element) whose image link shows Rect of the image.
    template <class T = TSeBitmapObject> T* Picture(TSeStyleObject* owner, const QString& name, const TRect& rect)
    {
        return TestStyle::Picture<T>(owner, name, Image, rect);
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
