// Component streaming: the binary form "TPF0" of a component with its published and
// defined properties and its child components, and the text form ("object ... end").
//
// Binary layout: "TPF0"; then per component an optional prefix byte ($F0 | filer flags,
// followed by an integer child position when ffChildPos is set), the class name and the
// component name as short strings, the properties (name as a short string, then a value),
// a zero byte, the child components, a zero byte.
#pragma once

#include "rtl/Classes.h"
#include "rtl/Component.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Value type bytes.
enum class TValueType : uint8_t {
    vaNull = 0,        // end of a list
    vaList = 1,        // values up to vaNull
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,    // 10-byte x87 extended
    vaString = 6,      // length byte, 8-bit characters
    vaIdent = 7,       // short string
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,     // Int32 length, bytes
    vaSet = 11,        // short strings up to an empty one
    vaLString = 12,    // Int32 length, 8-bit characters
    vaNil = 13,
    vaCollection = 14, // items (optional integer, then a list of properties) up to vaNull
    vaWString = 18,    // Int32 count, UTF-16LE units
    vaInt64 = 19,
    vaUTF8String = 20, // Int32 length, UTF-8 bytes
    vaDouble = 21,     // 8-byte IEEE double
};

enum TFilerFlag : uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

// Nesting allowed for components (also across readers, through defined properties) and
// for lists and collections within one value.
constexpr int MaxFilerNesting = 64;

// The 10-byte x87 extended format, little-endian.
void DoubleToExtended(double value, uint8_t out[10]);
double ExtendedToDouble(const uint8_t in[10]);

// Writes components. The properties written are the stored published ones whose value is
// not the default, persistent sub-objects as dotted names, then the defined properties.
class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream) : FStream(stream) {}

    TStream& Stream() { return FStream; }
    TComponent* Root() const { return FRoot; }

    // "TPF0", the component, its properties and its children (GetChildren).
    void WriteComponent(TComponent& component);
    void WriteSignature();
    void WritePrefix(uint8_t flags, int32_t childPos);
    // The published and defined properties of Instance, without the end marker.
    void WriteProperties(TPersistent& instance);
    // Name with the path of the sub-object being written ("Font." + Name).
    void WritePropName(const QString& name);

    void WriteValue(TValueType value) { FStream.WriteUInt8(uint8_t(value)); }
    void WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }
    // The narrowest of Int8, Int16, Int32, Int64 that holds Value.
    void WriteInteger(int64_t value);
    void WriteFloat(double value); // vaExtended
    void WriteDouble(double value); // vaDouble
    // ASCII of up to 255 characters as vaString, longer ASCII as vaLString, else vaWString.
    void WriteString(const QString& value);
    void WriteUTF8String(const QString& value);
    // "True", "False" and "nil" (case ignored) as their own value types, else vaIdent.
    void WriteIdent(const QString& ident);
    void WriteSet(PTypeInfo setType, int64_t value);
    void WriteSetNames(const QStringList& names);
    void WriteBinary(const QByteArray& data);
    // A short string: UTF-8, at most 255 bytes (EWriteError otherwise).
    void WriteStr(const QString& text);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

private:
    void WriteComponentData(TComponent& component);
    void WriteProperty(TPersistent& instance, PPropInfo p);

    TStream& FStream;
    TComponent* FRoot = nullptr;
    QString FPropPath;
    int FDepth = 0;
};

// Reads components. Every length is checked against what the stream still holds; short
// strings hold at most 255 bytes by construction.
class TReader : public TFiler {
public:
    explicit TReader(TStream& stream) : FStream(stream) {}
    ~TReader() override;
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    TStream& Stream() { return FStream; }
    TComponent* Root() const { return FRoot; }

    // Reads "TPF0" and one component into Instance: its name (SetName), its properties by
    // name (dotted names through sub-objects, else its defined properties) and its children,
    // created by class name (GetClass) and owned by Instance. Instance carries csLoading and
    // csReading meanwhile; Loaded() is called on every component read at the end.
    void ReadComponent(TComponent& instance);
    void ReadSignature(); // EReadError "Invalid stream format"
    void ReadPrefix(uint8_t& flags, int32_t& childPos);

    TValueType NextValue();
    TValueType ReadValue();
    void CheckValue(TValueType value);
    bool ReadBoolean();
    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadFloat(); // vaExtended, vaDouble or an integer
    // vaString, vaLString, vaWString or vaUTF8String.
    QString ReadString();
    // vaIdent, or vaFalse/vaTrue/vaNil/vaNull as "False"/"True"/"nil"/"Null".
    QString ReadIdent();
    QString ReadStr(); // a short string, UTF-8
    QByteArray ReadBinary();
    int64_t ReadSet(PTypeInfo setType);
    QStringList ReadSetNames();
    void ReadListBegin();
    void ReadListEnd();
    bool EndOfList();
    void SkipValue();
    // Bytes left in the stream, -1 when unknown.
    int64_t Remaining();

    void DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc& writeData,
                              bool hasData) override;

private:
    struct TFixup {
        TPersistent* Instance;
        PPropInfo Prop;
        QString Name;
    };

    uint8_t ReadByte();
    void ReadExact(void* buffer, int64_t count);
    QByteArray ReadCounted(int64_t count);
    int32_t ReadLength(int unitSize);
    void ReadEnd();
    void ReadComponentBody(TComponent& component, const QString& name);
    void ReadChild();
    void ReadProperty(TPersistent& instance);
    PPropInfo FindProperty(const TPersistent& object, const QString& name);
    void ReadPropValue(TPersistent& instance, PPropInfo p);
    int64_t ReadOrdinal(PTypeInfo type);
    void ResolveFixups();
    void SkipValue(int depth);
    [[noreturn]] void PropValueError() const;

    TStream& FStream;
    TComponent* FRoot = nullptr;
    TComponent* FCurrent = nullptr;
    int FPeek = -1;
    int FListDepth = 0;
    QString FPropName;
    bool FPropFound = false;
    std::vector<TFixup> FFixups;
    std::vector<TComponent*>* FLoaded = nullptr;
    const TClassInfo* FHintClass = nullptr;
    size_t FHintIndex = 0;
};

// Binary form to text form and back. The text is UTF-8 with CR LF line ends.
void ObjectBinaryToText(TStream& input, TStream& output);
void ObjectTextToBinary(TStream& input, TStream& output);
QString ObjectBinaryToText(const QByteArray& binary);
QByteArray ObjectTextToBinary(const QString& text);
