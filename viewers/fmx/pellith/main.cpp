// Pellith: shows one style element of a FireMonkey style file on one page of controls.
#include "viewers/fmx/Pellith.h"
#include "rtl/ProcessStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellith");
    return PellithMain(QApplication::arguments().mid(1));
}
