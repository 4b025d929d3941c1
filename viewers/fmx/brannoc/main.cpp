// Brannoc: shows a FireMonkey style file on a gallery of controls.
#include "viewers/fmx/Brannoc.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brannoc");
    return BrannocMain(QApplication::arguments().mid(1));
}
