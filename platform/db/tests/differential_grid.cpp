/*
 * Drives a forms::RecordsetModel over a record set the way a data-bound view would, and records
 * the ID each model row last showed. Grid's constructor sizes that record to the model's rows and
 * ties it to the model's signals, so inserted rows enter undrawn, removed rows drop out, and
 * changed or reset rows are undrawn again. drawTop, scrollDown and jumpToEndThenUp draw screens of
 * rows with queued events handled in between. shown then draws whatever is still undrawn and
 * returns the whole list. Any row count the model reaches without announcing it, and any shown
 * text that is neither an integer, empty nor the deleted marker, raises Mismatch.
 */
#include "differential_grid.h"

#include "platform/db/error.h"
#include "platform/forms/recordset_model.h"

#include <QCoreApplication>
#include <optional>

namespace difftest {

namespace {
// Rows drawn before queued events are handled; with 75 rows, jumpToEndThenUp draws 45–74, then
// 15–44, then 0–14.
constexpr int kScreen = 30;
// The model's text for a deleted row; the row is recorded as kDeletedRow and checked against the
// set.
const QString kDeletedText = QStringLiteral("#Eliminado");
} // namespace

// Lives behind a unique_ptr, so its address stays fixed for the signal handlers that capture it by
// reference.
struct Grid::View {
    db::Recordset rs;
    forms::RecordsetModel model;
    std::vector<std::optional<qint64>> drawn; // per row of the model; nothing: to draw
    int told = 0;                             // the model's announcements so far

    // drawn is kept the model's length only through announced inserts, removals and resets, so any
    // other difference means the model changed its rows silently.
    int rows()
    {
        const int n = model.rowCount();
        if (n != int(drawn.size()))
            throw Mismatch{
                QStringLiteral("the grid's row count went from %1 to %2 unannounced").arg(drawn.size()).arg(n)};
        return n;
    }

    void draw(int r)
    {
        const int toldBefore = told;
        const QString text = model.data(model.index(r, 0)).toString();
        qint64 id = kDeletedRow;
        // The set must agree: rowAt here must raise RecordDeleted; a row returned or any other
        // error is a mismatch.
        if (text == kDeletedText) {
            try {
                const db::ValueList row = rs.rowAt(r);
                throw Mismatch{QStringLiteral("grid row %1 shows %2; the set gives ID %3 there")
                                   .arg(r)
                                   .arg(kDeletedText, row.front().toString())};
            } catch (const db::Error& e) {
                if (e.number() != db::RecordDeleted)
                    throw Mismatch{QStringLiteral("grid row %1 of %2 shows %3; the set raises %4 there (%5)")
                                       .arg(r)
                                       .arg(drawn.size())
                                       .arg(kDeletedText)
                                       .arg(e.number())
                                       .arg(e.description())};
            }
        } else if (text.isEmpty()) {
            return; // a row the model shows empty until the view is done: drawn again then
        } else {
            bool ok = false;
            id = text.toLongLong(&ok);
            if (!ok)
                throw Mismatch{QStringLiteral("grid row %1 shows '%2'").arg(r).arg(text)};
        }
        // Told of rows inserted or removed while drawing: which row this was is unsure.
        if (told == toldBefore && r < int(drawn.size()))
            drawn[size_t(r)] = id;
    }

    void handleEvents()
    {
        // The model may announce changes while events are handled; the row count is checked
        // against drawn right after.
        QCoreApplication::processEvents();
        rows();
    }
};

Grid::Grid(const db::Recordset& rs) : v_(std::make_unique<View>())
{
    View& v = *v_;
    v.rs = rs;
    v.model.setColumns({forms::RecordsetModel::Column{QStringLiteral("ID"), {}, {}}});
    v.model.setRecordset(rs);
    v.drawn.assign(size_t(v.model.rowCount()), std::nullopt);
    QAbstractItemModel* m = &v.model;
    // Each announcement bumps told, so a draw that set off one knows its row index may no longer
    // match.
    auto undraw = [&v](int first, int last) {
        ++v.told;
        for (int r = first; r <= last && r < int(v.drawn.size()); ++r)
            v.drawn[size_t(r)].reset();
    };
    QObject::connect(m, &QAbstractItemModel::rowsInserted, m, [&v](const QModelIndex&, int first, int last) {
        ++v.told;
        // The insert point is clamped to drawn's length, so an announcement past the end appends.
        v.drawn.insert(v.drawn.begin() + std::min(first, int(v.drawn.size())), size_t(last - first + 1), std::nullopt);
    });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, m, [&v](const QModelIndex&, int first, int last) {
        ++v.told;
        const int end = std::min(last + 1, int(v.drawn.size()));
        if (first < end)
            v.drawn.erase(v.drawn.begin() + first, v.drawn.begin() + end);
    });
    QObject::connect(m, &QAbstractItemModel::dataChanged, m,
                     [undraw](const QModelIndex& from, const QModelIndex& to) { undraw(from.row(), to.row()); });
    auto redrawAll = [&v] {
        ++v.told;
        v.drawn.assign(size_t(v.model.rowCount()), std::nullopt);
    };
    QObject::connect(m, &QAbstractItemModel::modelReset, m, redrawAll);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, m, redrawAll);
    QObject::connect(m, &QAbstractItemModel::rowsMoved, m, redrawAll);
}

Grid::~Grid() = default;

std::vector<qint64> Grid::drawTop()
{
    View& v = *v_;
    std::vector<qint64> ids;
    for (int r = 0; r < kScreen && r < v.rows(); ++r) {
        v.draw(r);
        // Rows drawn empty, deleted, or left unrecorded give no ID.
        if (v.drawn[size_t(r)] && *v.drawn[size_t(r)] != kDeletedRow)
            ids.push_back(*v.drawn[size_t(r)]);
    }
    v.handleEvents();
    return ids;
}

void Grid::scrollDown()
{
    View& v = *v_;
    // v.rows() is asked again after each screen, so rows added while scrolling are drawn as well.
    for (int r = 0; r < v.rows();) {
        for (const int end = r + kScreen; r < end && r < v.rows(); ++r)
            v.draw(r);
        v.handleEvents();
    }
}

void Grid::jumpToEndThenUp()
{
    View& v = *v_;
    int top = std::max(0, v.rows() - kScreen);
    for (int r = top; r < v.rows(); ++r)
        v.draw(r);
    v.handleEvents();
    while (top > 0) {
        const int above = std::max(0, top - kScreen);
        for (int r = above; r < top && r < v.rows(); ++r)
            v.draw(r);
        v.handleEvents();
        top = above;
    }
}

std::vector<qint64> Grid::shown()
{
    View& v = *v_;
    // Each pass handles events, then draws every undrawn row; a pass finding none ends the loop,
    // and a fourth pass still finding one fails.
    for (int pass = 0;; ++pass) {
        v.handleEvents();
        int undrawn = -1;
        for (int r = 0; r < v.rows(); ++r)
            if (!v.drawn[size_t(r)]) {
                if (undrawn < 0)
                    undrawn = r;
                v.draw(r);
            }
        if (undrawn < 0)
            break;
        if (pass == 3)
            throw Mismatch{QStringLiteral("grid row %1 of %2 still shows '%3' after drawing its rows three times")
                               .arg(undrawn)
                               .arg(v.drawn.size())
                               .arg(v.model.data(v.model.index(undrawn, 0)).toString())};
    }
    std::vector<qint64> out;
    out.reserve(v.drawn.size());
    // Every entry is set here, since the last pass found no row undrawn.
    for (const std::optional<qint64>& id : v.drawn)
        out.push_back(*id);
    return out;
}

} // namespace difftest
