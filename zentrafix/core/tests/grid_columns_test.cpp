/*
 * Checks that fitColumnsToWidth sizes the first column only from the rows the grid has on screen.
 * A model of 100000 rows has one long name, either near the top or far below the visible area.
 * Whether the column grew to that name's width shows which rows were measured. The model records
 * the highest row any view read, so the test can also prove that rows below the screen were never
 * fetched.
 */
#include "zentrafix/core/grid_columns.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Many short names and one long one at `longRow`; remembers the last row a view asked for.
class NamesModel : public QAbstractTableModel {
public:
    // longRow may lie anywhere in 0..rows-1; every other cell in both columns is the same short
    // text.
    NamesModel(int rows, int longRow) : rows_(rows), longRow_(longRow) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Updated on every display read, which is why the counter is mutable inside a const
        // method; it stays -1 until the first read.
        farthest = std::max(farthest, index.row());
        if (index.column() == 0 && index.row() == longRow_)
            return QString(120, QLatin1Char('W'));
        return QStringLiteral("ANA");
    }
    mutable int farthest = -1;

private:
    int rows_;
    int longRow_;
};

} // namespace

// The columns fit the values the grid shows; the rows below its screen are not read.
TEST(GridColumns, FitTheRowsInSightAndReadNoOthers)
{
    struct Case {
        int longRow;
        bool widened;
    };
    // Row 3 falls inside the 400x300 view, so the column must widen to the long name; row 50000
    // lies far below it, so the column must keep its 120-pixel start.
    for (const Case& c : {Case{3, true}, Case{50000, false}}) {
        SCOPED_TRACE(c.longRow);
        QTableView grid;
        NamesModel model(100000, c.longRow);
        grid.setModel(&model);
        // Fixing the row height at the font height plus 4 keeps the number of rows that fit in 300
        // pixels well under 100, which the check on farthest relies on.
        grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 4);
        // A known starting width of 120 makes growth measurable: a run of 120 'W' glyphs is far
        // wider than 120 pixels.
        grid.horizontalHeader()->resizeSection(0, 120);
        // Called before the view is resized and shown, so the fit must follow the view's later
        // layout rather than measure once at this point.
        zentrafix::fitColumnsToWidth(&grid);
        grid.resize(400, 300);
        grid.show();
        QApplication::processEvents();

        const int longWidth = grid.fontMetrics().horizontalAdvance(QString(120, QLatin1Char('W')));
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(0) >= longWidth, c.widened);
        // Proves that no row near 50000, nor any other row below the screen, was read while the
        // column was fitted.
        EXPECT_LT(model.farthest, 100);
    }
}
