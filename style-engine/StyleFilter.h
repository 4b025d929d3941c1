// The .vsf style file: a 13-byte signature and one zlib stream holding the document's fields,
// display names, images, object records (class name, size, component stream) and its colour,
// system-colour and font tables.
#pragma once

#include "rtl/Component.h"

#include <QString>
#include <array>
#include <cstdint>

class TStream;
class TSeStyleObject;
class TSeStyleSource;

// The signature last read: 13 8-bit characters, no terminator.
using TSeFilterSign = std::array<char, 13>;

// "VCL_STYLE 2.0" is written; "VCL_STYLE 1.0" is also read (without the platform fields).
extern const char SeStyleSignature20[];
extern const char SeStyleSignature10[];

// The class library's description of the file type, shown in file dialogs.
extern const char SStyleFileDescription[];

// Limits of the reader. Every count and size read from a file is checked against them and
// against what the stream can still hold before anything is allocated.
constexpr int MaxStyleObjectDepth = 64;            // nesting of "Objects"
constexpr int32_t MaxStyleRecordCount = 1 << 20;   // images, objects, children of one object
constexpr int64_t MaxDisplayNamesSize = 64 << 20;  // bytes of the display-name text
// A parent holds at most this many children: the child count shares its Int32 with marker bits.
constexpr int32_t MaxStyleChildCount = 0xFFFF;

class TSeStyleFilter : public TPersistent {
    RTL_CLASS_INFO
public:
    TSeStyleFilter();

    // The body (the decompressed stream); both do nothing without a StyleSource. Reading clears
    // the document first; what was read before an error stays in it.
    virtual void ReadStyleData(TStream& stream);
    virtual void WriteStyleData(TStream& stream);

    static QString GetFileExtension(); // ".vsf"
    static QString GetFilterName();    // SStyleFileDescription

    // Reads the signature and, when it is one of the two accepted ones, the body. Answers
    // whether the signature was accepted: false (nothing read) for another signature or a
    // stream shorter than one. Damaged or truncated data raises EReadError or EZLibError.
    virtual bool ReadStyle(TStream& stream);
    // The signature "VCL_STYLE 2.0", then the body compressed at zlib's default level.
    virtual void WriteStyle(TStream& stream);

    TSeStyleSource* StyleSource() const { return FStyleSource; }
    void SetStyleSource(TSeStyleSource* value) { FStyleSource = value; }
    const TSeFilterSign& Sign() const { return FSign; }

private:
    TSeStyleSource* FStyleSource = nullptr;
    TSeFilterSign FSign{};
};

// Object records. The class lookup of a record: a name holding "Skin" has its first "Skin"
// read as "Style"; a name not registered then has its second and third characters read as
// "Se", then as "Tw"; a name still unknown that held "Skin" is last tried with "Skin" read as
// "Se". Nil when nothing matches.
const TClassInfo* FindStyleObjectRecordClass(const QString& className);

// Class name, Int32 size, the component stream of Object ("Objects" holding its children).
void WriteStyleObject(TStream& stream, TSeStyleObject& object);
// One record as a new object owned by Owner (by the caller when Owner is nil). A record of a
// class that is not registered is stepped over and answers nil; the stream is then at the next
// record.
TSeStyleObject* ReadStyleObject(TStream& stream, TComponent* owner);
// One legacy child record: the class name, then the object in the text form of components.
// An unknown class steps over the text and answers nil.
TSeStyleObject* ReadStyleObjectText(TStream& stream, TComponent* owner);
