/*
 * Prints one day of the cash book. printCashBook trims and upper-cases LETRA, then starts a
 * ListingRun whose header prints the title, the business name, the print date, the page number and
 * the column heading. It then prints one line per row, a rule and the totals line. A failed start
 * returns the run's error, a failed finish returns a fixed message, and success returns empty.
 */
#include "zentrafix/ledger/cash_book_print.h"

#include "zentrafix/ledger/cash_book.h"
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/print/surface.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

namespace zentrafix {

namespace {

constexpr int kRuleWidth = 140;

void cashBookHeader(ListingRun& run, const QDate& day)
{
    print::Surface& p = run.printer();
    run.nextPage();
    p.setFontBold(true);
    p.setFontSize(12);
    p.print(QStringLiteral("DIARIO DE CAJA DEL DIA:") + runtime::Format(day, u"dd/mm/yyyy"));
    QString business = run.businessName();
    // Only leading blanks are removed, so the name starts at the margin.
    while (business.startsWith(u' '))
        business.remove(0, 1);
    p.print(business);
    p.print(QStringLiteral(" "));
    // The page number is padded to two digits, so page 3 prints as "03".
    p.print(QString(45, u' ') + QStringLiteral("Fecha:") + runtime::Format(run.today(), u"dd/mm/yy")
            + QStringLiteral(" Página:") + runtime::Format(double(run.page()), u"00"));
    p.print();
    p.setFontSize(run.bodySize());
    p.print(QStringLiteral("NUMERO    FECHA      CONCEPTO                                    IMPORTE  "));
    p.print(QString(kRuleWidth, u'='));
    p.setFontBold(false);
}

} // namespace

QString cashBookLine(const CashRow& row)
{
    std::optional<QString> number;
    if (row.NUMERO)
        number = QString::number(*row.NUMERO);
    std::optional<QDate> date;
    // A blank FECHA stays unset, so CDate is never asked to convert empty text.
    if (row.FECHA && !row.FECHA->trimmed().isEmpty())
        date = runtime::CDate(*row.FECHA);
    // The date and the blank after it; an empty date leaves the blanks of both.
    return ListingLine(0).text(number, 10).date(date, 11).text(row.CLIENTE, 41).amount(row.TOTAL, kPaperMoney, 10);
}

QString cashBookTotalsLine(const CashTotals& totals)
{
    // Expenses are a negative sum, so the PAGOS figure prints with its minus sign.
    return QStringLiteral("      INGRESOS: ") + runtime::Format(totals.income, kPaperMoney)
        + QStringLiteral("  PAGOS: ") + runtime::Format(totals.expenses, kPaperMoney) + QStringLiteral("  TOTAL: ")
        + runtime::Format(totals.balance, kPaperMoney);
}

ListingLayout cashBookLayout(const QDate& day)
{
    ListingLayout layout;
    layout.landscape = false;
    layout.header = [day](ListingRun& run) { cashBookHeader(run, day); };
    return layout;
}

QString printCashBook(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                      const QDate& day, const std::vector<CashRow>& rows, const QDate& today)
{
    ListingPrintSettings upper = settings;
    upper.LETRA = settings.LETRA.trimmed().toUpper();
    ListingRun run(printer, upper, cashBookLayout(day), businessName, today);
    if (!run.start())
        return run.error();
    for (const CashRow& row : rows)
        run.row(cashBookLine(row));
    run.line(QString(kRuleWidth, u'='));
    run.line(cashBookTotalsLine(cashTotals(rows)));
    if (!run.finish())
        return QStringLiteral("No se pudo terminar la impresión del diario de caja.");
    return {};
}

} // namespace zentrafix
