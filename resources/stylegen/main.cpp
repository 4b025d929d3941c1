// stylegen OUTDIR: writes the built-in styles and the object templates of Quorlin as .vsf
// files into OUTDIR, with a Qt resource file that lists them under their resource names.
#include "stylegen/StyleBuilder.h"
#include "stylegen/StyleManifest.h"

#include "rtl/ToolCommandLine.h"
#include "rtl/SaveFileStream.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "rtl/ProcessStart.h"

#include <cstdio>
#include <exception>

// The run stops at the first step that returns an exit code: Read and PrepareOutputFolder give
// back a code when the run should end, and main returns it unchanged. The first argument is read
// as the output folder only after Read has passed.
int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    TToolCommandLine commandLine("stylegen", "OUTDIR",
                                 "Writes the built-in styles and the object templates as .vsf files into OUTDIR,\n"
                                 "with builtin_styles.qrc, the Qt resource file that lists them.",
                                 1, 1);
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QString outDir = commandLine.Arguments()[0];
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(outDir))
        return *exit;
    try {
        InitStyleEngine();
        QStringList names;
        // Each built-in style is built from its look into a fresh source and saved as
        // <resourceName>.vsf. The name is collected in write order, so the .qrc lists exactly the
        // files written in this run, with the templates file last.
        for (const builtin::BuiltinStyle& style : builtin::BuiltinStyles()) {
            TSeStyleSource doc;
            stylegen::BuildStyle(stylegen::LookFor(style), doc);
            doc.SaveToFile(outDir + "/" + style.resourceName + ".vsf");
            names << style.resourceName;
        }
        {
            TSeStyleSource templates;
            stylegen::BuildTemplates(templates);
            templates.SaveToFile(outDir + QString("/%1.vsf").arg(builtin::TemplatesResourceName));
            names << builtin::TemplatesResourceName;
        }
        // Each entry aliases a name to its file. For example, alias "X" maps to X.vsf under the
        // prefix /ResourcePrefix, so readers look a resource up by its bare name without ".vsf".
        QString qrc = QString("<RCC>\n  <qresource prefix=\"/%1\">\n").arg(builtin::ResourcePrefix);
        for (const QString& n : names)
            qrc += QString("    <file alias=\"%1\">%1.vsf</file>\n").arg(n);
        qrc += "  </qresource>\n</RCC>\n";
        // The .qrc goes through TSaveFileStream and is committed only once the whole text is in,
        // so a failure leaves any earlier .qrc in place.
        TSaveFileStream file(outDir + "/builtin_styles.qrc");
        file.WriteBytes(qrc.toUtf8());
        file.Commit();
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
