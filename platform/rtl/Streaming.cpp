/*
 * Stores a tree of components as a binary stream, reads it back, and converts between that stream
 * and its text form. The binary form starts with the signature "TPF0"; each component then has an
 * optional prefix byte, its class name, its name, a property list ended by a zero byte, and a
 * child list ended by one too. TWriter walks the class's properties and the object's
 * DefineProperties, writing dotted names for sub-objects and names for component references.
 * TReader uses a one-byte lookahead to choose among value types, keeps component references as
 * fixups until the whole tree is read, and calls Loaded on each read component at the end.
 * TBinaryToText drives a TReader and TTextToBinary drives a TParser and a TWriter, and every
 * recursive path stops at MaxFilerNesting levels.
 */
#include "rtl/Streaming.h"

#include "rtl/Parser.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Components being read on this thread, counted across readers: a defined property may
// read children with readers of its own.
thread_local int tlsComponentDepth = 0;

// Scope guard that counts one level of component nesting on the given counter and raises
// EReadError when the count would pass MaxFilerNesting.
class TNesting {
public:
    explicit TNesting(int& depth) : FDepth(depth)
    {
        if (++FDepth > MaxFilerNesting) {
            // A constructor that throws gets no destructor call, so the increment is undone here
            // by hand; without it each refused component would leave the thread's count one
            // higher.
            --FDepth;
            throw EReadError(QString("Component data nested more than %1 levels deep").arg(MaxFilerNesting));
        }
    }
    ~TNesting() { --FDepth; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

private:
    int& FDepth;
};

// Besides the built-in Boolean, any enumeration whose type info is named "Boolean" counts, so its
// properties are written as vaTrue/vaFalse rather than as identifiers.
bool IsBooleanType(PTypeInfo type)
{
    return type == TypeInfoBoolean() || (type->Kind == TTypeKind::tkEnumeration && type->Name == "Boolean");
}

bool IsIntegerValue(TValueType t)
{
    return t == TValueType::vaInt8 || t == TValueType::vaInt16 || t == TValueType::vaInt32 || t == TValueType::vaInt64;
}

bool IsStringValue(TValueType t)
{
    return t == TValueType::vaString || t == TValueType::vaLString || t == TValueType::vaWString ||
           t == TValueType::vaUTF8String;
}

// Accepts the bytes up to vaCollection and those from vaWString through vaDouble; a byte in the
// gap between or above that range raises, so a damaged stream fails at its first bad type byte.
TValueType CheckedValueType(uint8_t b)
{
    if (b <= uint8_t(TValueType::vaCollection) || (b >= uint8_t(TValueType::vaWString) && b <= uint8_t(TValueType::vaDouble)))
        return TValueType(b);
    throw EReadError(QString("Invalid value type %1 in component stream").arg(b));
}

// Text read from a damaged stream as a message quotes it: printable characters as they are,
// other ones as \xNN, and bytes that were no text at all (U+FFFD) dropped; at most Max
// characters of the text.
QString Printable(const QString& s, int max = 64)
{
    QString out;
    for (QChar c : s.left(max)) {
        if (c == QChar::ReplacementCharacter)
            continue;
        if (c.isPrint())
            out += c;
        else
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// Identifiers joined by dots ("Font.Name", "Form1.Button1").
bool IsDottedIdent(const QString& s)
{
    // atStart is true before each identifier. A dot is allowed only after at least one character,
    // and a digit only after the first character. "A.1", "A." and "" all end in false: the digit
    // opens an identifier, or the text ends with atStart still set.
    bool atStart = true;
    for (QChar c : s) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (c == '.' && !atStart) {
            atStart = true;
        } else if (letter || (!atStart && c >= '0' && c <= '9')) {
            atStart = false;
        } else {
            return false;
        }
    }
    return !atStart;
}

// UTF-16 little-endian with the low byte first: 'A' (0x41) gives 41 00. Each QChar is one code
// unit, so a surrogate pair becomes four bytes.
QByteArray Utf16Bytes(const QString& s)
{
    QByteArray bytes;
    bytes.resize(s.size() * 2);
    char* p = bytes.data();
    for (QChar c : s) {
        *p++ = char(c.unicode() & 0xFF);
        *p++ = char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

// --- Extended

void DoubleToExtended(double value, uint8_t out[10])
{
    // Produces the 80-bit extended layout: an 8-byte little-endian mantissa with an explicit
    // integer bit, then 2 bytes holding the sign in the top bit and a 15-bit exponent biased by
    // 16383.
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    const uint16_t sign = uint16_t((bits >> 63) << 15);
    const int exp = int((bits >> 52) & 0x7FF);
    const uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
    uint64_t mantissa = 0;
    int e = 0;
    if (exp == 0x7FF) { // infinity or NaN
        e = 0x7FFF;
        // The integer bit is set and the 52 fraction bits move to the top of the 64-bit mantissa,
        // so infinity keeps a zero fraction and NaN keeps a non-zero one.
        mantissa = (uint64_t(1) << 63) | (frac << 11);
    } else if (exp == 0) {
        // Zero, with frac 0, stays all zero apart from the sign bit, so -0.0 keeps its sign.
        if (frac != 0) { // subnormal double: normalised in the wider exponent
            const int top = 63 - std::countl_zero(frac);
            mantissa = frac << (63 - top);
            // A subnormal double is frac * 2^-1074. After the shift the mantissa's top bit is bit
            // 63, and 2^-1074 = 2^(e-16383-63) * 2^(63-top) gives e = 15309 + top. The smallest
            // subnormal (frac 1, top 0) gets e = 15309.
            e = 15309 + top;
        }
    } else {
        // Rebiasing the exponent: 1.0 has exp 1023, which becomes e = 16383 with mantissa
        // 0x8000000000000000.
        e = exp + (16383 - 1023);
        mantissa = (uint64_t(1) << 63) | (frac << 11);
    }
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(mantissa >> (8 * i));
    const uint16_t se = uint16_t(sign | uint16_t(e));
    out[8] = uint8_t(se);
    out[9] = uint8_t(se >> 8);
}

// Inverse of DoubleToExtended, reading the same little-endian layout; the result is then rounded
// to double precision.
double ExtendedToDouble(const uint8_t in[10])
{
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= uint64_t(in[i]) << (8 * i);
    const uint16_t se = uint16_t(in[8] | (in[9] << 8));
    const bool negative = se & 0x8000;
    const int e = se & 0x7FFF;
    double v;
    // Shifting out the integer bit leaves only the fraction: zero means infinity, anything else
    // NaN. The sign is applied below in both cases.
    if (e == 0x7FFF)
        v = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    else
        v = std::ldexp(double(mantissa), e - 16383 - 63); // rounds the 64-bit mantissa to nearest
    // Too large an extended exponent overflows ldexp to infinity; ReadFloat refuses that value.
    return negative ? -v : v;
}

// --- TWriter

void TWriter::WriteSignature() { FStream.WriteBuffer("TPF0", 4); }

// Only the low four bits are flags. The 0xF0 high nibble is what ReadPrefix looks for, and zero
// flags write no byte at all.
void TWriter::WritePrefix(uint8_t flags, int32_t childPos)
{
    flags &= 0x0F;
    if (flags == 0)
        return;
    FStream.WriteUInt8(uint8_t(0xF0 | flags));
    // The child position follows the prefix byte only when ffChildPos is set, as a normal integer
    // value.
    if (flags & ffChildPos)
        WriteInteger(childPos);
}

// FRoot decides how component references are qualified in WriteProperty and is passed to
// GetChildren. It is restored on both paths, so a write nested inside another keeps the outer
// root.
void TWriter::WriteComponent(TComponent& component)
{
    TComponent* savedRoot = FRoot;
    FRoot = &component;
    try {
        WriteSignature();
        WriteComponentData(component);
    } catch (...) {
        FRoot = savedRoot;
        throw;
    }
    FRoot = savedRoot;
}

// Writes one component record: class name, name, the property list, a zero end marker, the
// children, and another end marker.
void TWriter::WriteComponentData(TComponent& component)
{
    if (FDepth >= MaxFilerNesting)
        throw EWriteError(QString("Components nested more than %1 levels deep").arg(MaxFilerNesting));
    // A class name of 0xF0 UTF-8 bytes or more would put a length byte with the high nibble set
    // where ReadPrefix looks, and would be taken as a prefix.
    if (component.ClassName().toUtf8().size() >= 0xF0)
        throw EWriteError(QString("Class name too long for the component stream: %1").arg(component.ClassName()));
    ++FDepth;
    // A component that already had csWriting keeps it afterwards, because the flag is restored to
    // its earlier value rather than cleared.
    const bool wasWriting = component.ComponentState() & csWriting;
    component.SetComponentState(csWriting, true);
    const QString savedPath = FPropPath;
    try {
        WriteStr(component.ClassName());
        WriteStr(component.Name());
        // A component's own properties get no prefix from the path of a sub-object that is being
        // written. The path is restored before the children are written.
        FPropPath.clear();
        WriteProperties(component);
        FPropPath = savedPath;
        WriteListEnd();
        // Children come from the component itself, relative to the root being written; null
        // entries are skipped.
        component.GetChildren([this](TComponent* child) {
            if (child)
                WriteComponentData(*child);
        }, FRoot);
        WriteListEnd();
    } catch (...) {
        FPropPath = savedPath;
        component.SetComponentState(csWriting, wasWriting);
        --FDepth;
        throw;
    }
    component.SetComponentState(csWriting, wasWriting);
    --FDepth;
}

// Only properties with a getter that report themselves stored are written. DefineProperties then
// lets the object add values of its own through DefineProperty and DefineBinaryProperty.
void TWriter::WriteProperties(TPersistent& instance)
{
    for (PPropInfo p : instance.ClassType()->Properties())
        if (p->HasGetter() && p->IsStored(&instance))
            WriteProperty(instance, p);
    instance.DefineProperties(*this);
}

// A class-typed value is written either as a reference by name or flattened into dotted names.
// Every other streamed kind goes through the read-only and default checks below.
void TWriter::WriteProperty(TPersistent& instance, PPropInfo p)
{
    const PTypeInfo type = p->PropType;
    switch (type->Kind) {
    case TTypeKind::tkClass: {
        TObject* value = GetObjectProp(&instance, p);
        if (!value)
            return;
        if (auto* component = DynamicCast<TComponent>(value)) {
            // A reference by name: the root, one of its components, or Owner.Name.
            if (!p->HasSetter() || component->Name().isEmpty())
                return;
            QString ref = component->Name();
            // The root and the components the root owns are written by bare name. Anything else is
            // written as "Owner.Name", which is the second form ResolveFixups looks up. If the
            // owner has no name, the reference is skipped.
            if (component != FRoot && component->Owner() && component->Owner() != FRoot) {
                if (component->Owner()->Name().isEmpty())
                    return;
                ref = component->Owner()->Name() + '.' + ref;
            }
            WritePropName(p->Name);
            WriteIdent(ref);
            return;
        }
        if (auto* sub = DynamicCast<TPersistent>(value)) {
            // Component depth plus the dots already in the path must stay under MaxFilerNesting.
            // For example, FDepth 3 with path "A.B." counts as 5.
            if (FDepth + FPropPath.count('.') >= MaxFilerNesting)
                throw EWriteError(QString("Property path nested too deep: %1%2").arg(FPropPath, p->Name));
            const QString savedPath = FPropPath;
            // Properties of the sub-object come out as "Font.Name" and the like. ReadProperty
            // splits them at the dots again.
            FPropPath += p->Name + '.';
            try {
                WriteProperties(*sub);
            } catch (...) {
                FPropPath = savedPath;
                throw;
            }
            FPropPath = savedPath;
        }
        return;
    }
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkFloat:
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: break;
    default: return; // events and the like are not streamed here
    }
    // A property without a setter is skipped because ReadPropValue would raise "read-only". A
    // value equal to its default is skipped because leaving it out restores the same value.
    if (!p->HasSetter() || IsDefaultPropValue(&instance, p))
        return;
    WritePropName(p->Name);
    switch (type->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
        const int64_t v = GetOrdProp(&instance, p);
        QString ident;
        // An integer type may name some values. Those are written as identifiers, and ReadOrdinal
        // maps them back through IdentToInt.
        if (type->IntToIdent && type->IntToIdent(v, ident))
            WriteIdent(ident);
        else
            WriteInteger(v);
        break;
    }
    case TTypeKind::tkChar:
    // A character is written as a one-character string, which ReadOrdinal accepts for char kinds.
    // The ordinal is cut to 16 bits.
    case TTypeKind::tkWChar: WriteString(QString(QChar(char16_t(GetOrdProp(&instance, p))))); break;
    case TTypeKind::tkEnumeration: {
        const int64_t v = GetOrdProp(&instance, p);
        if (IsBooleanType(type)) {
            WriteBoolean(v != 0);
        } else {
            const QString name = GetEnumName(type, v);
            // A value with no name in the enumeration is written as a number. ReadOrdinal accepts
            // numbers for enumerations, within the type's range.
            if (name.isEmpty())
                WriteInteger(v);
            else
                WriteIdent(name);
        }
        break;
    }
    case TTypeKind::tkSet: WriteSet(type, GetOrdProp(&instance, p)); break;
    case TTypeKind::tkFloat: WriteFloat(GetFloatProp(&instance, p)); break;
    default: WriteString(GetStrProp(&instance, p)); break;
    }
}

void TWriter::WritePropName(const QString& name) { WriteStr(FPropPath + name); }

// Uses the smallest width that holds the value: 100 gives vaInt8, 200 gives vaInt16, 70000 gives
// vaInt32, and 2^40 gives vaInt64.
void TWriter::WriteInteger(int64_t value)
{
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(TValueType::vaInt8);
        FStream.WriteInt8(int8_t(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(TValueType::vaInt16);
        FStream.WriteInt16(int16_t(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(TValueType::vaInt32);
        FStream.WriteInt32(int32_t(value));
    } else {
        WriteValue(TValueType::vaInt64);
        FStream.WriteInt64(value);
    }
}

// NaN and the infinities have no text form and are refused by the reader: writing one would
// save a stream that cannot be loaded again.
static void CheckFinite(double value)
{
    if (!std::isfinite(value))
        throw EWriteError("Invalid floating point value for the component stream");
}

// Floats are stored as the 10-byte extended value. WriteDouble is used only where the text form
// asked for a double with the 'd' suffix.
void TWriter::WriteFloat(double value)
{
    CheckFinite(value);
    uint8_t bytes[10];
    DoubleToExtended(value, bytes);
    WriteValue(TValueType::vaExtended);
    FStream.WriteBuffer(bytes, 10);
}

void TWriter::WriteDouble(double value)
{
    CheckFinite(value);
    uint64_t bits;
    // The raw IEEE bits, which ReadFloat reassembles little-endian.
    std::memcpy(&bits, &value, 8);
    WriteValue(TValueType::vaDouble);
    FStream.WriteUInt64(bits);
}

// Chooses the narrowest encoding. ASCII of up to 255 characters uses vaString with a count byte,
// longer ASCII uses vaLString with a 32-bit count, and text with any character of 0x80 or above
// uses vaWString with a count of UTF-16 units. For example, "héllo" gives vaWString, length 5, 10
// bytes.
void TWriter::WriteString(const QString& value)
{
    bool ascii = true;
    for (QChar c : value)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    // The limit keeps the vaWString byte count, twice the length, within int32. The reader's
    // ReadLength(2) checks that same product.
    if (value.size() > INT32_MAX / 2)
        throw EWriteError("String too long for the component stream");
    if (ascii && value.size() <= 255) {
        WriteValue(TValueType::vaString);
        FStream.WriteUInt8(uint8_t(value.size()));
        FStream.WriteBytes(value.toLatin1());
    } else if (ascii) {
        WriteValue(TValueType::vaLString);
        FStream.WriteInt32(int32_t(value.size()));
        FStream.WriteBytes(value.toLatin1());
    } else {
        WriteValue(TValueType::vaWString);
        FStream.WriteInt32(int32_t(value.size()));
        FStream.WriteBytes(Utf16Bytes(value));
    }
}

void TWriter::WriteUTF8String(const QString& value)
{
    // The count written is of UTF-8 bytes, not characters, which is how ReadString reads
    // vaUTF8String.
    const QByteArray bytes = value.toUtf8();
    WriteValue(TValueType::vaUTF8String);
    FStream.WriteInt32(int32_t(bytes.size()));
    FStream.WriteBytes(bytes);
}

// False, True and nil, in any case, become bare value types with no text, so ReadIdent gives them
// back as "False", "True" and "nil". Any other identifier is a short string and so limited to 255
// UTF-8 bytes.
void TWriter::WriteIdent(const QString& ident)
{
    if (SysUtils::SameText(ident, "False")) {
        WriteValue(TValueType::vaFalse);
    } else if (SysUtils::SameText(ident, "True")) {
        WriteValue(TValueType::vaTrue);
    } else if (SysUtils::SameText(ident, "nil")) {
        WriteValue(TValueType::vaNil);
    } else {
        WriteValue(TValueType::vaIdent);
        WriteStr(ident);
    }
}

// Each set bit i is written as the name of value i of the element type: 5 gives the names of
// values 0 and 2. A bit whose value has no name is dropped.
void TWriter::WriteSet(PTypeInfo setType, int64_t value)
{
    QStringList names;
    for (int i = 0; i < 64; ++i)
        if (value & (int64_t(1) << i)) {
            const QString name = GetEnumName(setType ? setType->CompType : nullptr, i);
            if (!name.isEmpty())
                names << name;
        }
    WriteSetNames(names);
}

// The list is ended by an empty string, so empty names are skipped. Written as an element, an
// empty name would cut the set short on reading.
void TWriter::WriteSetNames(const QStringList& names)
{
    WriteValue(TValueType::vaSet);
    for (const QString& name : names)
        if (!name.isEmpty())
            WriteStr(name);
    WriteStr(QString());
}

void TWriter::WriteBinary(const QByteArray& data)
{
    WriteValue(TValueType::vaBinary);
    FStream.WriteInt32(int32_t(data.size()));
    FStream.WriteBytes(data);
}

// Writes a length byte and then UTF-8, so the text can be at most 255 bytes. Class names,
// component names, property names, identifiers and set names all go this way.
void TWriter::WriteStr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > 255)
        throw EWriteError(QString("Name too long for the component stream: %1...").arg(text.left(32)));
    FStream.WriteUInt8(uint8_t(bytes.size()));
    FStream.WriteBytes(bytes);
}

// Writer side: the read procedure is ignored. With hasData false nothing is written, not even the
// name, so the reader never meets the property. The writer procedure must write exactly one value
// after the name.
void TWriter::DefineProperty(const QString& name, const TReaderProc&, const TWriterProc& writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    writeData(*this);
}

// The writer procedure fills a memory stream, and its whole contents become one vaBinary value.
// The reader side wraps those bytes in a TMemoryStream again.
void TWriter::DefineBinaryProperty(const QString& name, const TStreamProc&, const TStreamProc& writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    TMemoryStream data;
    writeData(data);
    WriteBinary(data.Data());
}

// --- TReader

TReader::~TReader()
{
    // FPeek holds a byte taken from the stream but not yet consumed (-1 when none). Seeking back
    // one byte leaves the stream just after what the reader used. Errors are swallowed because a
    // destructor must not throw.
    if (FPeek >= 0) {
        try {
            FStream.Seek(-1, TSeekOrigin::soCurrent); // give back the byte looked at
        } catch (...) {
        }
    }
}

// The looked-at byte is handed out first, so peeking with NextValue or EndOfList never loses data.
uint8_t TReader::ReadByte()
{
    if (FPeek >= 0) {
        const uint8_t b = uint8_t(FPeek);
        FPeek = -1;
        return b;
    }
    return FStream.ReadUInt8();
}

// Drains the looked-at byte into the buffer before reading the rest from the stream.
void TReader::ReadExact(void* buffer, int64_t count)
{
    auto* p = static_cast<uint8_t*>(buffer);
    if (count > 0 && FPeek >= 0) {
        *p++ = uint8_t(FPeek);
        FPeek = -1;
        --count;
    }
    FStream.ReadBuffer(p, count);
}

// The stream answers -1 when it cannot tell what is left. Otherwise the looked-at byte counts as
// one byte still to read.
int64_t TReader::Remaining()
{
    const int64_t left = FStream.Remaining();
    if (left < 0)
        return -1;
    return left + (FPeek >= 0 ? 1 : 0);
}

// The count is checked against what is left before anything is allocated, so a damaged length
// cannot ask for a huge buffer. With an unknown remainder (-1), only negative counts are refused.
QByteArray TReader::ReadCounted(int64_t count)
{
    const int64_t left = Remaining();
    if (count < 0 || (left >= 0 && count > left))
        throw EReadError(QString("Stream read error: %1 bytes expected, %2 left").arg(count).arg(left));
    QByteArray bytes;
    if (count > 0 && FPeek >= 0) {
        bytes.append(char(ReadByte()));
        --count;
    }
    bytes += FStream.ReadBytes(count);
    return bytes;
}

// Reads a little-endian int32. The check multiplies in 64 bits by the unit size: a vaWString
// length of 10 needs 20 bytes left.
int32_t TReader::ReadLength(int unitSize)
{
    uint8_t b[4];
    ReadExact(b, 4);
    const int32_t n = int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
    const int64_t left = Remaining();
    if (n < 0 || (left >= 0 && int64_t(n) * unitSize > left))
        throw EReadError(QString("Invalid length %1 in component stream").arg(n));
    return n;
}

// Looks at the next type byte without consuming it. The byte is validated on each call, and the
// later ReadValue takes the same byte from FPeek.
TValueType TReader::NextValue()
{
    if (FPeek < 0)
        FPeek = FStream.ReadUInt8();
    return CheckedValueType(uint8_t(FPeek));
}

TValueType TReader::ReadValue() { return CheckedValueType(ReadByte()); }

void TReader::PropValueError() const { throw EReadError("Invalid property value"); }

void TReader::CheckValue(TValueType value)
{
    if (ReadValue() != value)
        PropValueError();
}

bool TReader::ReadBoolean()
{
    switch (ReadValue()) {
    case TValueType::vaTrue: return true;
    case TValueType::vaFalse: return false;
    default: PropValueError();
    }
}

// Each width is read little-endian and sign-extended: vaInt8 0xFF gives -1, and vaInt16 bytes 00
// 80 give -32768.
int64_t TReader::ReadInt64()
{
    switch (ReadValue()) {
    case TValueType::vaInt8: return int8_t(ReadByte());
    case TValueType::vaInt16: {
        uint8_t b[2];
        ReadExact(b, 2);
        return int16_t(uint16_t(b[0] | (b[1] << 8)));
    }
    case TValueType::vaInt32: {
        uint8_t b[4];
        ReadExact(b, 4);
        return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
    }
    case TValueType::vaInt64: {
        uint8_t b[8];
        ReadExact(b, 8);
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= uint64_t(b[i]) << (8 * i);
        return int64_t(v);
    }
    default: PropValueError();
    }
}

// Accepts any integer width but refuses values outside int32, so a vaInt64 of 2^40 raises "Invalid
// property value".
int32_t TReader::ReadInteger()
{
    const int64_t v = ReadInt64();
    if (v < INT32_MIN || v > INT32_MAX)
        PropValueError();
    return int32_t(v);
}

// Integers of any width are accepted as floats. Peeking first leaves the type byte for ReadInt64
// to consume; the other branches consume it themselves.
double TReader::ReadFloat()
{
    const TValueType t = NextValue();
    if (IsIntegerValue(t))
        return double(ReadInt64());
    double v;
    if (t == TValueType::vaExtended) {
        ReadValue();
        uint8_t b[10];
        ReadExact(b, 10);
        v = ExtendedToDouble(b);
    } else if (t == TValueType::vaDouble) {
        ReadValue();
        uint8_t b[8];
        ReadExact(b, 8);
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(b[i]) << (8 * i);
        std::memcpy(&v, &bits, 8);
    } else {
        ReadValue();
        PropValueError();
    }
    // NaN (whose payload a double cannot carry through the extended form), the infinities
    // and extended values beyond the double range are refused: none has a text form.
    if (!std::isfinite(v))
        throw EReadError("Invalid floating point value in component stream");
    return v;
}

// vaString and vaLString go through SysUtils::FromAnsi, and vaUTF8String through UTF-8. A count
// byte is at most 255, so the 256-byte buffer always holds a vaString.
QString TReader::ReadString()
{
    switch (ReadValue()) {
    case TValueType::vaString: {
        char buffer[256];
        const int n = ReadByte();
        ReadExact(buffer, n);
        return SysUtils::FromAnsi(QByteArray::fromRawData(buffer, n));
    }
    case TValueType::vaLString: return SysUtils::FromAnsi(ReadCounted(ReadLength(1)));
    case TValueType::vaUTF8String: return QString::fromUtf8(ReadCounted(ReadLength(1)));
    case TValueType::vaWString: {
        const int32_t n = ReadLength(2);
        // ReadCounted checks the byte count again before allocating. Each pair is little-endian:
        // 41 00 gives 'A'.
        const QByteArray bytes = ReadCounted(int64_t(n) * 2);
        QString s(n, Qt::Uninitialized);
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        for (int32_t i = 0; i < n; ++i)
            s[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
        return s;
    }
    default: PropValueError();
    }
}

// The bare value types come back as fixed words. vaNull gives "Null", which the text conversion
// writes out for a null in value position.
QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case TValueType::vaIdent: return ReadStr();
    case TValueType::vaFalse: return "False";
    case TValueType::vaTrue: return "True";
    case TValueType::vaNil: return "nil";
    case TValueType::vaNull: return "Null";
    default: PropValueError();
    }
}

// A length byte of at most 255 always fits the buffer. The bytes are decoded as UTF-8, matching
// WriteStr.
QString TReader::ReadStr()
{
    char buffer[256];
    const int n = ReadByte();
    ReadExact(buffer, n);
    return QString::fromUtf8(buffer, n);
}

QByteArray TReader::ReadBinary()
{
    CheckValue(TValueType::vaBinary);
    return ReadCounted(ReadLength(1));
}

// The list ends at the first empty string, so an empty name cannot appear inside a set.
QStringList TReader::ReadSetNames()
{
    CheckValue(TValueType::vaSet);
    QStringList names;
    for (;;) {
        QString name = ReadStr();
        if (name.isEmpty())
            return names;
        names << name;
    }
}

// Each name is turned into its ordinal, which sets that bit. An unknown name (negative) or an
// ordinal of 64 or more does not fit the 64-bit result and raises.
int64_t TReader::ReadSet(PTypeInfo setType)
{
    int64_t result = 0;
    for (const QString& name : ReadSetNames()) {
        const int64_t v = GetEnumValue(setType ? setType->CompType : nullptr, name);
        if (v < 0 || v >= 64)
            PropValueError();
        result |= int64_t(1) << v;
    }
    return result;
}

// FListDepth limits nested lists for readers that read lists themselves.
void TReader::ReadListBegin()
{
    CheckValue(TValueType::vaList);
    if (FListDepth >= MaxFilerNesting)
        throw EReadError(QString("Lists nested more than %1 levels deep").arg(MaxFilerNesting));
    ++FListDepth;
}

void TReader::ReadListEnd()
{
    // The count never goes below zero, even if ends outnumber beginnings.
    CheckValue(TValueType::vaNull);
    if (FListDepth > 0)
        --FListDepth;
}

// Consumes the end marker of a property or child list; unlike ReadListEnd, it leaves FListDepth
// alone.
void TReader::ReadEnd() { CheckValue(TValueType::vaNull); }

// A zero byte ends a list. It stays peeked, and ReadEnd, ReadListEnd or ReadByte consumes it
// afterwards.
bool TReader::EndOfList()
{
    if (FPeek < 0)
        FPeek = FStream.ReadUInt8();
    return FPeek == 0;
}

void TReader::SkipValue() { SkipValue(0); }

// Consumes one value of any type without building it. Nested lists and collections recurse with a
// depth bound.
void TReader::SkipValue(int depth)
{
    if (depth > MaxFilerNesting)
        throw EReadError(QString("Lists nested more than %1 levels deep").arg(MaxFilerNesting));
    // Every skip is checked against what is left and read in 4 KB pieces, so a damaged length
    // neither allocates nor reads past the data unnoticed.
    auto skip = [this](int64_t count) {
        const int64_t left = Remaining();
        if (count < 0 || (left >= 0 && count > left))
            throw EReadError("Stream read error");
        char buffer[4096];
        while (count > 0) {
            const int64_t n = std::min<int64_t>(count, sizeof buffer);
            ReadExact(buffer, n);
            count -= n;
        }
    };
    switch (ReadValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
        while (!EndOfList())
            SkipValue(depth + 1);
        // Consumes the zero byte that ended the list.
        ReadByte();
        break;
    case TValueType::vaInt8: skip(1); break;
    case TValueType::vaInt16: skip(2); break;
    case TValueType::vaInt32: skip(4); break;
    case TValueType::vaInt64:
    case TValueType::vaDouble: skip(8); break;
    case TValueType::vaExtended: skip(10); break;
    case TValueType::vaString:
    case TValueType::vaIdent: skip(ReadByte()); break;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String: skip(ReadLength(1)); break;
    case TValueType::vaWString: skip(int64_t(ReadLength(2)) * 2); break;
    case TValueType::vaSet:
        // Set names are skipped up to and including the empty one that ends them.
        while (!ReadStr().isEmpty()) {
        }
        break;
    // A collection is a series of items ended by a zero byte. Each item is an optional integer
    // index, then a list of name and value pairs ended by its own zero byte.
    case TValueType::vaCollection:
        while (!EndOfList()) {
            if (IsIntegerValue(NextValue()))
                ReadInt64();
            CheckValue(TValueType::vaList);
            while (!EndOfList()) {
                ReadStr();
                SkipValue(depth + 1);
            }
            ReadByte();
        }
        ReadByte();
        break;
    }
}

// A stream too short for four bytes gets the same message as a wrong signature.
void TReader::ReadSignature()
{
    char signature[4];
    try {
        ReadExact(signature, 4);
    } catch (const EReadError&) {
        throw EReadError("Invalid stream format");
    }
    if (std::memcmp(signature, "TPF0", 4) != 0)
        throw EReadError("Invalid stream format");
}

// Peeks at the next byte. If its high nibble is all ones it is a prefix byte: 0xF5 gives flags 5.
// Otherwise it is the class name's length byte and stays peeked for ReadStr. This works only
// because class names are kept under 0xF0 bytes.
void TReader::ReadPrefix(uint8_t& flags, int32_t& childPos)
{
    flags = 0;
    childPos = 0;
    EndOfList(); // looks at the next byte
    if ((FPeek & 0xF0) == 0xF0) {
        flags = ReadByte() & 0x0F;
        if (flags & ffChildPos)
            childPos = ReadInteger();
    }
}

// Reads into an existing root. The class name in the stream is read and ignored, and the children
// are created or found by ReadChild.
void TReader::ReadComponent(TComponent& instance)
{
    TNesting nesting(tlsComponentDepth);
    TComponent* savedRoot = FRoot;
    std::vector<TComponent*>* savedLoaded = FLoaded;
    // Each child read is collected here: its states are cleared and Loaded is called on it,
    // whether the read succeeds or fails.
    std::vector<TComponent*> loaded;
    FRoot = &instance;
    FLoaded = &loaded;
    FFixups.clear();
    constexpr uint32_t reading = csLoading | csReading;
    // The loading and reading states are set on the root for the whole read; children get them in
    // ReadChild.
    instance.SetComponentState(reading, true);
    try {
        ReadSignature();
        uint8_t flags;
        int32_t childPos;
        ReadPrefix(flags, childPos);
        ReadStr(); // the class name: Instance's own class decides
        const QString name = ReadStr();
        ReadComponentBody(instance, name);
        // Component references are resolved only once the whole tree is read, so a property may
        // name a component that comes later in the stream.
        ResolveFixups();
    } catch (...) {
        // On failure both states are cleared on the root and on every child still listed, and the
        // reader's root, list and fixups return to their earlier values.
        instance.SetComponentState(reading, false);
        for (TComponent* c : loaded)
            c->SetComponentState(reading, false);
        FRoot = savedRoot;
        FLoaded = savedLoaded;
        FFixups.clear();
        throw;
    }
    FRoot = savedRoot;
    FLoaded = savedLoaded;
    // Only csReading is cleared here; csLoading stays set when Loaded is called.
    instance.SetComponentState(csReading, false);
    for (TComponent* c : loaded)
        c->SetComponentState(csReading, false);
    // Loaded runs on the root first, then on the children in the order they were read.
    instance.Loaded();
    for (TComponent* c : loaded)
        c->Loaded();
}

// FCurrent names the component in the messages that ReadProperty builds. A failing SetName is
// re-raised as EReadError with the class name in front.
void TReader::ReadComponentBody(TComponent& component, const QString& name)
{
    TComponent* saved = FCurrent;
    FCurrent = &component;
    try {
        component.SetName(name);
    } catch (const Exception& e) {
        throw EReadError(QString("Error reading %1.Name: %2").arg(component.ClassName(), e.Message()));
    }
    // Order matters: properties up to a zero byte, then children up to another one, as
    // WriteComponentData writes them.
    while (!EndOfList())
        ReadProperty(component);
    ReadEnd();
    while (!EndOfList())
        ReadChild();
    ReadEnd();
    FCurrent = saved;
}

// Reads one child record: prefix, class name, name, then the body.
void TReader::ReadChild()
{
    TNesting nesting(tlsComponentDepth);
    uint8_t flags;
    int32_t childPos;
    ReadPrefix(flags, childPos);
    const QString className = ReadStr();
    const QString name = ReadStr();
    // With ffInherited the root's existing component of that name is reused. If none is found, a
    // new one is created as for any other child.
    TComponent* child = (flags & ffInherited) ? FRoot->FindComponent(name) : nullptr;
    const bool created = !child;
    if (created) {
        const TClassInfo* info = GetClass(className);
        if (!info)
            throw EClassNotFound(QString("Class %1 not found").arg(Printable(className)));
        // The class must be registered, derive from TComponent and be creatable. The name is
        // passed through Printable because it comes from the stream.
        if (!info->InheritsFrom(TComponent::StaticClassInfo()) || !info->CanCreate())
            throw EReadError(QString("Cannot create a component of class %1").arg(Printable(className)));
        child = DynamicCast<TComponent>(info->Create(FRoot));
        if (!child)
            throw EReadError(QString("Cannot create a component of class %1").arg(Printable(className)));
        // The child is created with the root as owner. If its constructor did not leave the root
        // as owner, it is added to the root's components, so FindComponent and fixups can reach
        // it.
        if (child->Owner() != FRoot)
            FRoot->InsertComponent(child);
    }
    constexpr uint32_t reading = csLoading | csReading;
    child->SetComponentState(reading, true);
    // The child is listed before its body is read, so it is among the components whose states
    // ReadComponent clears if anything later fails.
    FLoaded->push_back(child);
    try {
        ReadComponentBody(*child, name);
    } catch (...) {
        // A failed child leaves the list. A child created here is deleted; a reused inherited one
        // only loses the reading states.
        FLoaded->erase(std::remove(FLoaded->begin(), FLoaded->end(), child), FLoaded->end());
        if (created)
            delete child;
        else
            child->SetComponentState(reading, false);
        throw;
    }
}

// Reads one property record: its name, then its value.
void TReader::ReadProperty(TPersistent& instance)
{
    const QString name = ReadStr();
    try {
        TPersistent* object = &instance;
        QString last = name;
        // A dotted name walks class-typed properties that have a getter. For "Font.Name", the Font
        // object is fetched and Name is set on it. A missing or non-persistent step raises "does
        // not exist".
        if (name.contains('.')) {
            const QStringList parts = name.split('.');
            for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
                PPropInfo p = object->ClassType()->FindProperty(parts[i]);
                TPersistent* sub = nullptr;
                if (p && p->PropType->Kind == TTypeKind::tkClass && p->GetObj)
                    sub = DynamicCast<TPersistent>(GetObjectProp(object, p));
                if (!sub)
                    throw EReadError(QString("Property %1 does not exist").arg(Printable(name)));
                object = sub;
            }
            last = parts.back();
        }
        if (PPropInfo p = FindProperty(*object, last)) {
            ReadPropValue(*object, p);
            return;
        }
        // A name that is not a published property is offered to DefineProperties. Only the
        // matching DefineProperty call reads the value, and it records this in FPropFound.
        FPropName = last;
        FPropFound = false;
        object->DefineProperties(*this);
        const bool found = FPropFound;
        FPropName.clear();
        FPropFound = false;
        if (!found)
            throw EReadError(QString("Property %1 does not exist").arg(Printable(name)));
    } catch (const EClassNotFound&) {
        throw;
    } catch (const EZLibError&) {
        throw;
    } catch (const Exception& e) {
        QString owner;
        if (FCurrent)
            owner = FCurrent->Name().isEmpty() ? FCurrent->ClassName() : FCurrent->Name();
        throw EReadError(QString("Error reading %1.%2: %3").arg(Printable(owner), Printable(name), e.Message()));
    }
}

// Streams list properties in declaration order, so the next name usually matches the entry after
// the last one found. For properties A, B, C: finding A sets the index to 1, the next "B" matches
// props[1] without a search, and the index becomes 2.
PPropInfo TReader::FindProperty(const TPersistent& object, const QString& name)
{
    // Streams list properties in declaration order: try the one after the last found first.
    const TClassInfo* info = object.ClassType();
    const auto& props = info->Properties();
    if (FHintClass == info && FHintIndex < props.size() && SysUtils::SameText(props[FHintIndex]->Name, name))
        return props[FHintIndex++];
    PPropInfo p = info->FindProperty(name);
    if (p) {
        FHintClass = info;
        FHintIndex = size_t(std::find(props.begin(), props.end(), p) - props.begin()) + 1;
    }
    return p;
}

// Reader side: the writer procedure and hasData are ignored. FPropFound is set before reading so
// the DefineProperty calls that follow in the same DefineProperties pass do nothing. FPropName is
// cleared so a nested DefineProperties inside readData cannot match it.
void TReader::DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc&, bool)
{
    if (FPropFound || FPropName.isEmpty() || !readData || !SysUtils::SameText(name, FPropName))
        return;
    FPropFound = true;
    FPropName.clear();
    readData(*this);
    // Set again because readData may read nested properties through ReadProperty, which resets
    // FPropFound to false when it finishes.
    FPropFound = true;
}

// Same rule as DefineProperty. The vaBinary value is read whole and given to the procedure as a
// memory stream.
void TReader::DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc&, bool)
{
    if (FPropFound || FPropName.isEmpty() || !readData || !SysUtils::SameText(name, FPropName))
        return;
    FPropFound = true;
    FPropName.clear();
    TMemoryStream data(ReadBinary());
    readData(data);
    FPropFound = true;
}

