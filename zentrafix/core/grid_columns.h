#pragma once

class QTableView;

namespace zentrafix {

// The columns of `grid` keep the widths the window gave them while they fit; when the grid is
// narrower than their sum, every column narrows in proportion, so that all of them stay in
// sight without a horizontal scroll bar. The widths are taken when the grid first lays out.
void fitColumnsToWidth(QTableView* grid);

} // namespace zentrafix
