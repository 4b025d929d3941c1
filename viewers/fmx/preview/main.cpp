// fmxviewerpreview OUTDIR [STYLEFILE...]: renders every page of Pellith, at scales 1 and 2, and
// every page of Brannoc at scales 1 and 2, in the default look and in each style file given, into
// OUTDIR/<style>-p<page>-<scale>x.png and OUTDIR/<style>-brannoc-p<page>-<scale>x.png (scrolled to
// their ends: -brannoc-p<page>-scrolled.png), on Qt's
// offscreen platform, for review.
#include "fmx/runtime/StyleBook.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>

namespace {

// Also writes OUTDIR/<style>-sheet.png: the pages side by side, a row per scale.
void RenderPellith(const QString& outDir, const QString& styleTag)
{
    QImage sheet(PellithPageCount * 410, 210 + 410, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (double scale : {1.0, 2.0})
        for (int page = 0; page < PellithPageCount; ++page) {
            PellithOptions options;
            options.HasArguments = true;
            options.ViewerScale = scale;
            options.TabIndexText = QString::number(page);
            options.CustomBackground = page % 2 == 1;
            TPellithFrm form;
            form.FormCreate(options);
            form.setAttribute(Qt::WA_DontShowOnScreen);
            form.show();
            const QString file = QString("%1/%2-p%3-%4x.png").arg(outDir, styleTag).arg(page).arg(scale);
            const QPixmap picture = form.grab();
            if (!picture.save(file))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            sheetPainter.drawPixmap(page * 410, scale > 1 ? 210 : 0, picture);
        }
    sheet.save(QString("%1/%2-sheet.png").arg(outDir, styleTag));
}

// OUTDIR/<style>-brannoc-p<page>-<scale>x.png: every page of Brannoc.
void RenderBrannoc(const QString& outDir, const QString& styleTag, double scale)
{
    TBrannocFrm form;
    form.FormCreate(scale);
    form.show();
    for (int page = 0; page < BrannocPageCount; ++page) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-%4x.png").arg(outDir, styleTag).arg(page).arg(scale);
        if (!form.grab().save(file))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
    if (scale > 1)
        return;
    // OUTDIR/<style>-brannoc-p<page>-scrolled.png: lists, trees and the grid scrolled to their
    // ends, a grid cell selected.
    ForEachControl(form, [](TFmxControl& c) {
        if (auto* list = dynamic_cast<TListBox*>(&c))
            list->SetViewportPosition(1e6);
        if (auto* tree = dynamic_cast<TTreeView*>(&c))
            tree->SetViewportPosition(1e6);
        if (auto* grid = dynamic_cast<TGrid*>(&c)) {
            grid->SetTopRow(1000);
            grid->Host()->SetFocused(grid);
            grid->SelectCell(0, grid->RowCount() - 2);
        }
    });
    for (int page = 0; page < BrannocPageCount; ++page) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-scrolled.png").arg(outDir, styleTag).arg(page);
        if (!form.grab().save(file))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
}

void RenderAll(const QString& outDir, const QString& styleTag)
{
    RenderPellith(outDir, styleTag);
    RenderBrannoc(outDir, styleTag, 1);
    RenderBrannoc(outDir, styleTag, 2);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: fmxviewerpreview OUTDIR [STYLEFILE...]\n");
        return 2;
    }
    const QString outDir = args[0];
    QDir().mkpath(outDir);
    InitViewerStyles();
    RenderAll(outDir, "default");
    for (const QString& file : args.mid(1)) {
        const QString error = LoadViewerStyle(file);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        RenderAll(outDir, QFileInfo(file).completeBaseName());
        TStyleManager::SetStyle(nullptr);
    }
    return 0;
}
