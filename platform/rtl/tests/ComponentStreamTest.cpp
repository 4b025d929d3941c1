/*
 * Tests the binary component stream. One group fixes the exact bytes the writer produces for a
 * whole object and for each value type, and checks that reading those bytes restores the same
 * state. Another converts floats to and from the 10-byte extended form, refusing values a double
 * cannot hold. The rest check how the reader handles children, references, values a property
 * cannot take, truncated or oversized input and deep nesting. Most tests write a fixture, read it
 * into a fresh instance and compare bytes as spaced hex, so a mismatch shows the offset.
 * RegisterClass comes before reads that must create child objects by class name.
 */
#include "StreamFixture.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Raw bytes.
QByteArray B(std::initializer_list<int> bytes)
{
    // Each int becomes one char, so literals 0 to 255 give that byte; 0xFF becomes char -1, which
    // is the byte FF.
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// Reads one component from the bytes into an existing fixture; exceptions from the reader reach
// the caller, which the EXPECT_THROW checks rely on.
void Read(const QByteArray& bytes, TFixture& f)
{
    TMemoryStream s(bytes);
    TReader r(s);
    r.ReadComponent(f);
}

// These values are spelled out byte by byte in GoldenBytesOfOneObject, so a change here must be
// matched there.
void FillGolden(TFixture& f)
{
    f.SetName("Fix1");
    f.SetCount(5);
    f.SetColor(clWhite);
    f.SetKind(TFixtureKind::fkFrame);
    f.SetOptions(0b101);
    f.SetVisible(false);
    f.SetCaption("Hi");
    f.SetRatio(1.5);
    f.Blob = B({1, 2, 3});
}

// Every kind of value, children two levels deep, a component reference.
void FillRich(TFixture& f)
{
    // Starts from the golden values, then overrides Caption and Ratio and fills the rest.
    FillGolden(f);
    f.SetBig(int64_t(1) << 40);
    // Non-ASCII letters, quotes, a CR LF and an 80-character run exercise the string encodings and
    // the quoting of the text form.
    f.SetCaption(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e 'quoted'\r\n") + QString(80, 'x'));
    // -0.1 has no exact binary form, so the round trip checks it survives the extended conversion
    // unchanged.
    f.SetRatio(-0.1);
    f.SetLetter(u'Q');
    f.Font()->SetName("Segoe UI");
    f.Font()->SetHeight(-300);
    f.Font()->SetStyle(fsBold | fsUnderline);
    f.Font()->SetCharset(RUSSIAN_CHARSET);
    f.Font()->SetColor(0x123456);
    // The empty item and the 300-character item cover both ends: 300 exceeds the 255 a one-byte
    // length can hold.
    f.Items = {"one", "", QString(300, 'z')};
    // The kid and its own child give two levels of ownership; all of them are freed with f.
    auto* kid = new TFixture(&f);
    kid->SetName("Kid");
    kid->SetCount(-70000);
    auto* grandKid = new TFixture(kid);
    grandKid->SetName("GrandKid");
    grandKid->SetKind(TFixtureKind::fkButton);
    auto* other = new TFixture(&f);
    other->SetName("Other");
    // Link points at a child, so the reader can only resolve it after the children in "Kids" are
    // created.
    f.SetLink(kid);
}

// A component that streams the components it owns as its children.
class TTree : public TComponent {
    RTL_CLASS_INFO
public:
    using TComponent::TComponent;
    int32_t Level() const { return FLevel; }
    void SetLevel(int32_t v) { FLevel = v; }
    // Reports each owned component in ownership order, so the writer nests every owned component
    // under this one; the second argument is ignored.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            proc(Components(i));
    }

private:
    // Starts at the declared default 0, so a Level of 0 is not written; Root's record in the
    // expected bytes has no Level.
    int32_t FLevel = 0;
};

const TClassInfo* TTree::StaticClassInfo()
{
    // Built once on first call; Default(0) is what lets the writer omit Level when it is 0.
    static const TClassInfo* info = TClassInfoBuilder<TTree>("TTree", TComponent::StaticClassInfo())
                                        .Prop("Level", TypeInfoInteger(), &TTree::Level, &TTree::SetLevel)
                                        .Default(0)
                                        .Build();
    return info;
}

} // namespace

