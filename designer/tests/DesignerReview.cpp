// designer_review OUTDIR: the designer with the default built-in style open and an object of
// its form selected at 200 %, grabbed to OUTDIR/designer.png (run on the offscreen platform).
#include "designer/MainWindow.h"
#include "designer/Startup.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleSource.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: designer_review OUTDIR\n");
        return 2;
    }
    InitializeQuorlin();
    TfrmMain window;
    window.resize(992, 654);
    window.show();
    TSeStyleObject* form = window.StyleSource()->GetObjectByName(QStringLiteral("Form"));
    TSeStyleObject* selected = form ? form->FindObjectByKind(TSeKind::skClient) : nullptr;
    if (selected) {
        window.SelectTreeNodeOf(selected);
        window.SelectStyleObject(selected);
    }
    window.SetZoomIndex(1);
    QApplication::processEvents();
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("designer.png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