// Accepts, by kind: for enumerations, an integer or an identifier (vaTrue/vaFalse read as
// "True"/"False", so Boolean matches by name); for chars, a one-character string or an integer;
// for other ordinals, an integer or an identifier known to IdentToInt.
int64_t TReader::ReadOrdinal(PTypeInfo type)
{
    const TValueType t = NextValue();
    int64_t v = 0;
    switch (type->Kind) {
    case TTypeKind::tkEnumeration:
        if (IsIntegerValue(t)) {
            v = ReadInt64();
        } else if (t == TValueType::vaIdent || t == TValueType::vaFalse || t == TValueType::vaTrue) {
            v = GetEnumValue(type, ReadIdent());
            if (v < 0)
                PropValueError();
        } else {
            PropValueError();
        }
        break;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        if (IsStringValue(t)) {
            const QString s = ReadString();
            if (s.size() != 1)
                PropValueError();
            v = s[0].unicode();
        } else if (IsIntegerValue(t)) {
            v = ReadInt64();
        } else {
            PropValueError();
        }
        break;
    default:
        if (t == TValueType::vaIdent) {
            if (!type->IdentToInt || !type->IdentToInt(ReadIdent(), v))
                PropValueError();
        } else if (IsIntegerValue(t)) {
            v = ReadInt64();
        } else {
            PropValueError();
        }
        break;
    }
    // The type's range is checked for every kind except Int64, whose range is the whole of int64.
    // A property of range 0..255 given 300 raises "Invalid property value".
    if (type->Kind != TTypeKind::tkInt64 && (v < type->MinValue || v > type->MaxValue))
        PropValueError();
    return v;
}

