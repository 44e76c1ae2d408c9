/*
 * Works out a document's totals from its lines: nets per VAT rate, discount, bases, VAT,
 * equivalence surcharge and grand total, by the rules of each editor kind. computeTotals gives
 * exact figures; inCents rounds them to the cent and rebuilds the total from the rounded parts,
 * which is what is shown and stored. The remaining functions check totals for overflow and word
 * the refusal messages for users.
 */
#include "zentrafix/billing/document_totals.h"

#include "zentrafix/billing/amount_text.h"

#include <QStringList>

namespace zentrafix {

using runtime::Currency;

// amount times percent divided by 100: 21 percent of 200 is 42.
Currency percentOf(const Currency& amount, const Currency& percent) { return Currency::product(amount, percent, 100); }

namespace {

// To the nearest cent, an exact half away from zero, as the number patterns round.
Currency cents(const Currency& amount)
{
    // An overflowed amount stays invalid, so isValid still catches it after rounding.
    if (!amount.isValid())
        return amount;
    // Raw holds four decimals, so raw/100 is whole cents and the rest is in hundredths of a cent.
    // 12.3450 is raw 123450: whole 1234, rest 50, result 12.35. For -12.3450, truncating division
    // gives -1234 and -50, so the result is -12.35.
    const qint64 raw = amount.raw();
    qint64 whole = raw / 100;
    const qint64 rest = raw % 100;
    if (rest >= 50)
        ++whole;
    else if (rest <= -50)
        --whole;
    return Currency::fromRaw(whole * 100);
}

} // namespace

DocumentTotals inCents(const DocumentTotals& exact)
{
    DocumentTotals shown = exact;
    // DocumentTotals has no carriage field, so carriage is recovered from the exact total minus
    // its other parts.
    const Currency carriage
        = exact.total - exact.baseTotal - exact.vat[0] - exact.vat[1] - exact.vat[2] - exact.surcharge;
    shown.baseTotal = Currency();
    for (size_t k = 0; k < 3; ++k) {
        shown.nets[k] = cents(exact.nets[k]);
        shown.bases[k] = cents(exact.bases[k]);
        shown.vat[k] = cents(exact.vat[k]);
        // baseTotal is summed from the rounded bases: two bases of 10.004 show as 10.00 each and
        // total 20.00, not the 20.01 that rounding 20.008 would give.
        shown.baseTotal += shown.bases[k];
    }
    shown.discount = cents(exact.discount);
    shown.surcharge = cents(exact.surcharge);
    shown.total = shown.baseTotal + cents(carriage) + shown.vat[0] + shown.vat[1] + shown.vat[2] + shown.surcharge;
    return shown;
}

bool DocumentTotals::isValid() const
{
    // Any invalid net, base, VAT, discount, base total, surcharge or total makes the result
    // invalid; unmatchedLines is not looked at here.
    for (int k = 0; k < 3; ++k) {
        if (!nets[k].isValid() || !bases[k].isValid() || !vat[k].isValid())
            return false;
    }
    return discount.isValid() && baseTotal.isValid() && surcharge.isValid() && total.isValid();
}

DocumentTotals computeTotals(const TotalsInput& input, const std::vector<TotalsLine>& lines)
{
    DocumentTotals t;
    const bool budget = input.kind == EditorKind::Budget;
    const int rateCount = budget ? 1 : 3;

    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const TotalsLine& line = lines[static_cast<size_t>(i)];
        // Lines with no total are skipped in every editor, whatever their rate.
        if (!line.total)
            continue;
        if (budget) {
            // The budget grid has no VAT column: every line is at the first rate.
            t.nets[0] += *line.total;
            continue;
        }
        // A line counts once, at the first rate it matches, even when two rates are equal.
        int match = -1;
        // A line with no rate never matches, so with a total it is always unmatched.
        if (line.vatRate) {
            for (int k = 0; k < rateCount && match < 0; ++k) {
                if (*line.vatRate == input.rates[static_cast<size_t>(k)])
                    match = k;
            }
        }
        if (match < 0)
            t.unmatchedLines.push_back(i);
        else
            t.nets[static_cast<size_t>(match)] += *line.total;
    }

    // Orders get no discount: cut stays zero and each base equals its net.
    const bool discounted = input.kind != EditorKind::Order;
    for (size_t k = 0; k < 3; ++k) {
        const Currency cut = discounted ? percentOf(t.nets[k], input.discountPercent) : Currency();
        t.discount += cut;
        t.bases[k] = t.nets[k] - cut;
        t.baseTotal += t.bases[k];
        // Budgets compute only vat[0]; the other two stay zero, as do their bases.
        if (static_cast<int>(k) < rateCount)
            t.vat[k] = percentOf(t.bases[k], input.rates[k]);
    }
    if (!budget)
        t.surcharge = percentOf(t.baseTotal, input.surchargePercent);
    // Carriage is added untaxed. Net 100 at 21 percent with a 10 percent discount, 5.2 percent
    // surcharge and carriage 5: base 90, VAT 18.90, surcharge 4.68, total 118.58.
    t.total = t.baseTotal + input.carriage + t.vat[0] + t.vat[1] + t.vat[2] + t.surcharge;
    return t;
}

QString unmatchedRateMessage(const std::vector<int>& unmatchedLines)
{
    QStringList numbers;
    for (int index : unmatchedLines)
        numbers << QString::number(index + 1);
    if (numbers.size() == 1) {
        return QStringLiteral("El IVA de la línea %1 no es ninguno de los tipos de IVA del "
                              "documento; corríjalo antes de grabar")
            .arg(numbers.front());
    }
    return QStringLiteral("El IVA de las líneas %1 no es ninguno de los tipos de IVA del "
                          "documento; corríjalo antes de grabar")
        .arg(numbers.join(QStringLiteral(", ")));
}

QString outOfRangeReason(OutOfRange what)
{
    // The limit in every message is Currency::max written with the amount pattern.
    const QString limit = amountText(Currency::max(), QStringLiteral("#,###,###.##"));
    switch (what) {
    case OutOfRange::LineTotal:
        return QStringLiteral("el total de la línea no cabe en un importe (hasta %1)").arg(limit);
    case OutOfRange::DocumentTotal:
        return QStringLiteral("el total del documento no cabe en un importe (hasta %1)").arg(limit);
    case OutOfRange::Carriage: return QStringLiteral("los portes no caben en un importe (hasta %1)").arg(limit);
    case OutOfRange::Number: break;
    }
    return QStringLiteral("el número no cabe en un importe (hasta %1)").arg(limit);
}

} // namespace zentrafix
