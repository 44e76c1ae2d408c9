/*
 * Drives one printed listing on a print surface. start checks the lines-per-page setting, sets
 * font and orientation, and prints the first header. row then prints each data line, starting a
 * new page with a fresh header when the count reaches the limit, and finish ends the document. The
 * header is the layout's own callback when one is given, otherwise one of two built-in styles.
 * printListing runs this sequence on the system printer and shows a message box when start refuses
 * the settings.
 */
#include "zentrafix/printing/listing_run.h"

#include "zentrafix/printing/text_columns.h"

#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/val.h"

#include <cmath>

namespace zentrafix {

ListingRun::ListingRun(print::Surface& printer, const ListingPrintSettings& settings, ListingLayout layout,
                       const QString& businessName, QDate today)
    : printer_(printer), settings_(settings), layout_(std::move(layout)), business_(businessName), today_(today)
{}

bool ListingRun::start()
{
    // LINEAS is text from CONFIGURACION. A value that is not finite or lies outside 1 to 100000
    // stops the run before anything prints; a fraction is truncated, so "60.7" allows 60 rows.
    const double lines = runtime::Val(settings_.LINEAS);
    if (!std::isfinite(lines) || lines < 1 || lines > 100000) {
        error_ = QStringLiteral("El número de líneas por página del listado (\"%1\") no es válido: escriba un número "
                                "de 1 en adelante en la pestaña \"Listados\" de la configuración.")
                     .arg(settings_.LINEAS.trimmed());
        return false;
    }
    rowLimit_ = int(lines);
    printer_.setFontName(settings_.LETRA.trimmed());
    // A PUNTOS that yields no size leaves the surface's current size. Either way, bodySize_
    // records the size in use, so headers can return to it after their 12-point lines.
    if (const std::optional<double> size = fontSizeFromText(settings_.PUNTOS))
        printer_.setFontSize(*size);
    bodySize_ = printer_.fontSize();
    printer_.setOrientation(layout_.landscape ? print::Orientation::Landscape : print::Orientation::Portrait);
    // page_ and counter_ start from zero each time start runs.
    page_ = 0;
    counter_ = 0;
    printHeader();
    return true;
}

void ListingRun::printHeader()
{
    if (layout_.header)
        layout_.header(*this);
    else if (layout_.style == ListingHeaderStyle::B)
        headerB();
    else
        headerA(layout_.style == ListingHeaderStyle::ArticlesBySupplier);
}

void ListingRun::row(const QString& line)
{
    ++counter_;
    // The count goes up before the test. With a limit of 60, the first page takes 59 rows (counts
    // 1 to 59) and each later page 60, because the row that triggers a break prints on the new
    // page with the count reset to 0.
    if (counter_ >= rowLimit_) {
        counter_ = 0;
        printer_.newPage();
        printHeader();
    }
    printer_.print(line);
}

// line prints without counting, so it never starts a page.
void ListingRun::line(const QString& text) { printer_.print(text); }

bool ListingRun::finish() { return printer_.endDoc(); }

void ListingRun::headerA(bool articlesBySupplier)
{
    printer_.setFontBold(true);
    // The ArticlesBySupplier variant also sets 12 points before nextPage, prints a two-digit year
    // and draws a 145-character rule instead of 200.
    if (articlesBySupplier)
        printer_.setFontSize(12);
    nextPage();
    printer_.print(QStringLiteral(" "));
    printer_.setFontSize(12);
    printer_.print(layout_.title);
    printer_.print(QStringLiteral("   ") + business_);
    printer_.print(QStringLiteral(" "));
    // The page number is padded to two digits here, so page 7 prints "07"; headerB pads to three
    // digits.
    printer_.print(QStringLiteral("   ") + QString(45, u' ') + QStringLiteral("Fecha:")
                   + runtime::Format(today_, articlesBySupplier ? u"dd/mm/yy" : u"dd/mm/yyyy")
                   + QStringLiteral(" Página:") + runtime::Format(double(page_), u"00"));
    if (articlesBySupplier)
        printer_.setFontSize(bodySize_);
    printer_.print(QStringLiteral(" "));
    printer_.setFontSize(bodySize_);
    printer_.print(QStringLiteral("   ") + layout_.columnTitles);
    printer_.print(QString(articlesBySupplier ? 145 : 200, u'='));
    printer_.setFontBold(false);
}

void ListingRun::headerB()
{
    nextPage();
    printer_.setFontBold(true);
    printer_.setFontSize(12);
    printer_.print(layout_.title);
    printer_.print(QStringLiteral(" "));
    printer_.print(QString(7, u' ') + business_);
    printer_.print(QString(44, u' ') + QStringLiteral("Fecha: ") + runtime::Format(today_, u"dd/mm/yyyy")
                   + QStringLiteral(" Página: ") + runtime::Format(double(page_), u"000"));
    printer_.print(QString());
    printer_.setFontSize(bodySize_);
    printer_.print(layout_.columnTitles);
    printer_.setFontBold(false);
    printer_.print(QStringLiteral("   ") + QString(210, u'='));
}

bool printListing(const ListingPrintSettings& settings, const ListingLayout& layout, const QString& businessName,
                  const QStringList& rows, QWidget* parent)
{
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, parent);
    ListingRun run(*printer, settings, layout, businessName);
    if (!run.start()) {
        // Only a refused setting is reported to the user; a failed finish is just returned as
        // false.
        forms::MsgBox(run.error(), forms::vbOKOnly | forms::vbExclamation, {}, parent);
        return false;
    }
    for (const QString& r : rows)
        run.row(r);
    return run.finish();
}

} // namespace zentrafix
