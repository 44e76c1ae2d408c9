#include "zentrafix/core/grid_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace zentrafix {

namespace {

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* grid, int stretchColumn) : QObject(grid), grid_(grid), stretch_(stretchColumn)
    {
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->viewport()->installEventFilter(this);
        refit_.setSingleShot(true);
        refit_.setInterval(0);
        connect(&refit_, &QTimer::timeout, this, &ColumnFitter::fit);
    }

    // The model's rows come and go: the values in sight are measured again.
    void watchModel()
    {
        QAbstractItemModel* model = grid_->model();
        if (!model)
            return;
        const auto later = [this] { refit_.start(); };
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == grid_->viewport() && e->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, e);
    }

private:
    void fit()
    {
        QHeaderView* header = grid_->horizontalHeader();
        const int count = header->count();
        if (count == 0)
            return;
        if (int(given_.size()) != count) {
            given_.assign(size_t(count), 0);
            for (int c = 0; c < count; ++c)
                given_[size_t(c)] = header->sectionSize(c);
        }
        const int available = grid_->viewport()->width();
        if (available <= 0)
            return;
        // Only the rows that fit the grid are measured: a set of 100,000 rows reads none
        // beyond its screen (the header would otherwise measure a thousand).
        const int rowHeight = std::max(1, grid_->verticalHeader()->defaultSectionSize());
        header->setResizeContentsPrecision(std::max(1, grid_->viewport()->height() / rowHeight + 1));
        // What each column needs to show its caption and its values in sight whole, and
        // what it would like: the width it was given, when that is more.
        std::vector<int> need(size_t(count), 0), want(size_t(count), 0);
        int totalNeed = 0, totalWant = 0;
        for (int c = 0; c < count; ++c) {
            if (header->isSectionHidden(c))
                continue;
            const size_t i = size_t(c);
            need[i] = std::max({header->minimumSectionSize(), header->sectionSizeHint(c),
                                static_cast<QAbstractItemView*>(grid_)->sizeHintForColumn(c)});
            want[i] = std::max(need[i], given_[i]);
            totalNeed += need[i];
            totalWant += want[i];
        }
        // The room beyond the values gives way in proportion; the values never do.
        const int spare = totalWant - totalNeed;
        const int cut = std::clamp(totalWant - available, 0, spare);
        const double keep = spare > 0 ? double(spare - cut) / spare : 1.0;
        int total = 0;
        for (int c = 0; c < count; ++c) {
            if (header->isSectionHidden(c))
                continue;
            const size_t i = size_t(c);
            want[i] = need[i] + int((want[i] - need[i]) * keep);
            total += want[i];
        }
        if (stretch_ >= 0 && stretch_ < count && !header->isSectionHidden(stretch_) && total < available)
            want[size_t(stretch_)] += available - total;
        for (int c = 0; c < count; ++c)
            if (!header->isSectionHidden(c))
                header->resizeSection(c, want[size_t(c)]);
    }

    QTableView* grid_;
    int stretch_;
    std::vector<int> given_;
    QTimer refit_;
};

} // namespace

void fitColumnsToWidth(QTableView* grid, int stretchColumn)
{
    auto* fitter = new ColumnFitter(grid, stretchColumn);
    fitter->watchModel();
}

} // namespace zentrafix
