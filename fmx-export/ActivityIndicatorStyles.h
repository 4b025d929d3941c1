// Standard styles of the activity indicator and the table view.
#pragma once

struct Driver;

// "aniindicatorstyle", "tableviewstyle".
void WriteActivityIndicatorAndTableViewStyles(Driver& d);
