/*
 * Checks a typed Width or Height against the picture limits for each style object the inspector
 * edits before the integer editor sets the value. The first object whose new size is not allowed
 * stops the edit with the limits message. The registration ties this editor to both properties of
 * every style object.
 */
#include "designer/ObjectSizeEditor.h"

#include "designer/PictureLimits.h"
#include "inspector/DesignIntf.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleAPI.h"

DEFINE_PROPERTY_EDITOR_CLASS(TObjectSizeProperty, TIntegerProperty::ClassRef())

void TObjectSizeProperty::SetValue(const QString& Value)
{
    if (const auto parsed = SysUtils::TryStrToInt64(Value)) {
        const bool width = GetName().compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0;
        for (int i = 0; i < PropCount(); ++i) {
            const auto* o = DynamicCast<TSeStyleObject>(GetComponent(i));
            if (!o)
                continue;
            // The typed number replaces only the edited side: Width 500 typed on a 40 by 20 object
            // is checked as 500 by 20.
            const qint64 w = width ? *parsed : o->Width(), h = width ? o->Height() : *parsed;
            if (!PictureSizeAllowed(o->Width(), o->Height(), w, h))
                throw EDesignPropertyError(
                    PictureTooLargeMessage(QStringLiteral("The picture of %1").arg(o->Name()), w, h));
        }
    }
    // Text that is no number, or beyond the type, is the integer editor's to refuse.
    TIntegerProperty::SetValue(Value);
}

void RegisterObjectSizeEditor()
{
    for (const char* name : {"Width", "Height"})
        EnlistPropertyEditor(TypeInfoInteger(), TSeStyleObject::StaticClassInfo(), QString::fromUtf8(name),
                             TObjectSizeProperty::ClassRef());
}
