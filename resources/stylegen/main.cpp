// stylegen OUTDIR: writes the built-in styles and the object templates of Quorlin as .vsf
// files into OUTDIR, with a Qt resource file that lists them under their resource names.
#include "stylegen/StyleBuilder.h"
#include "stylegen/StyleManifest.h"

#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stylegen OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    try {
        QDir().mkpath(outDir);
        InitStyleEngine();
        QStringList names;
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
        QFile qrc(outDir + "/builtin_styles.qrc");
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the resource list");
        QTextStream out(&qrc);
        out << "<RCC>\n  <qresource prefix=\"/" << builtin::ResourcePrefix << "\">\n";
        for (const QString& n : names)
            out << "    <file alias=\"" << n << "\">" << n << ".vsf</file>\n";
        out << "  </qresource>\n</RCC>\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stylegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
