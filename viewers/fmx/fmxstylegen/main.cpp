// fmxstylegen OUTDIR: exports every built-in FireMonkey style of Quorlin through the FireMonkey
// export into OUTDIR/<resource name>.style, and writes OUTDIR/fmx_default_style.qrc, which
// compiles the export of the Windows style in as the viewers' default look (":/fmx/default.style").
#include "fmx-export/StyleToFireMonkey.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"

#include "rtl/ToolCommandLine.h"
#include "rtl/SaveFileStream.h"
#include "rtl/ProcessStart.h"

#include <cstdio>
#include <exception>

namespace {

constexpr const char* DefaultLookStyle = "DefaultFMXWinStyle";

// Through a temporary file beside it: a failed write leaves no cut-off file under the name.
void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    TSaveFileStream file(fileName);
    file.WriteBytes(bytes);
    file.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    TToolCommandLine commandLine("fmxstylegen", "OUTDIR",
                                 "Exports every built-in FireMonkey style into OUTDIR/<resource name>.style and writes\n"
                                 "OUTDIR/fmx_default_style.qrc, which compiles the Windows style in as the viewers' default look.",
                                 1, 1);
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QString outDir = commandLine.Arguments()[0];
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(outDir))
        return *exit;
    try {
        InitStyleEngine();
        InitBuiltinResources();
        for (const builtin::BuiltinStyle& b : builtin::BuiltinStyles()) {
            if (b.kind == builtin::tkVCL)
                continue;
            TResourceStream resource(builtin::ResourcePrefix, b.resourceName);
            TSeStyleSource style;
            if (!style.LoadFromStream(resource))
                throw std::runtime_error(std::string("cannot read ") + b.resourceName);
            TMemoryStream file;
            const FireMonkeyStyleFileResult result = ExportFireMonkeyStyle(style, file);
            if (!result.Ok())
                throw std::runtime_error(std::string("cannot export ") + b.resourceName + ": " +
                                         result.Conversion.Message.toStdString());
            WriteFile(outDir + "/" + b.resourceName + ".style", file.Data());
        }
        WriteFile(outDir + "/fmx_default_style.qrc",
                  QByteArray("<RCC>\n  <qresource prefix=\"/fmx\">\n    <file alias=\"default.style\">") +
                      DefaultLookStyle + ".style</file>\n  </qresource>\n</RCC>\n");
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
