// The main routine of Veskel, over a running QApplication: engine start-up, the system look,
// the main window, the message loop.
#pragma once

#include <QStringList>

int VeskelMain(const QStringList& arguments);

// Engine start-up and the application's title, font and system look (also used by the
// review pictures and the tests).
void InitVeskel();
