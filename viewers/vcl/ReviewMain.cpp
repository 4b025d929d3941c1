// veskelreview OUTDIR [PAGE...]: renders Veskel's window with each page, unstyled and in each
// built-in VCL style, to OUTDIR/<style>-<page>.png for review.
#include "AboutDialog.h"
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
#include <QPainter>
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
    // The test forms of each border style and the About box, side by side.
    if (pages.isEmpty() || pages.contains("Windows", Qt::CaseInsensitive)) {
        std::vector<QImage> shots;
        for (TFormBorderStyle border : {TFormBorderStyle::bsDialog, TFormBorderStyle::bsSingle, TFormBorderStyle::bsSizeable,
                                        TFormBorderStyle::bsSizeToolWin, TFormBorderStyle::bsToolWindow}) {
            TStyledWindowFrame test;
            TBorderIcons icons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize,
                               TBorderIcon::biHelp};
            test.SetBorderIcons(icons);
            test.SetBorderStyle(border);
            test.SetCaption("Test form");
            test.SetClient(new QWidget);
            test.SetClientSize(QSize(180, 90));
            test.show();
            Settle();
            shots.push_back(test.grab().toImage());
        }
        TAboutDlg about;
        about.show();
        Settle();
        shots.push_back(about.grab().toImage());
        int width = 0, height = 0;
        for (const QImage& shot : shots) {
            width += shot.width() + 10;
            height = std::max(height, shot.height());
        }
        QImage sheet(width, height, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int x = 0;
        for (const QImage& shot : shots) {
            painter.drawImage(x, 0, shot);
            x += shot.width() + 10;
        }
        painter.end();
        sheet.save(QString("%1/%2-Windows.png").arg(outDir, styleName));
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
