/*
 * Prints the income and expense book through a ListingRun. incomeBookLayout gives a landscape
 * layout whose header callback writes the title, period, business, date and page number along with
 * the column titles. incomeBookLine turns one IncomeBookRow into fixed-width columns.
 * printIncomeBook starts the run, feeds it one line per row and finishes it, answering an error
 * text or an empty string. No totals are printed.
 */
#include "zentrafix/ledger/income_book_print.h"

#include "zentrafix/ledger/income_book.h"
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/print/surface.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

namespace zentrafix {

namespace {

// Run through the layout's header callback; nextPage comes first so the heading is written on the
// page it opens.
void incomeBookHeader(ListingRun& run, const QDate& first, const QDate& last)
{
    print::Surface& p = run.printer();
    run.nextPage();
    p.setFontBold(true);
    p.setFontSize(12);
    p.print(QStringLiteral("    LIBRO INGRESOS GASTOS"));
    p.print(QStringLiteral("   PERIODO: ") + runtime::Format(first, u"dd/mm/yyyy") + QStringLiteral(" - ")
            + runtime::Format(last, u"dd/mm/yyyy"));
    p.print(QString(7, u' ') + run.businessName());
    p.print(QString(44, u' ') + QStringLiteral("Fecha: ") + runtime::Format(run.today(), u"dd/mm/yyyy")
            + QStringLiteral(" Página: ") + runtime::Format(double(run.page()), u"000"));
    p.print();
    // Bold stays on through the column titles and is turned off only before the rule, so the
    // titles print bold at body size.
    p.setFontSize(run.bodySize());
    p.print(QStringLiteral(
        "    NUMERO            FECHA      CLIENTE                        CIF/NIF              NETO 1      "
        "NETO 2      NETO 3      RECARGO     IVA 1       IVA 2       IVA 3       TOTAL"));
    p.setFontBold(false);
    p.print(QStringLiteral("   ") + QString(210, u'='));
}

} // namespace

QString incomeBookLine(const IncomeBookRow& row)
{
    std::optional<QString> number;
    if (row.NUMERO)
        number = QString::number(*row.NUMERO);
    std::optional<QDate> date;
    // A blank or absent FECHA leaves the date column empty instead of parsing blank text.
    if (row.FECHA && !row.FECHA->trimmed().isEmpty())
        date = runtime::CDate(*row.FECHA);
    ListingLine line(4);
    // Columns follow the header: number, date, client and CIF, then the eight amounts in
    // incomeBookAmountFields order, each 11 wide.
    line.text(number, 18).date(date, 11).text(row.CLIENTE, 31).text(row.CIF, 21);
    for (const auto& amount : row.amounts)
        line.amount(amount, kPaperMoney, 11);
    return line;
}

ListingLayout incomeBookLayout(const QDate& first, const QDate& last)
{
    ListingLayout layout;
    layout.landscape = true;
    // The dates are captured by value, so the callback stays valid after the caller's dates are
    // gone.
    layout.header = [first, last](ListingRun& run) { incomeBookHeader(run, first, last); };
    return layout;
}

QString printIncomeBook(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                        const QDate& first, const QDate& last, const std::vector<IncomeBookRow>& rows,
                        const QDate& today)
{
    ListingRun run(printer, settings, incomeBookLayout(first, last), businessName, today);
    // A run that fails to start gives its own error text, and no row is sent to it.
    if (!run.start())
        return run.error();
    for (const IncomeBookRow& row : rows)
        run.row(incomeBookLine(row));
    // A failure only at the end gives a fixed message, since the run offers no error text for it
    // here.
    if (!run.finish())
        return QStringLiteral("No se pudo terminar la impresión del libro de ingresos y gastos.");
    return {};
}

} // namespace zentrafix
