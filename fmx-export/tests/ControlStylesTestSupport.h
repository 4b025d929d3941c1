// Building blocks of the control-style tests: pictures with image links, a strict parse of
// what a generator wrote, and queries by class and style name.
#pragma once

#include "ExportTestSupport.h"

#include "fmx-export/ExportContext.h"
#include "graphics/Font.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>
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
        T* picture = TestStyle::Add<T>(owner, name);
        TestStyle::Link(picture->Bitmap(), rect, Image);
        return picture;
    }
};

// Runs Write on a fresh export of the source and parses everything written, strictly, inside
// a container; the container is returned.
template <class Write> std::unique_ptr<TFmxObject> Export(TSeStyleSource& source, Write write)
{
    TStringList lines;
    ExportContext context(source, lines, false);
    write(context);
    const QString text = QStringLiteral("object TStyleContainer\r\n") + lines.Items().join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\nend\r\n");
    return ParseStyleText(text, TStyleReadMode::Strict);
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

// The child of that style name; a failure when there is none.
inline const TFmxObject& Styled(const TFmxObject& o, const QString& styleName)
{
    const TFmxObject* child = o.FindStyleResource(styleName);
    if (!child) {
        ADD_FAILURE() << "no " << styleName.toStdString() << " in " << Outline(o).join(' ').toStdString();
        static const TFmxObject empty(QStringLiteral("TLayout"));
        return empty;
    }
    return *child;
}

// The children of that class, in order.
inline std::vector<const TFmxObject*> ChildrenOf(const TFmxObject& o, const QString& className)
{
    std::vector<const TFmxObject*> out;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i).ClassName() == className)
            out.push_back(&o.Child(i));
    return out;
}

inline void SetFont(TSeStyleSource& s, TSeStyleFont index, TColor color, int size = 9, TFontStyles style = 0)
{
    TFont* f = s.Fonts()->GetFont(index);
    f->SetColor(color);
    f->SetSize(size);
    f->SetName("Tahoma");
    f->SetStyle(style);
}

inline TBoundsF BoxF(double l, double t, double r, double b)
{
    return TBoundsF {l, t, r, b};
}

} // namespace controlstyles
