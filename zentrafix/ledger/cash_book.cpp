#include "zentrafix/ledger/cash_book.h"

#include "zentrafix/ledger/ledger_values.h"

#include "platform/db/database.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/val.h"

namespace zentrafix {

namespace {

// The amount a panel box holds, read in the regional settings ("12,50"); a text that is no
// amount and does not start with a number above 0 holds 0; nullopt for a text that starts
// with such a number but cannot be stored as an amount ("25abc", "1e999").
std::optional<runtime::Currency> boxAmount(const QString& box)
{
    const QString text = box.trimmed();
    if (text.isEmpty())
        return runtime::Currency();
    if (const auto amount = runtime::Currency::fromText(text))
        return *amount > runtime::Currency() ? *amount : runtime::Currency();
    if (runtime::Val(text) > 0)
        return std::nullopt;
    return runtime::Currency();
}

} // namespace

CashTotals cashTotals(const std::vector<CashRow>& rows)
{
    CashTotals t;
    for (const CashRow& row : rows) {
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

QString CashBook::openingBalanceConcept() { return QStringLiteral("SALDO INICIAL"); }

QString CashBook::bothAmountsMessage()
{
    return QStringLiteral("Un apunte lleva un pago o un ingreso, no los dos. Deje uno de ellos a 0.");
}

CashBook::CashBook(db::Database& database) : db_(database) {}

std::vector<CashRow> CashBook::day(const QDate& date) const
{
    std::vector<CashRow> rows;
    db::Recordset rs = db_.openRecordset(QStringLiteral("CABECERA"), db::eq(QStringLiteral("FECHAREAL"), dayNumber(date)));
    for (; !rs.eof(); rs.moveNext()) {
        rows.push_back({ledger::whole(rs.value(QStringLiteral("NUMERO"))), ledger::text(rs.value(QStringLiteral("FECHA"))),
                        ledger::text(rs.value(QStringLiteral("CLIENTE"))), ledger::money(rs.value(QStringLiteral("TOTAL")))});
    }
    return rows;
}

qint64 CashBook::nextEntryNumber() const
{
    db::Recordset rs = db_.openRecordset(QStringLiteral("CONFIGURACION"));
    if (rs.eof())
        return 1;
    return ledger::whole(rs.value(QStringLiteral("N_FRA"))).value_or(0) + 1;
}

QString CashBook::store(const CashEntry& entry) const
{
    const auto payment = boxAmount(entry.payment);
    const auto income = boxAmount(entry.income);
    if (!payment)
        return QStringLiteral("El pago no es un importe válido: ") + entry.payment.trimmed();
    if (!income)
        return QStringLiteral("El ingreso no es un importe válido: ") + entry.income.trimmed();
    const runtime::Currency zero;
    if (*payment > zero && *income > zero)
        return bothAmountsMessage();

    db::Recordset rs = db_.openRecordset(QStringLiteral("CABECERA"));
    rs.addNew();
    rs.setValue(QStringLiteral("NUMERO"), entry.number);
    rs.setValue(QStringLiteral("FECHA"), runtime::Format(entry.date, u"dd/mm/yy"));
    rs.setValue(QStringLiteral("FECHAREAL"), dayNumber(entry.date));
    rs.setValue(QStringLiteral("CLIENTE"), entry.concepto.left(kConceptLength));
    if (*payment > zero)
        rs.setValue(QStringLiteral("TOTAL"), db::Value::fromCurrencyScaled((-*payment).raw()));
    else if (*income > zero)
        rs.setValue(QStringLiteral("TOTAL"), db::Value::fromCurrencyScaled(income->raw()));
    rs.update();
    return {};
}

} // namespace zentrafix
