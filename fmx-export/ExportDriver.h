// What the standard-style steps share with the driver: the state of one call of the driver
// and the small look-ups every step uses. A step is `void Write...(Driver&)`, listed in the
// driver's table of standard steps (StyleToFireMonkey.cpp) in the order the styles are written.
#pragma once

#include "fmx-export/ExportContext.h"
#include "fmx-export/StyleGenerators.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <QString>
#include <initializer_list>

namespace ExportDriver {

template <class T> T* As(TSeStyleObject* element)
{
    return DynamicCast<T>(element);
}

// The element named Name within Owner (Owner itself when that is its name), depth first; nil
// for a nil Owner.
inline TSeStyleObject* Find(const TSeStyleObject* owner, const char* name)
{
    // The engine's search only reads the tree, but is not const.
    return owner ? const_cast<TSeStyleObject*>(owner)->FindObjectByName(QLatin1String(name)) : nullptr;
}

// The element's descendant "bitmap" when it has one, else the element itself.
inline TSeStyleObject* ElementOrBitmap(TSeStyleObject* element)
{
    TSeStyleObject* bitmap = Find(element, "bitmap");
    return bitmap ? bitmap : element;
}

// The first of the elements that is a button element; one of another class counts as missing.
inline TSeButtonObject* FirstButton(std::initializer_list<TSeStyleObject*> elements)
{
    for (TSeStyleObject* e : elements)
        if (auto* button = As<TSeButtonObject>(e))
            return button;
    return nullptr;
}

// Tag is upper case; Params are compared upper-cased.
inline bool HasTag(const QString& params, const char* tag)
{
    return SysUtils::UpperCase(params).contains(QLatin1String(tag));
}

inline bool IsGlyphOrSpeedButton(const TSeStyleObject* element)
{
    return element && (element->Kind() == TSeKind::skFMXGlyphButton || element->Kind() == TSeKind::skFMXSpeedButton);
}

} // namespace ExportDriver

// The state of one call of the driver.
struct Driver {
    ExportContext& C;
    const StyleGenerators& G;
    QString& Element; // what is being written, for the report of an error

    TSeStyleObject* Get(const char* path) const { return C.StyleSource.GetObjectByName(QLatin1String(path)); }
    bool Mobile() const { return IsIOSPlatform(C) || IsAndroidPlatform(C); }
};