void TReader::ReadPropValue(TPersistent& instance, PPropInfo p)
{
    const PTypeInfo type = p->PropType;
    // Class-typed properties are checked below against SetObj instead, because a nil or a
    // reference needs that setter.
    if (type->Kind != TTypeKind::tkClass && !p->HasSetter())
        throw EReadError(QString("Property %1 is read-only").arg(p->Name));
    switch (type->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration: SetOrdProp(&instance, p, ReadOrdinal(type)); break;
    case TTypeKind::tkSet: SetOrdProp(&instance, p, ReadSet(type)); break;
    case TTypeKind::tkFloat: {
        const double v = ReadFloat();
        // A single-precision property takes only what a float holds, as ordinals their range.
        if (type->FloatType == TFloatType::ftSingle && std::fabs(v) > std::numeric_limits<float>::max())
            PropValueError();
        SetFloatProp(&instance, p, v);
        break;
    }
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString:
        if (!IsStringValue(NextValue()))
            PropValueError();
        SetStrProp(&instance, p, ReadString());
        break;
    case TTypeKind::tkClass: {
        const TValueType t = NextValue();
        if (!p->SetObj)
            throw EReadError(QString("Property %1 is read-only").arg(p->Name));
        // nil is set at once. A name is kept as a fixup, because the component it names may not
        // have been read yet.
        if (t == TValueType::vaNil) {
            ReadValue();
            SetObjectProp(&instance, p, nullptr);
        } else if (t == TValueType::vaIdent) {
            FFixups.push_back({&instance, p, ReadIdent()});
        } else {
            PropValueError();
        }
        break;
    }
    default: PropValueError();
    }
}

