// Building blocks of the export tests: a style document with top-level objects, elements and
// images, and a strict parse of written lines inside one style object.
#pragma once

#include "fmx/StyleText.h"
#include "rtl/StringList.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class TestStyle {
public:
    TSeStyleSource Source;

    // A top-level object of class T.
    template <class T = TSeStyleObject>
    T* Top(const QString& name, const QString& params = QString())
    {
        auto* o = new T(nullptr);
        o->SetName(name);
        o->SetParams(params);
        Source.Add(o);
        return o;
    }

    // An element of class T owned by Owner.
    template <class T = TSeStyleObject>
    static T* Add(TSeStyleObject* owner, const QString& name, const QString& params = QString())
    {
        auto* o = new T(owner);
        o->SetName(name);
        o->SetParams(params);
        return o;
    }

    // An image of the document; a link pointed at it is assigned (usable when not empty).
    TseBitmap* Image(const QString& name, int width = 64, int height = 64)
    {
        auto image = std::make_unique<TseBitmap>();
        image->SetName(name);
        image->SetSize(width, height);
        TseBitmap* raw = image.get();
        Source.Bitmaps()->Add(std::move(image));
        return raw;
    }

    // Points Link at Rect of Image (nil leaves it unassigned), with no masked flags.
    static void Link(TseBitmapLink* link, const TRect& rect, TseBitmap* image = nullptr)
    {
        link->SetRect(rect);
        link->SetImage(image);
        link->SetName(image ? image->Name() : QString());
        link->SetMasked(false);
        link->SetMaskedBorder(false);
        link->SetMaskedAngles(false);
    }
};

inline QStringList Items(const TStringList& lines)
{
    return lines.Items();
}

// Parses Lines as the properties and children of one object of ClassName inside a container,
// in strict mode (anything the style streaming would skip raises), and hands that object back.
inline std::unique_ptr<TFmxObject> ParseInside(const QString& className, const QStringList& lines)
{
    const QString text = QStringLiteral("object TStyleContainer\r\n  object ") + className + QStringLiteral("\r\n")
                         + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n  end\r\nend\r\n");
    auto root = ParseStyleText(text, TStyleReadMode::Strict);
    return root ? root->RemoveChild(0) : nullptr;
}
