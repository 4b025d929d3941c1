// fmxstylegen OUTDIR: exports every built-in FireMonkey style of Quorlin through the FireMonkey
// export into OUTDIR/<resource name>.style, and writes OUTDIR/fmx_default_style.qrc, which
// compiles the export of the Windows style in as the viewers' default look (":/fmx/default.style").
#include "fmx-export/StyleToFireMonkey.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "stylegen/StyleManifest.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

namespace {

constexpr const char* DefaultLookStyle = "DefaultFMXWinStyle";

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + fileName).toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fmxstylegen OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    try {
        QDir().mkpath(outDir);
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
        std::fprintf(stderr, "fmxstylegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
