#include "zentrafix/billing/document_state.h"

namespace zentrafix {

void DocumentState::startNew(qint64 key)
{
    key_ = key;
    held_ = Held::New;
}

void DocumentState::found(qint64 key)
{
    takenBudgets.clear();
    takenNotes.clear();
    key_ = key;
    held_ = Held::Stored;
}

void DocumentState::stored()
{
    held_ = Held::Stored;
    takenBudgets.clear();
    takenNotes.clear();
}

void DocumentState::dropped()
{
    discount = runtime::Currency();
    held_ = Held::None;
    secondSeries = false;
    takenBudgets.clear();
    takenNotes.clear();
}

const DocumentTotals& DocumentState::recompute(const std::vector<TotalsLine>& lines)
{
    totals_ = computeTotals(totalsInput(), lines);
    return totals_;
}

} // namespace zentrafix
