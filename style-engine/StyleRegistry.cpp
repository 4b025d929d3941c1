/*
 * A function-local static vector holds the registered classes in registration order, and lookups
 * scan it from the front. InitCount pairs nested start-up and shut-down calls, so only the
 * outermost pair fills and empties the list.
 */
#include "style-engine/StyleRegistry.h"

#include "style-engine/StyleAPI.h"
#include "style-engine/StyleObjects.h"

#include <vector>

namespace {

std::vector<const TClassInfo*>& Registry()
{
    // Built on first use, so a class registered during static initialisation still finds the
    // vector constructed.
    static std::vector<const TClassInfo*> classes;
    return classes;
}

int InitCount = 0;

} // namespace

void RegisterStyleObjectClass(const TClassInfo* styleClass)
{
    if (!styleClass || !styleClass->InheritsFrom(TSeStyleObject::StaticClassInfo()))
        return;
    Registry().push_back(styleClass);
}

const TClassInfo* FindStyleObjectClass(const QString& className)
{
    for (const TClassInfo* c : Registry())
        if (c->ClassName() == className)
            return c;
    return nullptr;
}

void InitStyleEngine()
{
    // Post-increment means the first call sees 0 and registers; later calls only count, so two
    // calls leave InitCount at 2.
    if (InitCount++ > 0)
        return;
    // The fixed order of the engine's classes.
    RegisterStyleObjectClass(TSeStyleObject::StaticClassInfo());
    RegisterStyleObjectClass(TSeActiveObject::StaticClassInfo());
    RegisterStyleObjectClass(TSeBitmapObject::StaticClassInfo());
    RegisterStyleObjectClass(TSeActiveBitmap::StaticClassInfo());
    RegisterStyleObjectClass(TSeSystemButton::StaticClassInfo());
    RegisterStyleObjectClass(TSeButtonObject::StaticClassInfo());
    RegisterStyleObjectClass(TSeTextObject::StaticClassInfo());
    RegisterStyleObjectClass(TSeLinkStyleObject::StaticClassInfo());
    // TSeActiveStyleObject and TSeColorButtonObject are never registered.
}

void FinalizeStyleEngine()
{
    // A Finalize with no matching Init does nothing and keeps the count at zero; with InitCount 2,
    // the first call only drops it to 1 and the second clears.
    if (InitCount == 0 || --InitCount > 0)
        return;
    Registry().clear();
}
