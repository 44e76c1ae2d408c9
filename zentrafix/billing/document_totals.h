#pragma once
#include "platform/runtime/currency.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The totals panel of the document editors: nets per VAT rate, discount, bases, VAT per
// rate, equivalence surcharge and the grand total, computed from all the lines at once.
//
//   zentrafix::TotalsInput in{zentrafix::EditorKind::Invoice, rates, discount, surcharge,
//                             carriage};
//   zentrafix::DocumentTotals t = zentrafix::computeTotals(in, lines);
//   if (!t.unmatchedLines.empty()) { /* refuse: unmatchedRateMessage(t.unmatchedLines) */ }
//
// Amounts are exact to four decimals; a percentage of an amount is rounded once, an exact
// half to the even neighbour.
namespace zentrafix {

// Which editor a document belongs to: FACTURAS, PRESUPUESTOS or PEDIDOS.
enum class EditorKind { Invoice, Budget, Order };

struct TotalsLine {
    std::optional<runtime::Currency> vatRate; // IVA; empty when the line has none
    std::optional<runtime::Currency> total;   // PT; empty lines count nowhere
};

struct TotalsInput {
    EditorKind kind = EditorKind::Invoice;
    // The document's three VAT rates: today's for a new document, the stored ones for a
    // document found later. A budget uses the first only.
    std::array<runtime::Currency, 3> rates{};
    runtime::Currency discountPercent;  // not applied to supplier orders
    runtime::Currency surchargePercent; // not applied to budgets
    runtime::Currency carriage;         // neither discounted nor taxed
};

struct DocumentTotals {
    std::array<runtime::Currency, 3> nets{};  // N1, N2, N3
    runtime::Currency discount;               // the discount amount of the three nets
    std::array<runtime::Currency, 3> bases{}; // B1, B2, B3: the nets after discount
    runtime::Currency baseTotal;              // BT
    std::array<runtime::Currency, 3> vat{};   // V1, V2, V3
    runtime::Currency surcharge;              // E
    runtime::Currency total;                  // T = BT + carriage + V1 + V2 + V3 + E
    // Indexes (from 0) of lines with an amount whose rate is none of the document's rates;
    // they are in no amount above, and a document holding them must not be stored.
    std::vector<int> unmatchedLines;

    // False when an amount overflowed the range of Currency.
    bool isValid() const;
};

DocumentTotals computeTotals(const TotalsInput& input, const std::vector<TotalsLine>& lines);

// The figures as the screen and the paper show them: each rounded to the cent, and the total
// the sum of the rounded bases, carriage, VAT and surcharge, so that what is shown adds up.
DocumentTotals inCents(const DocumentTotals& exact);

// percent % of amount, rounded once to four decimals; invalid on overflow.
runtime::Currency percentOf(const runtime::Currency& amount, const runtime::Currency& percent);

// The message shown when lines carry a rate that is none of the document's rates.
QString unmatchedRateMessage(const std::vector<int>& unmatchedLines);

// What an amount cannot hold, in words for the user: "el total del documento no cabe en un
// importe (hasta 922.337.203.685.477,58)".
enum class OutOfRange { LineTotal, DocumentTotal, Carriage, Number };
QString outOfRangeReason(OutOfRange what);

} // namespace zentrafix
