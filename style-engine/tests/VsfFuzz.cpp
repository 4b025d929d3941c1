// Fuzz target of the .vsf reader. The first byte chooses what the rest is: bit 0 clear, a whole
// file; bit 0 set, a decompressed body that is compressed here behind the signature "VCL_STYLE
// 2.0" (or "VCL_STYLE 1.0" with bit 1 set), so that mutations reach the body parser directly.
// A file that reads must also write, and what is written must read again.
#include "rtl/Classes.h"
#include "rtl/ZLib.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Compress(const QByteArray& body)
{
    TMemoryStream out;
    TZCompressionStream z(out);
    z.WriteBytes(body);
    z.Finish();
    return out.Data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        InitStyleEngine();
        return true;
    }();
    (void)started;
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray file;
    if ((data[0] & 1) == 0)
        file = rest;
    else
        file = QByteArray((data[0] & 2) ? "VCL_STYLE 1.0" : "VCL_STYLE 2.0", 13) + Compress(rest);

    TSeStyleSource doc;
    TMemoryStream in(file);
    bool accepted = false;
    try {
        accepted = doc.LoadFromStream(in);
    } catch (const Exception&) {
        return 0; // a clear read error is the expected answer to damaged data
    }
    if (!accepted)
        return 0;
    TMemoryStream out;
    doc.SaveToStream(out);
    out.SetPosition(0);
    TSeStyleSource again;
    if (!again.LoadFromStream(out) || again.Count() != doc.Count() ||
        again.Bitmaps()->Count() != doc.Bitmaps()->Count())
        std::abort();
    return 0;
}
