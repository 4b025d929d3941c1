// Fuzz target of the FireMonkey export. The input is read as a .vsf file the way the .vsf reader's
// fuzz target reads it: the first byte's bit 0 clear, the rest is a whole file; set, the rest is a
// decompressed body compressed here behind "VCL_STYLE 2.0" (bit 1 set: "VCL_STYLE 1.0"), so that
// mutations reach the objects directly. A document that loads is exported (custom mode when it has
// no "Form"); an export that completes must parse back in strict mode and pass the save step, one
// that ends early must say where and why. Nothing may crash, hang or allocate without bound.
#include "fmx-export/StyleSaveStep.h"
#include "fmx-export/StyleToFireMonkey.h"
#include "fmx/StyleText.h"
#include "rtl/Classes.h"
#include "rtl/ZLib.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Font configuration keeps caches for the life of the process: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

QByteArray Compress(const QByteArray& body)
{
    TMemoryStream out;
    TZCompressionStream z(out);
    z.WriteBytes(body);
    z.Finish();
    return out.Data();
}

[[noreturn]] void Fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fmx_export_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        InitStyleEngine();
        return a;
    }();
    (void)app;
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray file;
    if ((data[0] & 1) == 0)
        file = rest;
    else
        file = QByteArray((data[0] & 2) ? "VCL_STYLE 1.0" : "VCL_STYLE 2.0", 13) + Compress(rest);

    TSeStyleSource doc;
    try {
        TMemoryStream in(file);
        if (!doc.LoadFromStream(in))
            return 0;
    } catch (const Exception&) {
        return 0;
    }

    TStringList lines;
    const FireMonkeyExportResult result = ConvertStyleToFireMonkey(doc, lines, HasNoFormObject(doc));
    if (!result.Completed) {
        if (result.Element.isEmpty() || result.Message.isEmpty())
            Fail("export ended early without saying where and why", result.Element + " / " + result.Message);
        if (qEnvironmentVariableIsSet("QUORLIN_FUZZ_VERBOSE"))
            std::fprintf(stderr, "export error in %s: %s\n", qPrintable(result.Element), qPrintable(result.Message));
    } else {
        try {
            if (!ParseStyleText(lines.Items().join(QStringLiteral("\r\n")), TStyleReadMode::Strict))
                Fail("strict parse", QStringLiteral("no style"));
        } catch (const Exception& e) {
            Fail("strict parse", e.Message());
        }
    }
    TMemoryStream saved;
    if (!SaveFireMonkeyStyle(lines, saved) && result.Completed)
        Fail("save step", QStringLiteral("refused a completed export"));
    return 0;
}