TEST(ComponentStream, GoldenBytesOfOneObject)
{
    TFixture f(nullptr);
    FillGolden(f);
    // Count 5 fits the int8 form (type 2). Options 0b101 lists foA and foC, and the empty name 0
    // ends the set. False is the lone type byte 08. Font.Height F5 is -11 as int8. Font's
    // sub-properties appear under dotted names with their current values even though FillGolden
    // leaves Font untouched.
    const QByteArray expected = QByteArray("TPF0") + S("TFixture") + S("Fix1") +
                                S("Count") + B({0x02, 5}) +
                                S("Color") + B({0x07}) + S("clWhite") +
                                S("Kind") + B({0x07}) + S("fkFrame") +
                                S("Options") + B({0x0B}) + S("foA") + S("foC") + B({0}) +
                                S("Visible") + B({0x08}) +
                                S("Caption") + B({0x06}) + S("Hi") +
                                // 1.5 as x87 extended: mantissa C000000000000000, exponent 3FFF
                                S("Ratio") + B({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}) +
                                S("Font.Charset") + B({0x07}) + S("DEFAULT_CHARSET") +
                                S("Font.Color") + B({0x07}) + S("clWindowText") +
                                S("Font.Height") + B({0x02, 0xF5}) +
                                S("Font.Name") + B({0x06}) + S("Tahoma") +
                                S("Font.Style") + B({0x0B, 0}) +
                                S("Blob") + B({0x0A, 3, 0, 0, 0, 1, 2, 3}) +
                                B({0}) + // end of properties
                                B({0});  // no child components
    // Comparing as spaced hex text makes a failure print both streams readably instead of raw
    // bytes.
    EXPECT_EQ(Write(f).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Reading the expected bytes, not the writer's output, proves that the reader accepts this
    // exact layout.
    TFixture back(nullptr);
    Read(expected, back);
    EXPECT_EQ(back.Name(), "Fix1");
    EXPECT_EQ(back.Count(), 5);
    EXPECT_EQ(back.Color(), clWhite);
    EXPECT_EQ(back.Kind(), TFixtureKind::fkFrame);
    EXPECT_EQ(back.Options(), 0b101u);
    EXPECT_FALSE(back.Visible());
    EXPECT_EQ(back.Caption(), "Hi");
    EXPECT_EQ(back.Ratio(), 1.5);
    EXPECT_EQ(back.Blob, B({1, 2, 3}));
    // Loaded must run exactly once per read, and the loading flags must be cleared afterwards.
    EXPECT_EQ(back.LoadedCalls, 1);
    EXPECT_EQ(back.ComponentState() & (csLoading | csReading), 0u);
}

TEST(ComponentStream, ValueTypes)
{
    // A writer call, the exact bytes it must produce, and a check that reading those bytes gives
    // the value back.
    struct Case {
        const char* What;
        std::function<void(TWriter&)> Write;
        QByteArray Bytes;
        std::function<bool(TReader&)> ReadsBack;
    };
    const QString eAcute = QString::fromUtf8("\xc3\xa9");
    // The integers sit at form boundaries. -128 is the smallest int8. 128 is one past the int8
    // maximum, so it takes int16. -32769 is one below the int16 minimum, so it takes int32. 2^40
    // needs int64: little-endian byte 5 is 1. The "true" and "nil" identifiers become the single
    // type bytes 09 and 0D, not ident records. é is one UTF-16 unit (count 1, E9 00) but two UTF-8
    // bytes (count 2).
    const Case cases[] = {
        {"int8", [](TWriter& w) { w.WriteInteger(-128); }, B({2, 0x80}), [](TReader& r) { return r.ReadInteger() == -128; }},
        {"int16", [](TWriter& w) { w.WriteInteger(128); }, B({3, 0x80, 0}), [](TReader& r) { return r.ReadInteger() == 128; }},
        {"int32", [](TWriter& w) { w.WriteInteger(-32769); }, B({4, 0xFF, 0x7F, 0xFF, 0xFF}),
         [](TReader& r) { return r.ReadInteger() == -32769; }},
        {"int64", [](TWriter& w) { w.WriteInteger(int64_t(1) << 40); }, B({19, 0, 0, 0, 0, 0, 1, 0, 0}),
         [](TReader& r) { return r.ReadInt64() == int64_t(1) << 40; }},
        {"extended", [](TWriter& w) { w.WriteFloat(-2.0); }, B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}),
         [](TReader& r) { return r.ReadFloat() == -2.0; }},
        {"double", [](TWriter& w) { w.WriteDouble(0.5); }, B({21, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}),
         [](TReader& r) { return r.ReadFloat() == 0.5; }},
        {"string", [](TWriter& w) { w.WriteString("ab"); }, B({6, 2, 'a', 'b'}), [](TReader& r) { return r.ReadString() == "ab"; }},
        {"long string", [](TWriter& w) { w.WriteString(QString(256, 'a')); }, B({12, 0, 1, 0, 0}) + QByteArray(256, 'a'),
         [](TReader& r) { return r.ReadString() == QString(256, 'a'); }},
        {"wide string", [&](TWriter& w) { w.WriteString(eAcute); }, B({18, 1, 0, 0, 0, 0xE9, 0}),
         [&](TReader& r) { return r.ReadString() == eAcute; }},
        {"utf-8 string", [&](TWriter& w) { w.WriteUTF8String(eAcute); }, B({20, 2, 0, 0, 0, 0xC3, 0xA9}),
         [&](TReader& r) { return r.ReadString() == eAcute; }},
        {"ident", [](TWriter& w) { w.WriteIdent("clRed"); }, B({7}) + S("clRed"), [](TReader& r) { return r.ReadIdent() == "clRed"; }},
        {"false", [](TWriter& w) { w.WriteBoolean(false); }, B({8}), [](TReader& r) { return !r.ReadBoolean(); }},
        {"true ident", [](TWriter& w) { w.WriteIdent("true"); }, B({9}), [](TReader& r) { return r.ReadBoolean(); }},
        {"nil", [](TWriter& w) { w.WriteIdent("nil"); }, B({13}), [](TReader& r) { return r.ReadIdent() == "nil"; }},
        {"binary", [](TWriter& w) { w.WriteBinary(B({1, 2})); }, B({10, 2, 0, 0, 0, 1, 2}),
         [](TReader& r) { return r.ReadBinary() == B({1, 2}); }},
        {"set", [](TWriter& w) { w.WriteSet(FixtureOptionsType(), 0b110); }, B({11}) + S("foB") + S("foC") + B({0}),
         [](TReader& r) { return r.ReadSet(FixtureOptionsType()) == 0b110; }},
        {"list",
         [](TWriter& w) {
             w.WriteListBegin();
             w.WriteInteger(1);
             w.WriteListEnd();
         },
         B({1, 2, 1, 0}),
         [](TReader& r) {
             r.ReadListBegin();
             const bool one = r.ReadInteger() == 1;
             const bool end = r.EndOfList();
             r.ReadListEnd();
             return one && end;
         }},
    };
    // Each case gets a fresh stream, writer and reader, so one case's leftovers cannot affect the
    // next.
    for (const Case& c : cases) {
        TMemoryStream s;
        TWriter w(s);
        c.Write(w);
        EXPECT_EQ(s.Data().toHex(' ').toStdString(), c.Bytes.toHex(' ').toStdString()) << c.What;
        EXPECT_EQ(uint8_t(s.Data()[0]), uint8_t(c.Bytes[0])) << c.What;
        s.SetPosition(0);
        TReader r(s);
        EXPECT_TRUE(c.ReadsBack(r)) << c.What;
        // Reading must consume exactly the bytes written, no more and no less.
        EXPECT_EQ(s.Position(), s.Size()) << c.What;
        s.SetPosition(0);
        TReader skipper(s);
        // SkipValue must step over each value type by the same length that reading it takes.
        skipper.SkipValue();
        EXPECT_EQ(s.Position(), s.Size()) << c.What << " (skipped)";
    }
}

