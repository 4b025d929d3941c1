// veskelreview OUTDIR [PAGE...]: renders Veskel's window with each page, unstyled and in each
// built-in VCL style, to OUTDIR/<style>-<page>.png for review.
#include "VeskelForm.h"
#include "VeskelMain.h"

#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "styles/StyleManager.h"
#include "stylegen/StyleManifest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void RenderPages(TForm1& form, const QString& outDir, const QString& styleName, const QStringList& pages)
{
    form.show();
    Settle();
    for (const TPageNode& node : PageNodes()) {
        const QString page = QString(node.Text).remove(' ');
        if (!pages.isEmpty() && !pages.contains(page, Qt::CaseInsensitive))
            continue;
        form.ShowFrame(node.FrameClass);
        Settle();
        form.grab().save(QString("%1/%2-%3.png").arg(outDir, styleName, page));
    }
    // The "Enabled" menu, open with its second item selected.
    if (pages.isEmpty() || pages.contains("Menu", Qt::CaseInsensitive)) {
        QMenu* menu = form.MenuBar()->actions().at(2)->menu();
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        menu->setActiveAction(menu->actions().at(1));
        Settle();
        menu->grab().save(QString("%1/%2-Menu.png").arg(outDir, styleName));
        menu->hide();
    }
    form.hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: veskelreview OUTDIR [PAGE...]\n");
        return 2;
    }
    try {
        InitVeskel();
        InitBuiltinResources();
        const QString outDir = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(outDir);
        QStringList pages;
        for (int i = 2; i < argc; ++i)
            pages << QString::fromLocal8Bit(argv[i]);
        {
            TForm1 form(TVeskelCommandLine{}, QStringList{});
            RenderPages(form, outDir, "Windows", pages);
        }
        QTemporaryDir temp;
        for (const builtin::BuiltinStyle& s : builtin::BuiltinStyles()) {
            if (s.kind != builtin::tkVCL)
                continue;
            const QString file = temp.filePath(QString(s.resourceName) + ".vsf");
            TResourceStream stream(builtin::ResourcePrefix, s.resourceName);
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(stream.Memory(), stream.Size()) != stream.Size())
                throw std::runtime_error("cannot write " + file.toStdString());
            out.close();
            TVeskelCommandLine commandLine;
            commandLine.StyleFile = file;
            TForm1 form(commandLine, QStringList());
            RenderPages(form, outDir, s.resourceName, pages);
            TStyleManager::SetStyle(TStyleManager::SystemStyleName);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veskelreview: %s\n", e.what());
        return 1;
    }
    return 0;
}
