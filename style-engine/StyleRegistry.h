// The registry of style object classes: files and copies create objects by class name,
// so only registered classes can be read or copied.
#pragma once

#include "rtl/TypInfo.h"

#include <QString>

class TSeStyleObject;

// Appends a style object class (a class that does not derive from TSeStyleObject is
// ignored). A class registered twice is listed twice; the first entry answers lookups.
void RegisterStyleObjectClass(const TClassInfo* styleClass);
// The first registered class whose name equals ClassName exactly; nil when none.
const TClassInfo* FindStyleObjectClass(const QString& className);

// Engine start-up: registers the style object classes in their fixed order. Only the first
// of nested calls acts; FinalizeStyleEngine undoes the last one and empties the registry.
void InitStyleEngine();
void FinalizeStyleEngine();
