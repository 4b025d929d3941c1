// Building blocks of the tests of the standard styles: top-level objects of a kind, and
// look-ups in the parsed tree that fail the test instead of crashing.
#pragma once

#include "ExportTestSupport.h"

namespace StandardStyleTest {

inline TSeStyleObject* Kind(TestStyle& style, const QString& name, TSeKind kind)
{
    TSeStyleObject* o = style.Top(name);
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

} // namespace StandardStyleTest
