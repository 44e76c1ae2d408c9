#pragma once
#include "zentrafix/printing/listing_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace print {
class Surface;
}

class QWidget;

namespace zentrafix {

class ListingRun;

enum class ListingHeaderStyle {
    A,                  // clients, tickets pending pick-up, repaired tickets, client history
    B,                  // stock, price list
    ArticlesBySupplier, // style A with the articles-by-supplier differences (AP)
};

// What one listing prints besides its rows.
struct ListingLayout {
    QString title;        // the title line
    QString columnTitles; // the column-title line
    ListingHeaderStyle style = ListingHeaderStyle::A;
    bool landscape = false;
    // A page header of the listing's own in place of the style's (the money listings):
    // it adds one to the page number (nextPage) and prints through run.printer().
    std::function<void(ListingRun&)> header;
};

// The print run of Zentrafix's listings on one printer:
//
//   ListingRun run(printer, settings, layout, configuracion.NOMBRE_COMERCIAL);
//   if (!run.start()) { show run.error(); return; }
//   for (...) run.row(ListingLine(3).text(...));
//   run.finish();
//
// start sets the font (X_LETRA trimmed, X_PUNTOS; a name or size the printer refuses
// leaves its own), keeps the body size the printer took, sets the orientation and prints
// the first header. Each row counts; when the count reaches the row limit L (X_LINEAS) the
// count starts again at 0 on a new page with its header, so page 1 carries L − 1 rows and
// every later page L.
class ListingRun {
public:
    ListingRun(print::Surface& printer, const ListingPrintSettings& settings, ListingLayout layout,
               const QString& businessName, QDate today = QDate::currentDate());

    // False, printing nothing, when X_LINEAS is not a number of rows (1 or more).
    bool start();
    void row(const QString& line);
    void line(const QString& text); // a line that is not a row (totals after the rows)
    bool finish();                  // end of document

    QString error() const { return error_; }
    int page() const { return page_; }
    int rowLimit() const { return rowLimit_; }
    double bodySize() const { return bodySize_; }
    print::Surface& printer() { return printer_; }
    const QString& businessName() const { return business_; }
    QDate today() const { return today_; }
    const ListingLayout& layout() const { return layout_; }

    int nextPage() { return ++page_; }
    void printHeader();

private:
    void headerA(bool articlesBySupplier);
    void headerB();

    print::Surface& printer_;
    ListingPrintSettings settings_;
    ListingLayout layout_;
    QString business_;
    QDate today_;
    QString error_;
    int page_ = 0;
    int counter_ = 0;
    int rowLimit_ = 0;
    double bodySize_ = 0;
};

// A whole listing on the program's printer: the run over the rows, with a message for
// settings it cannot print with. Returns false when nothing was printed.
bool printListing(const ListingPrintSettings& settings, const ListingLayout& layout, const QString& businessName,
                  const QStringList& rows, QWidget* parent = nullptr);

} // namespace zentrafix
