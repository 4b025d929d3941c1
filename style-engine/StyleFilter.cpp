/*
 * Reads and writes style files: a 13-byte signature, then a zlib-compressed body holding the style
 * source's text fields, display names, images, object records, colours, system colours and fonts,
 * in that order. Reading checks every count and size against a cap and against the bytes left; for
 * the inflated body, that is a bound taken from deflate's largest expansion. Each object record is
 * a class name followed by length-prefixed binary component data, or a class name followed by
 * legacy object text. The "Objects" property nests child records inside a component, and a
 * thread-local counter limits how deep that nesting may go. Writing always emits the 2.0
 * signature.
 */
#include "style-engine/StyleFilter.h"

#include "rtl/Streaming.h"
#include "rtl/ZLib.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"
#include "style-engine/StyleUtils.h"

#include <algorithm>
#include <cstring>

const char SeStyleSignature20[] = "VCL_STYLE 2.0";
const char SeStyleSignature10[] = "VCL_STYLE 1.0";
const char SStyleFileDescription[] = "VCL Style File";

namespace {

// The signature without its terminating NUL must exactly fill the sign array, so memcmp compares
// all of it and nothing more.
static_assert(sizeof(SeStyleSignature20) - 1 == std::tuple_size_v<TSeFilterSign>);

// Bits that mark a child count of binary records (their absence: legacy text records).
constexpr int32_t ChildRecordMarker = 0x000F0000;
// Smallest sizes of the records, used to check counts against the bytes left.
constexpr int64_t MinImageRecordSize = 4 + 4 + 4 + 2;
constexpr int64_t MinObjectRecordSize = 4 + 4;
// No deflate stream expands by more than this factor (258-byte matches in 2 bits).
constexpr int64_t MaxInflateRatio = 1032;

// Exactly sign.size() bytes are compared, so Text must hold at least that many; both signatures
// have 13 characters.
bool SignIs(const TSeFilterSign& sign, const char* text)
{
    return std::memcmp(sign.data(), text, sign.size()) == 0;
}

// Rejects a negative count, one above the cap, or more records than could fit in the bytes left at
// their smallest size. With 100 bytes left and a minimum of 8, up to 12 records pass and 13 fail.
// When Remaining is negative, the size is unknown and only the cap applies.
void CheckCount(TStream& stream, int64_t count, int64_t minRecordSize, int64_t cap, const char* what)
{
    const int64_t left = stream.Remaining();
    if (count < 0 || count > cap || (left >= 0 && count > left / minRecordSize))
        throw EReadError(QString("Invalid %1 count %2 in style data").arg(QLatin1String(what)).arg(count));
}

void CheckSize(TStream& stream, int64_t size, const char* what)
{
    const int64_t left = stream.Remaining();
    // A negative Remaining means the length is unknown, so only a negative size is rejected then.
    if (size < 0 || (left >= 0 && size > left))
        throw EReadError(QString("Invalid %1 size %2 in style data").arg(QLatin1String(what)).arg(size));
}

// Steps over Count bytes that were checked against what the stream holds.
void Skip(TStream& stream, int64_t count)
{
    // Seeks when the stream knows its length; otherwise it reads and discards in 8 KiB chunks. For
    // example, 20000 bytes are read as 8192, 8192 and 3616.
    if (stream.Remaining() >= 0) {
        stream.Seek(count, TSeekOrigin::soCurrent);
        return;
    }
    char buffer[8192];
    while (count > 0) {
        const int64_t n = std::min<int64_t>(count, sizeof buffer);
        stream.ReadBuffer(buffer, n);
        count -= n;
    }
}

// Nesting of object records, across the component readers that "Objects" starts.
thread_local int tlsRecordDepth = 0;

// The depth rises only after the limit check, so a throwing constructor leaves the count
// unchanged. It is thread-local so that loads on different threads do not share it.
class TRecordNesting {
public:
    TRecordNesting()
    {
        if (tlsRecordDepth >= MaxStyleObjectDepth)
            throw EReadError(QString("Style objects nested more than %1 levels deep").arg(MaxStyleObjectDepth));
        ++tlsRecordDepth;
    }
    ~TRecordNesting() { --tlsRecordDepth; }
    TRecordNesting(const TRecordNesting&) = delete;
    TRecordNesting& operator=(const TRecordNesting&) = delete;
};

// A new object of Class owned by Owner; freed again unless Release is called.
class TNewObject {
public:
    // Throws when the created instance is not a style object.
    TNewObject(const TClassInfo* cls, TComponent* owner)
        : FObject(DynamicCast<TSeStyleObject>(cls->Create(owner)))
    {
        if (!FObject)
            throw EReadError(QString("Cannot create a style object of class %1").arg(cls->ClassName()));
    }
    ~TNewObject() { delete FObject; } // an owned component leaves its owner's list
    TNewObject(const TNewObject&) = delete;
    TNewObject& operator=(const TNewObject&) = delete;

