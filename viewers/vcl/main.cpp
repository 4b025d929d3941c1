// Veskel: previews a VCL style on pages of controls.
#include "VeskelMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return VeskelMain(QApplication::arguments());
}
