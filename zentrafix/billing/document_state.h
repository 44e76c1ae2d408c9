#pragma once
#include "zentrafix/billing/document_totals.h"

#include "platform/runtime/currency.h"

#include <array>
#include <vector>

namespace zentrafix {

// The document an editor holds, apart from what its boxes show: none, a new one (its key
// reserved at New) or a stored one; the rates, discount, surcharge and carriage in force;
// the budgets and delivery notes taken into it since it was last stored; and its totals.
// The editor's window, its store and its printout read it.
class DocumentState {
public:
    enum class Held { None, New, Stored };

    explicit DocumentState(EditorKind kind) : kind_(kind) {}

    Held held() const { return held_; }
    bool holdsNew() const { return held_ == Held::New; }
    bool holdsStored() const { return held_ == Held::Stored; }
    qint64 key() const { return key_; }

    // New reserved `key`; a stored document was found under `key`.
    void startNew(qint64 key);
    void found(qint64 key);
    // The new document was stored; a stored one was stored again. What was taken into it
    // is part of it now.
    void stored();
    // Cancelled or deleted: nothing held, the discount and the second series forgotten.
    void dropped();

    // The totals of these lines with the rates, discount, surcharge and carriage in force.
    TotalsInput totalsInput() const { return {kind_, rates, discount, surcharge, carriage}; }
    const DocumentTotals& recompute(const std::vector<TotalsLine>& lines);
    const DocumentTotals& totals() const { return totals_; }

    std::array<runtime::Currency, 3> rates{};
    runtime::Currency discount;
    runtime::Currency surcharge;
    runtime::Currency carriage;
    bool clientSurcharge = false;
    bool secondSeries = false; // a found invoice of the second series
    qint64 budgetTicket = 0;
    std::vector<qint64> takenBudgets;
    std::vector<qint64> takenNotes;

private:
    EditorKind kind_;
    Held held_ = Held::None;
    qint64 key_ = 0;
    DocumentTotals totals_;
};

} // namespace zentrafix