    TSeStyleObject* Get() const { return FObject; }
    // After Release, the caller owns the object and the destructor no longer frees it.
    TSeStyleObject* Release()
    {
        TSeStyleObject* o = FObject;
        FObject = nullptr;
        return o;
    }

private:
    TSeStyleObject* FObject;
};

// The decompressed body, read as it is inflated. Its size is unknown until the end, but it
// cannot exceed deflate's largest expansion of the compressed bytes; Size answers that bound,
// so that counts and sizes are checked against it before anything is allocated.
class TStyleBodyStream : public TStream {
public:
    explicit TStyleBodyStream(TStream& source) : FInflate(source)
    {
        const int64_t compressed = source.Remaining();
        // With 1000 compressed bytes left, the bound is 1000 × 1032 + 4096 = 1,036,096. An unknown
        // source length gives -1, so only the caps apply.
        FBound = compressed < 0 ? -1 : compressed * MaxInflateRatio + 4096;
    }

    int64_t Read(void* buffer, int64_t count) override { return FInflate.Read(buffer, count); }
    int64_t Write(const void*, int64_t) override { throw EStreamError("Invalid stream operation"); }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override
    {
        // The end of an inflated stream is unknown until it has been read, so seeking from the end
        // is refused.
        if (origin == TSeekOrigin::soEnd)
            throw EStreamError("Invalid stream operation");
        return FInflate.Seek(offset, origin);
    }
    // Once more has been inflated than the bound, the current position is answered, so Size never
    // falls below Position.
    int64_t Size() override { return FBound < 0 ? -1 : std::max(FBound, FInflate.Position()); }

