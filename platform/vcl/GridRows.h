// Rows, headers and columns of a grid that follow its font. A grid's rows and columns are set in
// pixels once, while its font comes from the application's style and changes with it: the sizes
// are measured again on every change of font or style, whether the grid shows or not.
#pragma once

#include <functional>

class QFont;
class QTableView;

// The height of a row whose text is in Font: a line and a few pixels round it, at least Least.
int GridRowHeight(const QFont& font, int least);

// Keeps View's rows (the default and each row) GridRowHeight(Least) high in the font of the view
// and, where the vertical header shows, in the header's font. With VisibleRows above 0 the view
// is at least as tall as its horizontal header and that many rows. Measured, when given, runs
// after each measuring (for what else of the view depends on its fonts).
void FollowFontInRows(QTableView* view, int least, int visibleRows = 0, std::function<void()> measured = {});

// Keeps each of View's columns Least wide, or as wide as the widest text of its cells needs in
// the view's font with a few pixels round it where that is wider.
void FollowFontInColumns(QTableView* view, int least);