TEST(ComponentStream, ExtendedConversion)
{
    // The list covers both signed zeros, the smallest subnormal, the smallest normal double, the
    // largest double and infinity.
    const double values[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1e300, -1e-300, 5e-324, 2.2250738585072014e-308,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()};
    for (double v : values) {
        uint8_t x[10];
        DoubleToExtended(v, x);
        const double back = ExtendedToDouble(x);
        EXPECT_EQ(back, v) << v;
        // -0.0 == 0.0, so the sign is checked separately.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    uint8_t x[10];
    DoubleToExtended(5e-324, x); // the smallest subnormal double: 2^-1074
    // The subnormal double becomes a normal extended. The mantissa's top byte is 80 (explicit
    // integer bit), and the exponent 3BCD = 15309 = 16383 - 1074 is stored little-endian as cd 3b.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(x), 10).toHex().toStdString(), "0000000000000080cd3b");
    // Only NaN-ness is checked; the payload need not survive.
    DoubleToExtended(std::nan(""), x);
    EXPECT_TRUE(std::isnan(ExtendedToDouble(x)));
}

// A float property read from the stream writes back to the same bytes, through the binary and
// the text form; values the text cannot hold are refused by the reader and the converter alike.
TEST(ComponentStream, FloatValuesRoundTripOrAreRefused)
{
    // Both prefixes are shared by every case; the two trailing zeros end the property list and the
    // child list.
    const QByteArray head = QByteArray("TPF0") + S("TFixture") + S("F");
    const QByteArray end = B({0, 0});
    struct Case {
        const char* What;
        QByteArray Value;   // type byte and data of "Ratio"
        QByteArray Written; // what the writer writes for it; empty: the default, not written
    };
    // 0.5 in extended: mantissa top byte 80 with exponent 3FFE, one below the bias 3FFF.
    const QByteArray half = B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F});
    // Read values are normalised on writing. Integer 3 becomes 1.1b × 2^1 (C0, exponent 4000). The
    // unnormal mantissa 40 with exponent 3FFF is 0.1b = 0.5. An all-ones mantissa with exponent
    // 3FFF rounds to 2.0. A value below the double range becomes zero. Negative zero is written
    // the same as the default, which is not written.
    const Case accepted[] = {
        {"double", B({21, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}), half},
        {"integer", B({2, 3}), B({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40})},
        {"unnormal extended", B({5, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}), half},
        {"extended past double precision", B({5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}),
         B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40})},
        {"subnormal double", B({21, 1, 0, 0, 0, 0, 0, 0, 0}), B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
        {"largest double", B({21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F}),
         B({5, 0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43})},
        {"extended below the double range", B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x3B}), {}},
        {"negative zero", B({21, 0, 0, 0, 0, 0, 0, 0, 0x80}), {}},
    };
    for (const Case& c : accepted) {
        const QByteArray input = head + S("Ratio") + c.Value + end;
        TFixture f(nullptr);
        ASSERT_NO_THROW(Read(input, f)) << c.What;
        const QByteArray written = Write(f);
        // When Written is empty, the check is that "Ratio" does not appear at all, since the value
        // equals the default.
        EXPECT_EQ(written.contains(S("Ratio") + c.Written), !c.Written.isEmpty()) << c.What;
        TFixture again(nullptr);
        Read(written, again);
        // Rereading and writing again must give identical bytes, so the normalised form is stable.
        EXPECT_EQ(Write(again), written) << c.What;
        // Binary -> text -> binary keeps the value, and the text is its own fixed point.
        const QString text = ObjectBinaryToText(input);
        const QByteArray binary = ObjectTextToBinary(text);
        TFixture fromText(nullptr);
        Read(binary, fromText);
        // Bit patterns are compared so that a sign lost on zero would show up.
        EXPECT_EQ(std::bit_cast<uint64_t>(fromText.Ratio()), std::bit_cast<uint64_t>(f.Ratio())) << c.What;
        EXPECT_EQ(ObjectBinaryToText(binary).toStdString(), text.toStdString()) << c.What;
    }
    // The reader and the text converter must both refuse each of these, so neither accepts a
    // stream the other rejects. The last case has the largest double's exponent (43FE) but all 64
    // mantissa bits set, so rounding to 53 bits carries past the largest double.
    const Case refused[] = {
        {"double NaN with a payload", B({21, 0, 0, 0, 0, 0x2F, 0, 0xFF, 0xFF}), {}},
        {"double +infinity", B({21, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F}), {}},
        {"double -infinity", B({21, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF}), {}},
        {"extended NaN", B({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}), {}},
        {"extended -infinity", B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}), {}},
        {"extended pseudo-infinity", B({5, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F}), {}},
        {"extended beyond the double range", B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x44}), {}},
        {"extended rounding beyond the largest double",
         B({5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}), {}},
    };
    for (const Case& c : refused) {
        const QByteArray input = head + S("Ratio") + c.Value + end;
        TFixture f(nullptr);
        EXPECT_THROW(Read(input, f), EReadError) << c.What;
        EXPECT_THROW(ObjectBinaryToText(input), EReadError) << c.What;
    }
    // The fuzzer's finding: the NaN above inside a longer stream (also a seed of the fuzz target).
    const QByteArray finding = QByteArray::fromHex(
        "545046300854466f4103666f42000756697369626c65080743617074696f6e1208000000630061006600e90020002700"
        "7800270005526174696f15000000002f00ffff00007601000005436f6c6f720705636c526564044b696e640708666b42"
        "7574746f6e074f7074696f6e730b03666f4103666f42000756697369626c65080743617074696f6e1208000000630061"
        "006600e900200027007800270005526174696f0500000000000000c0fe3f064c657474657206015a0c466f6e742e4368"
        "6172736574070f44454641554c545f434841525345540a466f6e742e436f6c6f72070c636c57696e646f775465788c77"
        "5402f509466f6e742e4e616d6506065461686f6d610a466f6e742e5374ff830000000020626c");
    // The message must name both the class and the property that failed.
    TFixture found(nullptr);
    try {
        Read(finding, found);
        ADD_FAILURE() << "the finding was read";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message().toStdString(),
                  "Error reading TFixture.Ratio: Invalid floating point value in component stream");
    }
    // A single-precision property takes what a float holds.
    TFixture single(nullptr);
    // The property holds a float, so the double must lie within float range. FLT_MAX is accepted;
    // the slightly larger double (mantissa byte F0 instead of E0) is refused.
    EXPECT_NO_THROW(Read(head + S("Scale") + B({21, 0, 0, 0, 0xE0, 0xFF, 0xFF, 0xEF, 0x47}) + end, single)); // FLT_MAX
    EXPECT_EQ(single.Scale(), std::numeric_limits<float>::max());
    EXPECT_THROW(Read(head + S("Scale") + B({21, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xEF, 0x47}) + end, single), EReadError);
    // The writer refuses what the reader would refuse, rather than save a stream that cannot load.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        // Without this, the writer could save a NaN or infinity that the reader then refuses.
        TFixture f(nullptr);
        f.SetRatio(v);
        EXPECT_THROW(Write(f), EWriteError) << v;
    }
}