    // Inflates and discards until Read answers 0.
    void SkipToEnd()
    {
        char buffer[8192];
        while (FInflate.Read(buffer, sizeof buffer) > 0) {
        }
    }

private:
    TZDecompressionStream FInflate;
    int64_t FBound;
};

// The first Int32 either has all the bits of ChildRecordMarker set, with the other bits giving the
// number of binary records, or is a plain count of legacy text records. For example, 0x000F0003
// means three binary children. Each child is created with the parent as its owner, so the returned
// pointers are not kept here.
void ReadObjects(TStream& stream, TSeStyleObject& parent)
{
    const int32_t v = stream.ReadInt32();
    if ((v & ChildRecordMarker) == ChildRecordMarker) {
        const int32_t count = v & ~ChildRecordMarker;
        CheckCount(stream, count, MinObjectRecordSize, MaxStyleChildCount, "child object");
        for (int32_t i = 0; i < count; ++i)
            ReadStyleObject(stream, &parent);
    } else {
        CheckCount(stream, v, MinObjectRecordSize, MaxStyleChildCount, "child object");
        for (int32_t i = 0; i < v; ++i)
            ReadStyleObjectText(stream, &parent);
    }
}

// Nil children are skipped. The count is ORed with the marker so that the reader takes the binary
// path.
void WriteObjects(TStream& stream, TSeStyleObject& parent)
{
    std::vector<TSeStyleObject*> children;
    for (int i = 0; i < parent.Count(); ++i)
        if (TSeStyleObject* child = parent.GetObject(i))
            children.push_back(child);
    if (children.size() > size_t(MaxStyleChildCount))
        throw EWriteError(
            QString("Style object %1 has more than %2 children").arg(parent.Name()).arg(MaxStyleChildCount));
    stream.WriteInt32(int32_t(children.size()) | ChildRecordMarker);
    for (TSeStyleObject* child : children)
        WriteStyleObject(stream, *child);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The defined properties of style objects

void TSeStyleObject::DefineProperties(TFiler& filer)
{
    // Children are stored as nested object records inside the component's own data.
    filer.DefineBinaryProperty(
        "Objects", [this](TStream& s) { ReadObjects(s, *this); }, [this](TStream& s) { WriteObjects(s, *this); },
        true);
    filer.DefineProperty(
        "Locked", [this](TReader& r) { SetLocked(r.ReadBoolean()); }, [this](TWriter& w) { w.WriteBoolean(Locked()); },
        true);
}

// ---------------------------------------------------------------------------------------------
// Object records

const TClassInfo* FindStyleObjectRecordClass(const QString& className)
{
    // Lookups are tried in order. First "Skin" becomes "Style". Then the two characters after the
    // first are replaced by "Se" and then by "Tw", so "TAbPanel" tries "TSePanel" and then
    // "TTwPanel". Last, the original name with "Skin" replaced by "Se" is tried.
    QString name = className;
    const int skin = name.indexOf(QLatin1String("Skin"));
    if (skin >= 0)
        name.replace(skin, 4, QLatin1String("Style"));
    if (const TClassInfo* c = FindStyleObjectClass(name))
        return c;
    if (name.size() > 3) {
        for (const char* prefix : {"Se", "Tw"}) {
            name.replace(1, 2, QLatin1String(prefix));
            if (const TClassInfo* c = FindStyleObjectClass(name))
                return c;
        }
    }
    // Old records name the engine's classes with "Skin" where they now hold "Se".
    if (skin >= 0) {
        QString se = className;
        se.replace(skin, 4, QLatin1String("Se"));
        return FindStyleObjectClass(se);
    }
    return nullptr;
}

void WriteStyleObject(TStream& stream, TSeStyleObject& object)
{
    WriteStreamString(stream, object.ClassName());
    // The component is written to memory first so that its length can precede it.
    TMemoryStream data;
    TWriter writer(data);
    writer.WriteComponent(object);
    if (data.Size() > INT32_MAX)
        throw EWriteError(QString("Style object %1 too large to write").arg(object.Name()));
    stream.WriteInt32(int32_t(data.Size()));
    stream.WriteBytes(data.Data());
}

TSeStyleObject* ReadStyleObject(TStream& stream, TComponent* owner)
{
    // The depth guard comes first so that child records read through "Objects" count towards the
    // limit. For an unknown class, the size is still checked and its bytes are skipped, so the
    // next record starts in the right place. The component reads from a copy of just this record,
    // and a failure frees the new object before Release.
    TRecordNesting nesting;
    const QString className = ReadStreamString(stream);
    const TClassInfo* cls = FindStyleObjectRecordClass(className);
    const int32_t size = stream.ReadInt32();
    CheckSize(stream, size, "object record");
    if (!cls) {
        Skip(stream, size);
        return nullptr;
    }
    TNewObject object(cls, owner);
    TMemoryStream data(stream.ReadBytes(size));
    TReader reader(data);
    reader.ReadComponent(*object.Get());
    object.Get()->SetCharset(DEFAULT_CHARSET);
    return object.Release();
}

TSeStyleObject* ReadStyleObjectText(TStream& stream, TComponent* owner)
{
    // A text record has no length prefix: both strings are always read, so an unknown class
    // consumes its record and answers nil.
    TRecordNesting nesting;
    const QString className = ReadStreamString(stream);
    const TClassInfo* cls = FindStyleObjectRecordClass(className);
    const QString text = ReadStreamString(stream);
    if (!cls)
        return nullptr;
    TNewObject object(cls, owner);
    TMemoryStream data(ObjectTextToBinary(text));
    TReader reader(data);
    reader.ReadComponent(*object.Get());
    object.Get()->SetCharset(DEFAULT_CHARSET);
    return object.Release();
}

// ---------------------------------------------------------------------------------------------
// TSeStyleFilter

const TClassInfo* TSeStyleFilter::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TSeStyleFilter>("TSeStyleFilter", TPersistent::StaticClassInfo()).Build();
    return info;
}

TSeStyleFilter::TSeStyleFilter() = default;

QString TSeStyleFilter::GetFileExtension() { return ".vsf"; }

QString TSeStyleFilter::GetFilterName() { return QString::fromLatin1(SStyleFileDescription); }

// Answers false when fewer than 13 bytes arrive or the signature is unknown. Damaged body data
// raises instead. FSign is kept so that ReadStyleData knows whether the 2.0 fields are present.
bool TSeStyleFilter::ReadStyle(TStream& stream)
{
    FSign.fill(0);
    if (stream.Read(FSign.data(), int64_t(FSign.size())) != int64_t(FSign.size()))
        return false;
    if (!SignIs(FSign, SeStyleSignature20) && !SignIs(FSign, SeStyleSignature10))
        return false;
    TStyleBodyStream body(stream);
    ReadStyleData(body);
    // Read to the end of the zlib stream, so that a cut or damaged end (its checksum) is reported.
    body.SkipToEnd();
    return true;
}

void TSeStyleFilter::WriteStyle(TStream& stream)
{
    // Writes the 13 signature bytes without their NUL. Finish writes out the rest of the
    // compressed data.
    stream.WriteBuffer(SeStyleSignature20, int64_t(FSign.size()));
    TZCompressionStream body(stream, TZCompressionStream::DefaultLevel);
    WriteStyleData(body);
    body.Finish();
}

// Without a source nothing is read, and the body is left for SkipToEnd. The order of the fields
// must match WriteStyleData. Version 1.0 data lacks the two flags and the platform string, so they
// take defaults.
void TSeStyleFilter::ReadStyleData(TStream& stream)
{
    TSeStyleSource* source = FStyleSource;
    if (!source)
        return;
    source->Clear();
    source->SetName(ReadStreamString(stream));
    source->SetVersion(ReadStreamString(stream));
    source->SetAuthor(ReadStreamString(stream));
    source->SetAuthorEMail(ReadStreamString(stream));
    source->SetAuthorURL(ReadStreamString(stream));
    if (SignIs(FSign, SeStyleSignature20)) {
        source->SetMobilePlatform(stream.ReadUInt8() != 0);
        source->SetRetinaDisplay(stream.ReadUInt8() != 0);
        source->SetPlatformTarget(ReadStreamString(stream));
    } else {
        source->SetMobilePlatform(false);
        source->SetRetinaDisplay(false);
        source->SetPlatformTarget(QString());
    }

    // The size is an Int64 checked against the bytes left and against its own cap. A size of 0
    // clears the names.
    const int64_t namesSize = stream.ReadInt64();
    CheckSize(stream, namesSize, "display name");
    if (namesSize > MaxDisplayNamesSize)
        throw EReadError(QString("Invalid display name size %1 in style data").arg(namesSize));
    if (namesSize == 0) {
        source->DisplayNames().Clear();
    } else {
        TMemoryStream names(stream.ReadBytes(namesSize));
        source->DisplayNames().LoadFromStream(names);
    }

    TseBitmapList* bitmaps = source->Bitmaps();
    const int32_t imageCount = stream.ReadInt32();
    CheckCount(stream, imageCount, MinImageRecordSize, MaxStyleRecordCount, "image");
    for (int32_t i = 0; i < imageCount; ++i) {
        // Each image record is followed by two flag bytes, which are read and dropped.
        auto image = std::make_unique<TseBitmap>();
        image->LoadFromStream(stream);
        stream.ReadUInt8(); // transparent mode and alpha format: taken from the pixels again
        stream.ReadUInt8();
        image->SetTransparent(false);
        bitmaps->Add(std::move(image));
    }

    const int32_t objectCount = stream.ReadInt32();
    CheckCount(stream, objectCount, MinObjectRecordSize, MaxStyleRecordCount, "object");
    for (int32_t i = 0; i < objectCount; ++i) {
        // Unknown classes answer nil and are skipped. The source takes the object before its
        // bitmaps are set and AfterLoad runs.
        std::unique_ptr<TSeStyleObject> object(ReadStyleObject(stream, nullptr));
        if (!object)
            continue;
        TSeStyleObject* added = object.release();
        source->Add(added);
        added->SetBitmaps(bitmaps);
        added->AfterLoad();
    }

    source->Colors()->LoadFromStream(stream);
    source->SysColors()->LoadFromStream(stream);
    source->Fonts()->LoadFromStream(stream);
}

void TSeStyleFilter::WriteStyleData(TStream& stream)
{
    TSeStyleSource* source = FStyleSource;
    if (!source)
        return;
    WriteStreamString(stream, source->Name());
    WriteStreamString(stream, source->Version());
    WriteStreamString(stream, source->Author());
    WriteStreamString(stream, source->AuthorEMail());
    WriteStreamString(stream, source->AuthorURL());
    stream.WriteUInt8(source->MobilePlatform() ? 1 : 0);
    stream.WriteUInt8(source->RetinaDisplay() ? 1 : 0);
    WriteStreamString(stream, source->PlatformTarget());

    // 8-bit text; names the code page cannot hold go as UTF-8 behind a byte-order mark, which
    // the reader honours, rather than as question marks.
    TMemoryStream names;
    const TStringList& displayNames = source->DisplayNames();
    displayNames.SaveToStream(names, SysUtils::IsAnsiRepresentable(displayNames.Text())
                                         ? TStringList::TEncoding::ANSI
                                         : TStringList::TEncoding::UTF8);
    // A size of 0 is followed by no bytes, which the reader takes as empty names.
    stream.WriteInt64(names.Size());
    if (names.Size() > 0)
        stream.WriteBytes(names.Data());

    const TseBitmapList* bitmaps = source->Bitmaps();
    stream.WriteInt32(bitmaps->Count());
    for (int i = 0; i < bitmaps->Count(); ++i) {
        const TseBitmap* image = bitmaps->GetImage(i);
        image->SaveToStream(stream);
        // Each flag is written as 1 or 0; the reader skips both.
        stream.WriteUInt8(image->TransparentMode() == TTransparentMode::tmFixed ? 1 : 0);
        stream.WriteUInt8(image->AlphaFormat() == TAlphaFormat::afDefined ? 1 : 0);
    }

    // The list itself, not GetObject: it hides the objects while the document is changing.
    stream.WriteInt32(int32_t(source->FObjects.size()));
    for (const auto& object : source->FObjects)
        WriteStyleObject(stream, *object);

    source->Colors()->SaveToStream(stream);
    source->SysColors()->SaveToStream(stream);
    source->Fonts()->SaveToStream(stream);
}