// The fixups are taken out of the reader first, so none stay pending after a failure and the list
// is empty for the next read.
void TReader::ResolveFixups()
{
    std::vector<TFixup> fixups;
    fixups.swap(FFixups);
    for (const TFixup& f : fixups) {
        const QStringList parts = f.Name.split('.');
        TComponent* target = nullptr;
        // "Name" is the root itself or one of the root's components. "Owner.Name" finds the owner
        // the same way, then looks among the owner's components. Three or more parts are never
        // resolved.
        if (parts.size() == 1) {
            target = SysUtils::SameText(f.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(f.Name);
        } else if (parts.size() == 2) {
            TComponent* owner = SysUtils::SameText(parts[0], FRoot->Name()) ? FRoot : FRoot->FindComponent(parts[0]);
            target = owner ? owner->FindComponent(parts[1]) : nullptr;
        }
        if (!target)
            continue; // a reference outside what was read stays unset
        try {
            SetObjectProp(f.Instance, f.Prop, target);
        } catch (const Exception& e) {
            // A setter's error is re-raised as EReadError with the property name.
            throw EReadError(QString("Error reading %1: %2").arg(f.Prop->Name, e.Message()));
        }
    }
}

// --- Text form

namespace {

constexpr int StringChunk = 64; // characters per line of a long string
constexpr int BinaryChunk = 32; // bytes per line of binary data

// Printable ASCII goes between quotes with each quote doubled, and every other character becomes
// #code in decimal. "it's", a tab, "ok" gives 'it''s'#9'ok', é gives #233, and the empty string
// gives ''.
QString QuoteString(const QString& s)
{
    if (s.isEmpty())
        return "''";
    QString out;
    bool quoted = false;
    for (QChar c : s) {
        if (c >= ' ' && c <= '~') {
            if (!quoted) {
                out += '\'';
                quoted = true;
            }
            out += c;
            if (c == '\'')
                out += '\'';
        } else {
            if (quoted) {
                out += '\'';
                quoted = false;
            }
            out += '#';
            out += QString::number(c.unicode());
        }
    }
    if (quoted)
        out += '\'';
    return out;
}

// to_chars gives the shortest text that reads back as the same double. ".0" is added to integral
// values so the parser sees a float and not an integer: 2.0 gives "2", which becomes "2.0".
// "1e+20" already has its 'e' and is left as it is.
QString FloatText(double v) // finite, as the reader answers
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    QString s = QString::fromLatin1(buffer, int(r.ptr - buffer));
    if (!s.contains('.') && !s.contains('e'))
        s += ".0";
    return s;
}

// Builds the whole text in memory with CRLF line ends and two more spaces of indent per level.
class TBinaryToText {
public:
    explicit TBinaryToText(TStream& input) : FReader(input) {}

    QString Convert()
    {
        FReader.ReadSignature();
        // The final "end" gets a closing line break.
        ConvertObject(0, 0);
        FOut += "\r\n";
        return FOut;
    }

private:
    // No line break comes before the very first line.
    void StartLine(int indent)
    {
        if (!FOut.isEmpty())
            FOut += "\r\n";
        FOut += QString(indent, ' ');
    }

    // Names that are not dotted identifiers are refused, since the text form could not read them
    // back. An empty name is allowed only for the component name.
    QString Name(const QString& s, bool allowEmpty = false)
    {
        if ((allowEmpty && s.isEmpty()) || IsDottedIdent(s))
            return s;
        throw EReadError(QString("Invalid name in component stream: %1").arg(Printable(s)));
    }

    // Writes a header such as "object Button1: TButton [2]". ffInherited wins over ffInline when
    // both are set, and "[n]" is added only with ffChildPos.
    void ConvertObject(int indent, int depth)
    {
        if (depth >= MaxFilerNesting)
            throw EReadError(QString("Components nested more than %1 levels deep").arg(MaxFilerNesting));
        uint8_t flags;
        int32_t childPos;
        FReader.ReadPrefix(flags, childPos);
        const QString className = Name(FReader.ReadStr());
        const QString name = Name(FReader.ReadStr(), true);
        StartLine(indent);
        FOut += (flags & ffInherited) ? "inherited " : (flags & ffInline) ? "inline " : "object ";
        if (!name.isEmpty())
            FOut += name + ": ";
        FOut += className;
        if (flags & ffChildPos)
            FOut += QString(" [%1]").arg(childPos);
        while (!FReader.EndOfList())
            ConvertProperty(indent + 2, 0);
        // ReadListEnd here also keeps FListDepth balanced, since it never goes below zero.
        FReader.ReadListEnd();
        while (!FReader.EndOfList())
            ConvertObject(indent + 2, depth + 1);
        FReader.ReadListEnd();
        StartLine(indent);
        FOut += "end";
    }

    void ConvertProperty(int indent, int depth)
    {
        const QString name = Name(FReader.ReadStr());
        StartLine(indent);
        FOut += name + " =";
        ConvertValue(indent, true, depth);
    }

    // A string of up to 64 characters stays on one line. A longer one is cut into 64-character
    // pieces joined by " +": 130 characters give pieces of 64, 64 and 2. In a property each piece
    // starts a new, deeper line; in a list the first piece stays on the item's line.
    void ConvertString(const QString& s, int indent, bool property)
    {
        if (s.size() <= StringChunk) {
            if (property)
                FOut += ' ';
            FOut += QuoteString(s);
            return;
        }
        for (qsizetype at = 0; at < s.size(); at += StringChunk) {
            if (at > 0)
                FOut += " +";
            if (property)
                StartLine(indent + 2);
            else if (at > 0)
                StartLine(indent);
            FOut += QuoteString(s.mid(at, StringChunk));
        }
    }

    void ConvertValue(int indent, bool property, int depth)
    {
        if (depth >= MaxFilerNesting)
            throw EReadError(QString("Lists nested more than %1 levels deep").arg(MaxFilerNesting));
        // Strings come first because ConvertString places its own space or line break.
        const TValueType t = FReader.NextValue();
        if (IsStringValue(t)) {
            ConvertString(FReader.ReadString(), indent, property);
            return;
        }
        if (property)
            FOut += ' ';
        switch (t) {
        // Each list element gets a line of its own, two spaces deeper, between the parentheses.
        case TValueType::vaList:
            FReader.ReadValue();
            FOut += '(';
            while (!FReader.EndOfList()) {
                StartLine(indent + 2);
                ConvertValue(indent + 2, false, depth + 1);
            }
            FReader.ReadValue();
            FOut += ')';
            break;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64: FOut += QString::number(FReader.ReadInt64()); break;
        case TValueType::vaExtended: FOut += FloatText(FReader.ReadFloat()); break;
        // The 'd' suffix makes the parser write vaDouble again, so doubles survive the round trip.
        case TValueType::vaDouble: FOut += FloatText(FReader.ReadFloat()) + 'd'; break;
        case TValueType::vaIdent: FOut += Name(FReader.ReadIdent()); break;
        case TValueType::vaNull:
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil: FOut += FReader.ReadIdent(); break;
        // Upper-case hex, 32 bytes (64 digits) per line, between braces.
        case TValueType::vaBinary: {
            const QByteArray data = FReader.ReadBinary();
            FOut += '{';
            for (qsizetype at = 0; at < data.size(); at += BinaryChunk) {
                StartLine(indent + 2);
                FOut += QString::fromLatin1(data.mid(at, BinaryChunk).toHex().toUpper());
            }
            FOut += '}';
            break;
        }
        case TValueType::vaSet: {
            QStringList names = FReader.ReadSetNames();
            for (QString& n : names)
                n = Name(n);
            FOut += '[' + names.join(", ") + ']';
            break;
        }
        // Written as "<", then "item [n]" with properties, then "end" for each item, and ">" at
        // the close; the index appears only when the item has an integer.
        case TValueType::vaCollection:
            FReader.ReadValue();
            FOut += '<';
            while (!FReader.EndOfList()) {
                StartLine(indent + 2);
                FOut += "item";
                if (IsIntegerValue(FReader.NextValue()))
                    FOut += QString(" [%1]").arg(FReader.ReadInt64());
                FReader.CheckValue(TValueType::vaList);
                while (!FReader.EndOfList())
                    ConvertProperty(indent + 4, depth + 1);
                FReader.ReadValue();
                StartLine(indent + 2);
                FOut += "end";
            }
            FReader.ReadValue();
            FOut += '>';
            break;
        default: throw EReadError("Invalid property value");
        }
    }

    TReader FReader;
    QString FOut;
};

// Parses the text form and writes the binary form through a TWriter that writes straight to the
// output stream.
class TTextToBinary {
public:
    TTextToBinary(TParser& parser, TStream& output) : FParser(parser), FWriter(output) {}

    void Convert()
    {
        FWriter.WriteSignature();
        ConvertObject(0);
    }

private:
    bool AtObject() const
    {
        // The keywords match in any letter case, as does "end".
        return FParser.TokenSymbolIs("object") || FParser.TokenSymbolIs("inherited") || FParser.TokenSymbolIs("inline");
    }

    // A symbol, or symbols joined by dots.
    QString DottedName()
    {
        // Joins "Font . Name" into "Font.Name". Each part must be a symbol token.
        FParser.CheckToken(TParser::toSymbol);
        QString name = FParser.TokenString();
        FParser.NextToken();
        while (FParser.Token() == '.') {
            FParser.NextToken();
            FParser.CheckToken(TParser::toSymbol);
            name += '.' + FParser.TokenString();
            FParser.NextToken();
        }
        return name;
    }

    // Compares UTF-8 bytes with the limit and raises through the parser, so the message has the
    // line number.
    QString ShortString(const QString& s, int limit = 255)
    {
        if (s.toUtf8().size() > limit)
            FParser.Error(QString("Name too long: %1...").arg(s.left(32)));
        return s;
    }

    void ConvertObject(int depth)
    {
        if (depth >= MaxFilerNesting)
            FParser.Error(QString("Objects nested more than %1 levels deep").arg(MaxFilerNesting));
        uint8_t flags = 0;
        if (FParser.TokenSymbolIs("inherited"))
            flags |= ffInherited;
        else if (FParser.TokenSymbolIs("inline"))
            flags |= ffInline;
        else
            FParser.CheckTokenSymbol("object");
        FParser.NextToken();
        QString name;
        // With a colon, the first name is the component's name and the second its class. Without
        // one, only the class is given and the name stays empty.
        QString className = DottedName();
        if (FParser.Token() == ':') {
            FParser.NextToken();
            name = className;
            className = DottedName();
        }
        int32_t childPos = 0;
        if (FParser.Token() == '[') {
            FParser.NextToken();
            FParser.CheckToken(TParser::toInteger);
            // The child position is stored as an int32, so larger numbers are refused here rather
            // than cut down.
            if (FParser.TokenInt() < INT32_MIN || FParser.TokenInt() > INT32_MAX)
                FParser.Error("Integer overflow");
            childPos = int32_t(FParser.TokenInt());
            flags |= ffChildPos;
            FParser.NextToken();
            FParser.CheckToken(']');
            FParser.NextToken();
        }
        FWriter.WritePrefix(flags, childPos);
        // A class name of at most 0xEF bytes keeps its length byte below the prefix range that
        // ReadPrefix tests.
        FWriter.WriteStr(ShortString(className, 0xEF));
        FWriter.WriteStr(ShortString(name));
        // Properties run until an object keyword or "end"; nested objects follow, as in the binary
        // layout.
        while (!AtObject() && !FParser.TokenSymbolIs("end"))
            ConvertProperty(0);
        FWriter.WriteListEnd();
        while (AtObject())
            ConvertObject(depth + 1);
        FWriter.WriteListEnd();
        FParser.CheckTokenSymbol("end");
        FParser.NextToken();
    }

    void ConvertProperty(int depth)
    {
        FWriter.WriteStr(ShortString(DottedName()));
        FParser.CheckToken('=');
        FParser.NextToken();
        ConvertValue(depth);
    }

    void ConvertValue(int depth)
    {
        if (depth >= MaxFilerNesting)
            FParser.Error(QString("Lists nested more than %1 levels deep").arg(MaxFilerNesting));
        switch (FParser.Token()) {
        case TParser::toInteger:
            FWriter.WriteInteger(FParser.TokenInt());
            FParser.NextToken();
            break;
        case TParser::toFloat:
            if (FParser.FloatType() == 'd')
                FWriter.WriteDouble(FParser.TokenFloat());
            else
                FWriter.WriteFloat(FParser.TokenFloat());
            FParser.NextToken();
            break;
        case TParser::toString: {
            QString s = FParser.TokenString();
            FParser.NextToken();
            // Pieces joined by '+' become one string, undoing the line splitting of ConvertString.
            while (FParser.Token() == '+') {
                FParser.NextToken();
                FParser.CheckToken(TParser::toString);
                s += FParser.TokenString();
                FParser.NextToken();
            }
            FWriter.WriteString(s);
            break;
        }
        // True, False and nil come out as their own value types through WriteIdent.
        case TParser::toSymbol: FWriter.WriteIdent(ShortString(DottedName())); break;
        case '[': {
            FParser.NextToken();
            QStringList names;
            // "[]" gives an empty set, which is just the ending empty name.
            if (FParser.Token() != ']') {
                for (;;) {
                    FParser.CheckToken(TParser::toSymbol);
                    names << ShortString(FParser.TokenString());
                    FParser.NextToken();
                    if (FParser.Token() != ',')
                        break;
                    FParser.NextToken();
                }
            }
            FParser.CheckToken(']');
            FParser.NextToken();
            FWriter.WriteSetNames(names);
            break;
        }
        case '(':
            FParser.NextToken();
            FWriter.WriteListBegin();
            while (FParser.Token() != ')')
                ConvertValue(depth + 1);
            FParser.NextToken();
            FWriter.WriteListEnd();
            break;
        // HexToBinary consumes the braces and moves to the next token itself.
        case '{': FWriter.WriteBinary(FParser.HexToBinary()); break;
        case '<':
            FParser.NextToken();
            FWriter.WriteValue(TValueType::vaCollection);
            // Each item is "item", an optional "[index]", its properties, and "end", matching
            // SkipValue and ConvertValue on the binary side.
            while (FParser.Token() != '>') {
                FParser.CheckTokenSymbol("item");
                FParser.NextToken();
                if (FParser.Token() == '[') {
                    FParser.NextToken();
                    FParser.CheckToken(TParser::toInteger);
                    FWriter.WriteInteger(FParser.TokenInt());
                    FParser.NextToken();
                    FParser.CheckToken(']');
                    FParser.NextToken();
                }
                FWriter.WriteListBegin();
                while (!FParser.TokenSymbolIs("end"))
                    ConvertProperty(depth + 1);
                FWriter.WriteListEnd();
                // Moves past the item's "end".
                FParser.NextToken();
            }
            // Moves past the closing '>'.
            FParser.NextToken();
            FWriter.WriteListEnd();
            break;
        default: FParser.Error("Invalid property value");
        }
    }

    TParser& FParser;
    TWriter FWriter;
};

} // namespace

void ObjectBinaryToText(TStream& input, TStream& output)
{
    // The text is written out as UTF-8 without a byte-order mark, which TParser's stream
    // constructor reads as UTF-8.
    const QString text = TBinaryToText(input).Convert();
    output.WriteBytes(text.toUtf8());
}

void ObjectTextToBinary(TStream& input, TStream& output)
{
    // The parser takes in the rest of the input stream as text before any conversion starts.
    TParser parser(input);
    TTextToBinary(parser, output).Convert();
}

// In-memory form: the binary data is read from a memory stream over the given bytes.
QString ObjectBinaryToText(const QByteArray& binary)
{
    TMemoryStream input(binary);
    return TBinaryToText(input).Convert();
}

// In-memory form: the binary result is gathered in a memory stream and returned whole.
QByteArray ObjectTextToBinary(const QString& text)
{
    TParser parser(text);
    TMemoryStream output;
    TTextToBinary(parser, output).Convert();
    return output.Data();
}
