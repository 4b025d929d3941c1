// Brannoc: shows a FireMonkey style file on a gallery of controls.
#include "viewers/fmx/Brannoc.h"
#include "rtl/ProcessStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brannoc");
    return BrannocMain(QApplication::arguments().mid(1));
}
