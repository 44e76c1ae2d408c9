/*
 * Prints the unpaid-invoice extract through a ListingRun. The run calls extractHeader for each
 * page. printExtract starts the run, sends one extractLine per invoice, then the totals line, and
 * finishes the run.
 */
#include "zentrafix/ledger/extracto_print.h"

#include "zentrafix/ledger/pagos_rows.h"
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/print/surface.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

namespace zentrafix {

namespace {

void extractHeader(ListingRun& run, const QDate& first, const QDate& last)
{
    // nextPage is called before any text, so every header starts on a fresh page.
    print::Surface& p = run.printer();
    run.nextPage();
    p.setFontBold(true);
    // The title and business name are printed bold at size 12. The size goes back to the run's
    // body size before the column headings, and bold ends after the 145-character rule.
    p.setFontSize(12);
    p.print(QStringLiteral(" "));
    p.print(QStringLiteral("     EXTRACTO DE IMPAGADOS ") + runtime::Format(first, u"dd/mm/yyyy") + QStringLiteral("-")
            + runtime::Format(last, u"dd/mm/yyyy"));
    p.print(QStringLiteral("   ") + run.businessName());
    p.print(QStringLiteral(" "));
    p.print(QStringLiteral("   ") + QString(45, u' ') + QStringLiteral("Fecha:")
            + runtime::Format(run.today(), u"dd/mm/yy") + QStringLiteral(" Página:")
            + runtime::Format(double(run.page()), u"00"));
    p.setFontSize(run.bodySize());
    p.print(QStringLiteral(" "));
    p.print(QStringLiteral("   NUMERO     FECHA      CLIENTE                                                    CIF/NIF"
                           "              NETO           TOTAL"));
    p.print(QString(145, u'='));
    p.setFontBold(false);
}

// The stored date as dd/mm/yyyy; a text that is no date prints as it stands.
std::optional<QString> shownDate(const std::optional<QString>& stored)
{
    // A missing date stays missing, so the column is handled the same way as any absent field.
    if (!stored)
        return std::nullopt;
    // The stored text is trimmed and read as a date, then printed again as dd/mm/yyyy. A text that
    // CDate cannot read is printed untrimmed, exactly as stored.
    if (const auto date = runtime::CDate(stored->trimmed()))
        return runtime::Format(*date, u"dd/mm/yyyy");
    return stored;
}

} // namespace

QString extractLine(const OutstandingInvoice& row)
{
    std::optional<QString> number;
    // A missing NUMERO stays nullopt rather than becoming "0".
    if (row.NUMERO)
        number = QString::number(*row.NUMERO);
    return ListingLine(4)
        .text(number, 10)
        .text(shownDate(row.FECHA), 11)
        .text(row.CUENTA, 8)
        .text(row.CLIENTE, 51)
        .text(row.CIF, 21)
        .text(formatAmount(row.NETO, kPaperMoney), 14)
        .literal(formatAmount(row.TOTAL, kPaperMoney));
}

QString extractTotalsLine(const runtime::Currency& total)
{
    // The nine characters of "    TOTAL" plus 103 dashes put the amount after 112 characters, in a
    // 13-wide field.
    return QStringLiteral("    TOTAL") + QString(103, u'-') + padLeft(runtime::Format(total, kPaperMoney), 13);
}

ListingLayout extractLayout(const QDate& first, const QDate& last)
{
    ListingLayout layout;
    layout.landscape = false;
    layout.header = [first, last](ListingRun& run) { extractHeader(run, first, last); };
    return layout;
}

QString printExtract(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                     const QDate& first, const QDate& last, const std::vector<OutstandingInvoice>& rows,
                     const QDate& today)
{
    ListingRun run(printer, settings, extractLayout(first, last), businessName, today);
    // When the run cannot start, its own error is returned and nothing is printed.
    if (!run.start())
        return run.error();
    runtime::Currency total;
    for (const OutstandingInvoice& row : rows) {
        run.row(extractLine(row));
        // Only rows that have a TOTAL add to the sum; a row without one adds nothing.
        if (row.TOTAL)
            total += *row.TOTAL;
    }
    run.line(extractTotalsLine(total));
    // A failed finish is reported with this message instead of the run's error text.
    if (!run.finish())
        return QStringLiteral("No se pudo terminar la impresión del extracto de impagados.");
    return {};
}

} // namespace zentrafix
