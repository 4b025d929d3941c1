// Feeds arbitrary bytes to the component reader (into a fixture with every kind of property
// and children read through a defined property) and, as text, to the text-form converters.
#include "StreamFixture.h"

#include "rtl/Parser.h"

#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void FuzzBinary(const QByteArray& bytes)
{
    TFixture f(nullptr);
    try {
        TMemoryStream s(bytes);
        TReader r(s);
        r.ReadComponent(f);
    } catch (const Exception&) {
        Check((f.ComponentState() & (csLoading | csReading)) == 0);
        return;
    }
    // Whatever was read writes and reads back.
    TMemoryStream out;
    {
        TWriter w(out);
        w.WriteComponent(f);
    }
    out.SetPosition(0);
    TFixture again(nullptr);
    TReader r(out);
    r.ReadComponent(again);
    TMemoryStream out2;
    TWriter w2(out2);
    w2.WriteComponent(again);
    Check(out2.Data() == out.Data());
}

void FuzzText(const QByteArray& bytes)
{
    QByteArray binary;
    try {
        binary = ObjectTextToBinary(TParser::DecodeText(bytes));
    } catch (const Exception&) {
        return;
    }
    QString text;
    try {
        text = ObjectBinaryToText(binary);
    } catch (const Exception&) {
        return; // e.g. a name the text form cannot hold
    }
    // The text written is canonical: it converts to the same bytes and to itself.
    const QByteArray again = ObjectTextToBinary(text);
    Check(again == binary);
    Check(ObjectBinaryToText(again) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterClass(TFixture::StaticClassInfo());
        return true;
    }();
    (void)registered;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FuzzBinary(bytes);
    try {
        ObjectBinaryToText(bytes);
    } catch (const Exception&) {
    }
    FuzzText(bytes);
    return 0;
}