TEST(ComponentStream, RoundTripThroughAFreshInstance)
{
    // Registration lets the reader create the children by class name.
    RegisterClass(TFixture::StaticClassInfo());
    TFixture f(nullptr);
    FillRich(f);
    const QByteArray bytes = Write(f);

    TFixture back(nullptr);
    Read(bytes, back);
    // The rewritten bytes must equal the original, covering every property, child and the
    // reference at once.
    EXPECT_EQ(Write(back).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
    EXPECT_EQ(back.Caption(), f.Caption());
    EXPECT_EQ(back.Big(), f.Big());
    EXPECT_EQ(back.Ratio(), -0.1);
    EXPECT_EQ(back.Letter(), u'Q');
    EXPECT_TRUE(*back.Font() == *f.Font());
    EXPECT_EQ(back.Items, f.Items);
    ASSERT_EQ(back.Kids().size(), 2u);
    TFixture* kid = back.Kids()[0];
    EXPECT_EQ(kid->Name(), "Kid");
    EXPECT_EQ(kid->Count(), -70000);
    ASSERT_EQ(kid->Kids().size(), 1u);
    EXPECT_EQ(kid->Kids()[0]->Kind(), TFixtureKind::fkButton);
    EXPECT_EQ(kid->Kids()[0]->LoadedCalls, 1);
    // This holds only if references are resolved after all children are created, because Link is
    // written before the children.
    EXPECT_EQ(back.Link(), kid); // resolved once the children defined in "Kids" exist
}

TEST(ComponentStream, ChildComponentsAndReferences)
{
    RegisterClass(TFixture::StaticClassInfo());
    // Root's Link names Second, which only appears later in the text; First's Link names its
    // owner. Both must resolve after the whole object is read.
    const QString text = "object Root: TFixture\r\n"
                         "  Link = Second\r\n"
                         "  object First: TFixture\r\n"
                         "    Count = 1\r\n"
                         "    Link = Root\r\n"
                         "  end\r\n"
                         "  object Second: TFixture\r\n"
                         "  end\r\n"
                         "end\r\n";
    TFixture root(nullptr);
    Read(ObjectTextToBinary(text), root);
    ASSERT_EQ(root.ComponentCount(), 2);
    auto* first = DynamicCast<TFixture>(root.FindComponent("First"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(first->Link(), &root);
    EXPECT_EQ(root.Link(), root.FindComponent("Second"));
    EXPECT_EQ(first->LoadedCalls, 1);
    EXPECT_EQ(root.LoadedCalls, 1);

    TFixture outside(nullptr);
    Read(ObjectTextToBinary("object F: TFixture\r\n  Link = Elsewhere.Thing\r\nend\r\n"), outside);
    // A dotted name pointing outside the stream leaves the reference unset; the read still
    // succeeds.
    EXPECT_EQ(outside.Link(), nullptr); // a reference to what the stream does not hold stays unset

    const QString unknown = "object Root: TFixture\r\n  object X: TNoSuchClass\r\n  end\r\nend\r\n";
    TFixture other(nullptr);
    // An unknown class aborts the read with EClassNotFound, and the loading flags must still be
    // cleared on the way out.
    EXPECT_THROW(Read(ObjectTextToBinary(unknown), other), EClassNotFound);
    EXPECT_EQ(other.ComponentState() & (csLoading | csReading), 0u);
}

TEST(ComponentStream, ChildrenFromGetChildrenAreWrittenAndCreatedOnReading)
{
    RegisterClass(TTree::StaticClassInfo());
    TTree root(nullptr);
    root.SetName("Root");
    auto* a = new TTree(&root);
    a->SetName("A");
    a->SetLevel(1);
    auto* b = new TTree(a);
    b->SetName("B");
    b->SetLevel(2);
    TMemoryStream s;
    TWriter w(s);
    w.WriteComponent(root);
    // Root writes no properties because Level 0 is the default. Each object ends its properties
    // with 0, then lists its children, then 0.
    const QByteArray expected = QByteArray("TPF0") + S("TTree") + S("Root") + B({0}) +
                                S("TTree") + S("A") + S("Level") + B({2, 1, 0}) +
                                S("TTree") + S("B") + S("Level") + B({2, 2, 0}) + B({0}) + // B, no children
                                B({0}) +                                                    // end of A's children
                                B({0});                                                     // end of Root's children
    EXPECT_EQ(s.Data().toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Every child read is owned by the root, as the class library's reader does it.
    TTree back(nullptr);
    s.SetPosition(0);
    TReader r(s);
    // The reader hangs B under the root rather than under A, so root owns both A and B.
    r.ReadComponent(back);
    ASSERT_EQ(back.ComponentCount(), 2);
    EXPECT_EQ(back.Components(0)->Name(), "A");
    EXPECT_EQ(static_cast<TTree*>(back.Components(1))->Level(), 2);
}

TEST(ComponentStream, FlexibleValuesAndValuesAPropertyCannotTake)
{
    struct Case {
        const char* Text; // one property line
        bool Accepted;
        std::function<bool(const TFixture&)> Check;
    };
    // Conversions the property can make are accepted: an int32 value of 70000, a hex colour, a
    // charset as number or name, and a case-insensitive identifier. Values out of range, of the
    // wrong type, or naming missing properties are refused.
    const Case cases[] = {
        {"Count = 70000", true, [](const TFixture& f) { return f.Count() == 70000; }},
        {"Big = 5", true, [](const TFixture& f) { return f.Big() == 5; }},
        {"Color = $00FF00", true, [](const TFixture& f) { return f.Color() == 0x00FF00; }},
        {"Color = clRed", true, [](const TFixture& f) { return f.Color() == clRed; }},
        {"Font.Charset = 204", true, [](const TFixture& f) { return f.Font()->Charset() == 204; }},
        {"font.charset = russian_charset", true, [](const TFixture& f) { return f.Font()->Charset() == 204; }},
        {"Kind = 1", true, [](const TFixture& f) { return f.Kind() == TFixtureKind::fkButton; }},
        {"Visible = False", true, [](const TFixture& f) { return !f.Visible(); }},
        {"Ratio = 3", true, [](const TFixture& f) { return f.Ratio() == 3.0; }},
        {"Ratio = 0.25d", true, [](const TFixture& f) { return f.Ratio() == 0.25; }},
        {"Caption = 'x'#233", true, [](const TFixture& f) { return f.Caption() == QString::fromUtf8("x\xc3\xa9"); }},
        {"Letter = 'A'", true, [](const TFixture& f) { return f.Letter() == u'A'; }},
        {"Link = nil", true, [](const TFixture& f) { return f.Link() == nullptr; }},
        {"Count = 'abc'", false, nullptr},
        {"Count = 3000000000", false, nullptr},
        {"Font.Charset = 256", false, nullptr},
        {"Color = clNoSuchColor", false, nullptr},
        {"Kind = fkBogus", false, nullptr},
        {"Kind = 3", false, nullptr},
        {"Options = [foA, foZ]", false, nullptr},
        {"Visible = 'yes'", false, nullptr},
        {"Ratio = 'x'", false, nullptr},
        {"Caption = 12", false, nullptr},
        {"Letter = 'AB'", false, nullptr},
        {"Font = 1", false, nullptr},
        {"Nope = 1", false, nullptr},
        {"Font.Nope = 1", false, nullptr},
        {"Caption.Nope = 1", false, nullptr},
        {"Name = 'not valid'", false, nullptr},
    };
    for (const Case& c : cases) {
        // Each line goes into a minimal object and is converted outside the EXPECT, so every line
        // must be valid text syntax; the refusals must then come from the reader.
        const QByteArray bytes = ObjectTextToBinary(QString("object F: TFixture\r\n  %1\r\nend\r\n").arg(c.Text));
        TFixture f(nullptr);
        if (c.Accepted) {
            EXPECT_NO_THROW(Read(bytes, f)) << c.Text;
            EXPECT_TRUE(c.Check(f)) << c.Text;
        } else {
            EXPECT_THROW(Read(bytes, f), EReadError) << c.Text;
        }
    }
}

TEST(ComponentStream, ErrorsNameTheProperty)
{
    TFixture f(nullptr);
    try {
        Read(ObjectTextToBinary("object Fix: TFixture\r\n  Nope = 1\r\nend"), f);
        FAIL();
    } catch (const EReadError& e) {
        // Read errors are prefixed with "Error reading <component>.<property>:".
        EXPECT_EQ(e.Message(), "Error reading Fix.Nope: Property Nope does not exist");
    }
    try {
        // The signature "TPF1" differs from "TPF0"; the message has no property prefix because no
        // object has been started.
        Read(QByteArray("TPF1") + S("TFixture") + S("F") + B({0, 0}), f);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Invalid stream format");
    }
    // Two bytes cannot even hold the four-byte signature.
    EXPECT_THROW(Read(QByteArray("TP"), f), EReadError);
}

TEST(ComponentStream, EveryTruncationRaisesCleanly)
{
    TFixture f(nullptr);
    FillRich(f);
    const QByteArray bytes = Write(f);
    // Every proper prefix, from empty up to one byte short, must fail in both the reader and the
    // converter. The reader must also leave no loading flag set after a partial read.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        TFixture back(nullptr);
        EXPECT_THROW(Read(bytes.left(n), back), Exception) << "length " << n;
        EXPECT_EQ(back.ComponentState() & (csLoading | csReading), 0u);
        EXPECT_THROW(ObjectBinaryToText(bytes.left(n)), Exception) << "length " << n;
    }
}

TEST(ComponentStream, HugeLengthsAreRejectedBeforeAllocating)
{
    const QByteArray head = QByteArray("TPF0") + S("TFixture") + S("F");
    // Each length claims far more than the three or four bytes that follow. The wide string's
    // 3FFFFFFF characters at two bytes each come to almost 2 GiB. 80000000 is negative as a signed
    // int32.
    const QByteArray bodies[] = {
        S("Caption") + B({12, 0xFF, 0xFF, 0xFF, 0x7F}) + "abc",     // long string
        S("Caption") + B({18, 0xFF, 0xFF, 0xFF, 0x3F}) + "abcd",    // wide string
        S("Caption") + B({20, 0x00, 0x00, 0x00, 0x80}) + "abc",     // negative length
        S("Blob") + B({10, 0xFF, 0xFF, 0xFF, 0x7F}) + "abc",        // binary
        S("Caption") + B({6, 200}) + "abc",                          // short string past the end
    };
    for (const QByteArray& body : bodies) {
        TFixture f(nullptr);
        // Each length must be refused before anything is allocated, by both the reader and the
        // converter.
        EXPECT_THROW(Read(head + body, f), EReadError) << body.toHex().toStdString();
        EXPECT_THROW(ObjectBinaryToText(head + body), EReadError);
    }
    // A child count beyond the data of the defined property.
    TFixture f(nullptr);
    // As built below, "Kids" data is a 4-byte child count followed by the children. Here the 4
    // data bytes claim 65535 children (FF FF 00 00) with nothing after them.
    EXPECT_THROW(Read(head + S("Kids") + B({10, 4, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}), f), EReadError);
}

TEST(ComponentStream, DeepNestingIsLimited)
{
    // Children inside children through the "Kids" defined property, 100 deep.
    QByteArray inner = QByteArray("TPF0") + S("TFixture") + S("") + B({0, 0});
    for (int i = 0; i < 100; ++i) {
        // Each wrap makes the previous stream the only child, with the binary length taken from
        // the bytes actually built.
        QByteArray kids = B({1, 0, 0, 0}) + inner;
        QByteArray size(4, 0);
        qToLittleEndian<int32_t>(int32_t(kids.size()), size.data());
        inner = QByteArray("TPF0") + S("TFixture") + S("") + S("Kids") + B({10}) + size + kids + B({0, 0});
    }
    TFixture f(nullptr);
    // The reader must refuse this depth with EReadError rather than recurse a hundred levels.
    EXPECT_THROW(Read(inner, f), EReadError);

    // Lists in lists.
    const QByteArray lists = QByteArray(100, 1) + QByteArray(100, 0);
    TMemoryStream s(lists);
    TReader r(s);
    EXPECT_THROW(r.SkipValue(), EReadError);
    const QByteArray deepProperty = QByteArray("TPF0") + S("TFixture") + S("") + S("Items") + lists + B({0, 0});
    EXPECT_THROW(ObjectBinaryToText(deepProperty), EReadError);
    EXPECT_THROW(Read(deepProperty, f), EReadError);
    // Child objects in child objects.
    QByteArray objects = QByteArray("TPF0");
    for (int i = 0; i < 100; ++i)
        objects += S("TFixture") + S("") + B({0});
    objects += QByteArray(101, 0);
    EXPECT_THROW(ObjectBinaryToText(objects), EReadError);
    // With the class registered, only the depth limit can make this read fail, not an unknown
    // class.
    RegisterClass(TFixture::StaticClassInfo());
    EXPECT_THROW(Read(objects, f), EReadError);
}

TEST(ComponentStream, ReaderStopsAtTheEndOfTheComponent)
{
    TFixture f(nullptr);
    FillGolden(f);
    TMemoryStream s;
    {
        TWriter w(s);
        w.WriteComponent(f);
    }
    // The writer's scope ended above, so end measures everything it wrote; "after" is then
    // appended past it.
    const int64_t end = s.Size();
    s.WriteBytes("after");
    s.SetPosition(0);
    {
        TFixture back(nullptr);
        TReader r(s);
        r.ReadComponent(back);
    }
    // The reader must stop right after the component's last byte and leave the trailing bytes
    // unread.
    EXPECT_EQ(s.Position(), end);
}
