// Shared by the document and file tests: byte builders for expected file data, a rich document
// with every property set away from its default, and a comparison of two documents property by
// property through the type information.
#pragma once

#include "rtl/Classes.h"
#include "rtl/ZLib.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>

namespace fixtures {

// Little-endian bytes in the notation of the file layout.
struct Bytes {
    // Holds the bytes in the order they were appended. Each builder returns *this so calls chain,
    // as in Bytes().U8(1).I32(2).B.
    QByteArray B;

    Bytes& U8(uint8_t v)
    {
        B.append(char(v));
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        // Lowest byte first: I32(0x01020304) appends 04 03 02 01. Going through uint32_t makes -1
        // four FF bytes.
        for (int i = 0; i < 4; ++i)
            U8(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& I64(int64_t v)
    {
        for (int i = 0; i < 8; ++i)
            U8(uint8_t(uint64_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& Raw(const QByteArray& bytes)
    {
        B.append(bytes);
        return *this;
    }
    // A stream string: Int32 count of UTF-16 units, then the units.
    Bytes& Str(const QString& s)
    {
        // size() counts UTF-16 units, so a surrogate pair counts 2 and writes 4 bytes. Each unit
        // is written low byte first.
        I32(int32_t(s.size()));
        for (QChar c : s) {
            U8(uint8_t(c.unicode()));
            U8(uint8_t(c.unicode() >> 8));
        }
        return *this;
    }
    // Component stream pieces: a short string, a property name, typed values.
    Bytes& Short(const QByteArray& s)
    {
        // The length prefix is one byte, and the uint8_t cast keeps only the low 8 bits of longer
        // lengths.
        U8(uint8_t(s.size()));
        return Raw(s);
    }
    Bytes& Prop(const char* name) { return Short(name); }
    // Each typed value starts with a one-byte tag, written by its own builder, followed by its
    // payload.
    Bytes& Ident(const char* ident) { return U8(7).Short(ident); }
    Bytes& Int8(int8_t v) { return U8(2).U8(uint8_t(v)); }
    Bytes& Int16(int16_t v) { return U8(3).U8(uint8_t(v)).U8(uint8_t(uint16_t(v) >> 8)); }
    Bytes& Int32(int32_t v) { return U8(4).I32(v); }
    Bytes& False() { return U8(8); }
    Bytes& True() { return U8(9); }
    Bytes& String(const QByteArray& s) { return U8(6).Short(s); }
    Bytes& Set(std::initializer_list<const char*> members)
    {
        // After the tag come the member names as short strings, then a zero byte that ends the
        // list. An empty set is the two bytes 11 0.
        U8(11);
        for (const char* m : members)
            Short(m);
        return U8(0);
    }
    Bytes& Binary(const QByteArray& data)
    {
        // Binary payloads carry an Int32 byte count before the raw bytes.
        U8(10).I32(int32_t(data.size()));
        return Raw(data);
    }
};

inline QByteArray Deflate(const QByteArray& body)
{
    // Finish is called and z leaves its block before out.Data() is read, so the compressed stream
    // has all its data by then.
    TMemoryStream out;
    {
        TZCompressionStream z(out);
        z.WriteBytes(body);
        z.Finish();
    }
    return out.Data();
}

inline QByteArray Inflate(const QByteArray& compressed)
{
    TMemoryStream in(compressed);
    TZDecompressionStream z(in);
    QByteArray out;
    char buffer[65536];
    // Reads in 64 KiB chunks until Read returns zero or a negative value.
    for (int64_t n; (n = z.Read(buffer, sizeof buffer)) > 0;)
        out.append(buffer, qsizetype(n));
    return out;
}

inline QByteArray SaveBytes(TSeStyleSource& doc)
{
    // The whole saved stream as one array, for comparison with a Bytes expectation.
    TMemoryStream s;
    doc.SaveToStream(s);
    return s.Data();
}

// --- setting every published property away from its default

// A value for ordinal property number Salt of a type, different from Fresh.
inline int64_t OtherOrdinal(PTypeInfo t, int64_t fresh, int salt)
{
    switch (t->Kind) {
    case TTypeKind::tkEnumeration: {
        // Steps forward 1 + salt % (count - 1) places, wrapping at count, so the step is never a
        // multiple of count. Example: min 0, count 4, fresh 2, salt 5 gives 5 % 3 = 2, then (2 + 1
        // + 2) % 4 = 1.
        const int64_t count = t->MaxValue - t->MinValue + 1;
        return t->MinValue + (fresh - t->MinValue + 1 + salt % (count - 1)) % count;
    }
    case TTypeKind::tkSet:
        // Flips one of the four lowest bits, chosen by salt, then masks to the bits the element
        // type can hold. Example: fresh 0b0101, salt 6 flips bit 2 and gives 0b0001.
        return (fresh ^ (int64_t(1) << (salt % 4))) & ((int64_t(1) << (t->CompType->MaxValue + 1)) - 1);
    default:
        if (t->MaxValue > t->MinValue && t->MaxValue - t->MinValue < 1000) // small ranges (charsets)
            return t->MinValue + (fresh - t->MinValue + 7 + salt) % (t->MaxValue - t->MinValue + 1);
        return fresh + 3 + salt * 37; // stays positive: CornerRadius ignores negatives
    }
}

// Sets every published property of Instance that has a writer to a value other than Fresh's.
inline void SetAwayFromDefaults(TPersistent& instance, const TPersistent& fresh, int& salt)
{
    // salt grows once per property, including skipped and recursed ones. Because one counter runs
    // through the whole tree, every property gets its own salt and the values depend on property
    // order.
    for (PPropInfo p : instance.ClassType()->Properties()) {
        ++salt;
        // BuildRichDocument and NewObject set Name themselves, and character sets are left at
        // their defaults.
        if (p->Name == "Name" || p->Name == "Tag" || p->Name == "Charset")
            continue;
        switch (p->PropType->Kind) {
        case TTypeKind::tkClass: {
            // Recurses into sub-objects only when both objects hold a TPersistent. The recursion
            // does not check for a setter.
            auto* sub = DynamicCast<TPersistent>(GetObjectProp(&instance, p));
            auto* freshSub = DynamicCast<TPersistent>(GetObjectProp(&fresh, p));
            if (sub && freshSub)
                SetAwayFromDefaults(*sub, *freshSub, salt);
            break;
        }
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
        case TTypeKind::tkWString:
        case TTypeKind::tkUString:
            if (p->HasSetter())
                SetStrProp(&instance, p, GetStrProp(&fresh, p) + QString("V%1").arg(salt));
            break;
        default:
            // Non-ordinal kinds other than strings, such as floats, are left untouched.
            if (p->PropType->IsOrdinal() && p->HasSetter())
                SetOrdProp(&instance, p, OtherOrdinal(p->PropType, GetOrdProp(&fresh, p), salt));
            break;
        }
    }
}

// Every property of Actual that has a writer differs from a fresh object of its class.
inline void ExpectAwayFromDefaults(const TPersistent& actual, const TPersistent& fresh, const QString& path = {})
{
    for (PPropInfo p : actual.ClassType()->Properties()) {
        // Uses the same skip list, plus read-only properties. path builds dotted names such as
        // "Font.Color" for the failure messages.
        if (p->Name == "Name" || p->Name == "Tag" || p->Name == "Charset" || !p->HasSetter())
            continue;
        if (p->PropType->Kind == TTypeKind::tkClass) {
            auto* a = DynamicCast<TPersistent>(GetObjectProp(&actual, p));
            auto* f = DynamicCast<TPersistent>(GetObjectProp(&fresh, p));
            if (a && f)
                ExpectAwayFromDefaults(*a, *f, path + p->Name + ".");
        } else if (p->PropType->IsString()) {
            EXPECT_NE(GetStrProp(&actual, p), GetStrProp(&fresh, p)) << qPrintable(path + p->Name);
        } else if (p->PropType->IsOrdinal()) {
            EXPECT_NE(GetOrdProp(&actual, p), GetOrdProp(&fresh, p)) << qPrintable(path + p->Name);
        }
    }
}

// --- comparison

inline void ExpectSameProperties(const TPersistent& a, const TPersistent& b, const QString& path)
{
    // An ASSERT inside a void helper leaves only this function. The caller goes on with its other
    // checks.
    ASSERT_EQ(a.ClassName(), b.ClassName()) << qPrintable(path);
    for (PPropInfo p : a.ClassType()->Properties()) {
        const QString where = path + "." + p->Name;
        switch (p->PropType->Kind) {
        case TTypeKind::tkClass: {
            auto* sa = DynamicCast<TPersistent>(GetObjectProp(&a, p));
            auto* sb = DynamicCast<TPersistent>(GetObjectProp(&b, p));
            // Both objects must be null or both set before the recursion runs. Only string and
            // ordinal leaves are compared.
            ASSERT_EQ(sa == nullptr, sb == nullptr) << qPrintable(where);
            if (sa)
                ExpectSameProperties(*sa, *sb, where);
            break;
        }
        default:
            if (p->PropType->IsString()) {
                EXPECT_EQ(GetStrProp(&a, p), GetStrProp(&b, p)) << qPrintable(where);
            } else if (p->PropType->IsOrdinal()) {
                EXPECT_EQ(GetOrdProp(&a, p), GetOrdProp(&b, p)) << qPrintable(where);
            }
            break;
        }
    }
}

inline void ExpectSameLinks(const TSeStyleObject& a, const TSeStyleObject& b, const QString& path)
{
    for (PPropInfo p : a.ClassType()->Properties()) {
        if (p->PropType->Kind != TTypeKind::tkClass)
            continue;
        // Takes only class properties that hold a TseBitmapLink. It compares what the links worked
        // out (assignment and the three mask flags), which a property-by-property comparison would
        // not show.
        auto* la = DynamicCast<TseBitmapLink>(GetObjectProp(&a, p));
        if (!la)
            continue;
        auto* lb = DynamicCast<TseBitmapLink>(GetObjectProp(&b, p));
        ASSERT_TRUE(lb);
        EXPECT_EQ(la->Assigned(), lb->Assigned()) << qPrintable(path + "." + p->Name);
        EXPECT_EQ(la->Masked(), lb->Masked()) << qPrintable(path + "." + p->Name);
        EXPECT_EQ(la->MaskedBorder(), lb->MaskedBorder()) << qPrintable(path + "." + p->Name);
        EXPECT_EQ(la->MaskedAngles(), lb->MaskedAngles()) << qPrintable(path + "." + p->Name);
    }
}

inline void ExpectSameObject(const TSeStyleObject& a, const TSeStyleObject& b, const QString& path)
{
    // Paths grow as "/Form/Caption", so failures name the object's place in the tree.
    const QString here = path + "/" + a.Name();
    EXPECT_EQ(a.Name(), b.Name()) << qPrintable(here);
    EXPECT_EQ(a.Locked(), b.Locked()) << qPrintable(here);
    ExpectSameProperties(a, b, here);
    ExpectSameLinks(a, b, here);
    // The count is asserted first so that b.GetObject(i) stays in range.
    ASSERT_EQ(a.Count(), b.Count()) << qPrintable(here);
    for (int i = 0; i < a.Count(); ++i)
        ExpectSameObject(*a.GetObject(i), *b.GetObject(i), here);
}

inline void ExpectSameFont(const TFont& a, const TFont& b, const QString& where)
{
    EXPECT_EQ(a.Name(), b.Name()) << qPrintable(where);
    EXPECT_EQ(a.Size(), b.Size()) << qPrintable(where);
    EXPECT_EQ(a.Color(), b.Color()) << qPrintable(where);
    EXPECT_EQ(a.Style(), b.Style()) << qPrintable(where);
}

// Two documents alike in every field, display name, image, object and table entry.
inline void ExpectSameDocument(const TSeStyleSource& a, const TSeStyleSource& b)
{
    ExpectSameProperties(a, b, "Style");
    EXPECT_EQ(a.RetinaDisplay(), b.RetinaDisplay());
    // Display names must match in content and order.
    EXPECT_EQ(a.DisplayNames().Items(), b.DisplayNames().Items());
    ASSERT_EQ(a.Bitmaps()->Count(), b.Bitmaps()->Count());
    for (int i = 0; i < a.Bitmaps()->Count(); ++i) {
        const TseBitmap* ia = a.Bitmaps()->GetImage(i);
        const TseBitmap* ib = b.Bitmaps()->GetImage(i);
        EXPECT_EQ(ia->Name(), ib->Name());
        ASSERT_EQ(ia->Width(), ib->Width());
        ASSERT_EQ(ia->Height(), ib->Height());
        // Once the sizes match, the pixel data is compared as ByteCount raw bytes.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ia->Bits()), qsizetype(ia->ByteCount())),
                  QByteArray(reinterpret_cast<const char*>(ib->Bits()), qsizetype(ib->ByteCount())));
    }
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i)
        ExpectSameObject(*a.GetObject(i), *b.GetObject(i), "");
    // Each table is walked by every index up to its count constant.
    for (int i = 0; i < StyleColorCount; ++i)
        EXPECT_EQ(a.Colors()->GetColor(TSeStyleColor(i)), b.Colors()->GetColor(TSeStyleColor(i))) << i;
    for (int i = 0; i < StyleSysColorCount; ++i)
        EXPECT_EQ(a.SysColors()->GetColor(StyleSysColorConst(i)), b.SysColors()->GetColor(StyleSysColorConst(i))) << i;
    for (int i = 0; i < StyleFontCount; ++i)
        ExpectSameFont(*a.Fonts()->GetFont(TSeStyleFont(i)), *b.Fonts()->GetFont(TSeStyleFont(i)),
                       QString("font %1").arg(i));
}

// --- a rich document

inline std::unique_ptr<TseBitmap> MakeImage(const QString& name, int w, int h, uint32_t seed)
{
    auto image = std::make_unique<TseBitmap>();
    image->SetName(name);
    image->SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A linear congruential step, so each seed gives the same pixels on every run. The OR
            // sets the top byte of each pixel.
            seed = seed * 1664525u + 1013904223u;
            image->SetPixel(x, y, (seed >> 8) | 0xFF000000u); // opaque
        }
    return image;
}

template <class T> T* NewObject(TComponent* owner, const QString& name, int& salt)
{
    auto* o = new T(owner);
    // The ownerless fresh object supplies the defaults and is destroyed on return.
    const T fresh(nullptr);
    SetAwayFromDefaults(*o, fresh, salt);
    // Name and Locked are set after the sweep, which skips Name. Locked alternates with the parity
    // of salt.
    o->SetName(name);
    o->SetLocked(salt % 2 == 0);
    return o;
}

// Every registered class with every property set, children three levels deep, two images that
// links use, display names and all three tables changed. Character sets stay at the default:
// reading sets them (see the charset test).
inline void BuildRichDocument(TSeStyleSource& doc)
{
    int salt = 0;
    // A default document against which every field is moved.
    const TSeStyleSource fresh;
    SetAwayFromDefaults(doc, fresh, salt);
    doc.SetName("Rich Style");
    doc.SetRetinaDisplay(true);
    doc.DisplayNames().Add("MasterStyle");
    doc.DisplayNames().Add(QString("Zweite Zeile ") + QChar(0xE9)); // 8-bit text of the system code page
    doc.Bitmaps()->Add(MakeImage("style.png", 40, 30, 1));
    doc.Bitmaps()->Add(MakeImage("style15x.png", 3, 5, 2));

    // Tree: Form holds Caption (with Close > Glyph and Icon) and Client. Button holds Text. Edit
    // has no children. The three roots have no owner until they are added to doc.
    auto* form = NewObject<TSeActiveObject>(nullptr, "Form", salt);
    auto* caption = NewObject<TSeBitmapObject>(form, "Caption", salt);
    auto* close = NewObject<TSeSystemButton>(caption, "Close", salt);
    NewObject<TSeTextObject>(close, "Glyph", salt);
    NewObject<TSeActiveBitmap>(caption, "Icon", salt);
    NewObject<TSeStyleObject>(form, "Client", salt);
    auto* button = NewObject<TSeButtonObject>(nullptr, "Button", salt);
    NewObject<TSeTextObject>(button, "Text", salt);
    auto* edit = NewObject<TSeLinkStyleObject>(nullptr, "Edit", salt);
    // Links that find their images, so that their resolution is compared too.
    caption->Bitmap()->SetName("STYLE.PNG");
    caption->Bitmap()->SetRect(TRect(1, 2, 21, 22));
    button->BitmapHot()->SetName("style15x.png");
    button->BitmapHot()->SetRect(TRect(1, 1, 3, 5));
    for (TSeStyleObject* top : {static_cast<TSeStyleObject*>(form), static_cast<TSeStyleObject*>(button),
                                static_cast<TSeStyleObject*>(edit)}) {
        // Each root is added to the document, given the document's image list, and only then has
        // AfterLoad run.
        doc.Add(top);
        top->SetBitmaps(doc.Bitmaps());
        top->AfterLoad();
    }

    for (int i = 0; i < StyleColorCount; ++i)
        doc.Colors()->SetColor(TSeStyleColor(i), TColor(0x00102030 + i));
    for (int i = 0; i < StyleSysColorCount; ++i)
        doc.SysColors()->SetColor(StyleSysColorConst(i), TColor(0x00405060 + i * 3));
    for (int i = 0; i < StyleFontCount; ++i) {
        TFont* f = doc.Fonts()->GetFont(TSeStyleFont(i));
        f->SetName(i % 2 ? "Segoe UI" : "Verdana");
        // Sizes cycle from 7 to 11. Styles cycle through the values 0 to 15.
        f->SetSize(7 + i % 5);
        f->SetColor(RGB(uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)));
        f->SetStyle(TFontStyles(i % 16));
    }
}

} // namespace fixtures
