/*
 * Handles the cash book kept in CABECERA. cashRows copies each row of a record set into a CashRow,
 * and cashTotals sums those rows into income, expenses and balance. CashBook reads a day's rows by
 * FECHAREAL and proposes the next entry number from CONFIGURACION. It also stores a new entry, but
 * only after the date and both amount boxes pass boxAmount and boxRefusal; the first refusal met
 * is returned.
 */
#include "zentrafix/ledger/cash_book.h"

#include "zentrafix/billing/document_totals.h"
#include "zentrafix/core/typed_number.h"
#include "zentrafix/ledger/ledger_values.h"

#include "platform/db/database.h"
#include "platform/runtime/format_date.h"

namespace zentrafix {

namespace {

// Negative is kept apart from Unreadable so that the refusal can say the amount may not be
// negative.
enum class BoxReading { Amount, Unreadable, Negative };

// The amount a panel box holds, read in the regional settings ("1.234,56"); an empty box
// holds 0.
BoxReading boxAmount(const QString& box, runtime::Currency& amount)
{
    const QString text = box.trimmed();
    // Reset first, so an unreadable or negative box leaves amount at 0.
    amount = runtime::Currency();
    if (text.isEmpty())
        return BoxReading::Amount;
    const auto read = readAmount(text, runtime::Currency());
    if (!read)
        return BoxReading::Unreadable;
    if (*read < runtime::Currency())
        return BoxReading::Negative;
    amount = *read;
    return BoxReading::Amount;
}

// The message refusing a box, empty when it holds an amount. A number too large for an amount
// is told the limit.
QString boxRefusal(BoxReading reading, const QString& what, const QString& box)
{
    switch (reading) {
    case BoxReading::Unreadable: {
        QString message = QStringLiteral("El %1 no es un importe válido: %2").arg(what, box.trimmed());
        // The text still reads as a plain number although not as an amount, so it failed on size
        // and the range reason is appended.
        if (readNumber(box, 0.0))
            message += QStringLiteral("; ") + outOfRangeReason(OutOfRange::Number);
        return message;
    }
    case BoxReading::Negative:
        return QStringLiteral("El %1 no puede ser un importe negativo: %2").arg(what, box.trimmed());
    case BoxReading::Amount: break;
    }
    return {};
}

} // namespace

CashTotals cashTotals(const std::vector<CashRow>& rows)
{
    CashTotals t;
    for (const CashRow& row : rows) {
        // A row without a total is skipped, and a zero total falls into neither branch below.
        // Example: totals 50, -20 and 0 give income 50, expenses -20 and balance 30.
        if (!row.TOTAL)
            continue;
        t.balance += *row.TOTAL;
        if (*row.TOTAL > runtime::Currency())
            t.income += *row.TOTAL;
        else if (*row.TOTAL < runtime::Currency())
            t.expenses += *row.TOTAL;
    }
    return t;
}

std::vector<CashRow> cashRows(const db::Recordset& rs)
{
    std::vector<CashRow> rows;
    if (!rs.isOpen())
        return rows;
    const int numero = rs.fieldIndex(QStringLiteral("NUMERO"));
    const int fecha = rs.fieldIndex(QStringLiteral("FECHA"));
    const int cliente = rs.fieldIndex(QStringLiteral("CLIENTE"));
    const int total = rs.fieldIndex(QStringLiteral("TOTAL"));
    // A column the set lacks has a negative index and yields an empty Value, so that field of
    // every CashRow comes out empty instead of failing.
    const auto at = [](const db::ValueList& row, int i) { return i < 0 ? db::Value() : row.at(std::size_t(i)); };
    const int n = rs.recordCount();
    rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        // Rows are fetched by index, so the set's current position stays where it was.
        const db::ValueList row = rs.rowAt(r);
        rows.push_back({ledger::whole(at(row, numero)), ledger::text(at(row, fecha)), ledger::text(at(row, cliente)),
                        ledger::money(at(row, total))});
    }
    return rows;
}

QString CashBook::openingBalanceConcept() { return QStringLiteral("SALDO INICIAL"); }

QString CashBook::bothAmountsMessage()
{
    return QStringLiteral("Un apunte lleva un pago o un ingreso, no los dos. Deje uno de ellos a 0.");
}

CashBook::CashBook(db::Database& database) : db_(database) {}

std::vector<CashRow> CashBook::day(const QDate& date) const
{
    return cashRows(
        db_.openRecordset(QStringLiteral("CABECERA"), db::eq(QStringLiteral("FECHAREAL"), dayNumber(date))));
}

qint64 CashBook::nextEntryNumber() const
{
    db::Recordset rs = db_.openRecordset(QStringLiteral("CONFIGURACION"));
    if (rs.eof())
        return 1;
    // An empty CONFIGURACION gives 1, and a missing or unreadable N_FRA counts as 0, which also
    // gives 1.
    return ledger::whole(rs.value(QStringLiteral("N_FRA"))).value_or(0) + 1;
}

QString CashBook::store(const CashEntry& entry) const
{
    if (!entry.date.isValid())
        return QStringLiteral("La fecha del apunte no es una fecha válida.");
    runtime::Currency payment, income;
    if (QString refusal = boxRefusal(boxAmount(entry.payment, payment), QStringLiteral("pago"), entry.payment);
        !refusal.isEmpty())
        return refusal;
    if (QString refusal = boxRefusal(boxAmount(entry.income, income), QStringLiteral("ingreso"), entry.income);
        !refusal.isEmpty())
        return refusal;
    const runtime::Currency zero;
    // Two zero amounts are allowed; the row is then stored without a TOTAL.
    if (payment > zero && income > zero)
        return bothAmountsMessage();

    // The row is added through a set that reads next to nothing (no document has a key
    // below 1), not through the whole table.
    db::Recordset rs = db_.openRecordset(QStringLiteral("CABECERA"), db::lt(QStringLiteral("FRAREAL"), 0));
    rs.addNew();
    rs.setValue(QStringLiteral("NUMERO"), entry.number);
    // FECHA holds the date as text with a two-digit year, while FECHAREAL holds the day number
    // that day() searches on.
    rs.setValue(QStringLiteral("FECHA"), runtime::Format(entry.date, u"dd/mm/yy"));
    rs.setValue(QStringLiteral("FECHAREAL"), dayNumber(entry.date));
    rs.setValue(QStringLiteral("CLIENTE"), entry.concepto.left(kConceptLength));
    // A payment is stored negative: a payment box of "12,50" gives a TOTAL of -12,50.
    if (payment > zero)
        rs.setValue(QStringLiteral("TOTAL"), db::Value::fromCurrencyScaled((-payment).raw()));
    else if (income > zero)
        rs.setValue(QStringLiteral("TOTAL"), db::Value::fromCurrencyScaled(income.raw()));
    rs.update();
    return {};
}

} // namespace zentrafix
