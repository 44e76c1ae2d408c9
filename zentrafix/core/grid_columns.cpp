#include "zentrafix/core/grid_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <vector>

namespace zentrafix {

namespace {

class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), grid_(grid)
    {
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->viewport()->installEventFilter(this);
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
        if (int(designed_.size()) != count) {
            designed_.assign(size_t(count), 0);
            for (int c = 0; c < count; ++c)
                designed_[size_t(c)] = header->sectionSize(c);
        }
        int total = 0;
        for (int c = 0; c < count; ++c)
            if (!header->isSectionHidden(c))
                total += designed_[size_t(c)];
        const int available = grid_->viewport()->width();
        if (total <= 0 || available <= 0)
            return;
        const double scale = total > available ? double(available) / total : 1.0;
        for (int c = 0; c < count; ++c)
            if (!header->isSectionHidden(c))
                header->resizeSection(c, std::max(header->minimumSectionSize(), int(designed_[size_t(c)] * scale)));
    }

    QTableView* grid_;
    std::vector<int> designed_;
};

} // namespace

void fitColumnsToWidth(QTableView* grid) { new ColumnFitter(grid); }

} // namespace zentrafix
