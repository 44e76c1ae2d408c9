#pragma once

class QTableView;

namespace zentrafix {

// The columns of `grid` show their values whole. Each keeps the width the window gave it,
// widened to its widest value in sight and its caption; when their sum is more than the grid's
// width, the room a column has beyond its values goes first, and when the values alone need
// more than the width, the grid scrolls sideways. Fitted when the grid is resized and when
// it shows other rows; the given widths are taken when the grid first lays out. The room the
// columns leave goes to `stretchColumn` when there is one.
void fitColumnsToWidth(QTableView* grid, int stretchColumn = -1);

} // namespace zentrafix
