// Veskel: previews a VCL style on pages of controls.
#include "VeskelMain.h"
#include "rtl/ProcessStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    return VeskelMain(QApplication::arguments());
}
