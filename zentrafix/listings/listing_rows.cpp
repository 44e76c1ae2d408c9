/*
 * Makes the fixed-width text lines and page layouts of the office listings. Each *Line function
 * turns one row into columns of set widths. The matching *Layout gives the title, the column
 * titles and the header style or orientation. titleColumns places the titles so they start over
 * their columns. Windows hand a *Line to rowLines for the screen and a *Layout to printRows for
 * paper.
 */
#include "zentrafix/listings/listing_rows.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/printing/listing_line.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/currency.h"

namespace zentrafix {

namespace {

// Wraps a Latin-1 field or title name as a QString.
QString f(const char* name) { return QString::fromLatin1(name); }

} // namespace

QString titleColumns(const std::vector<std::pair<int, QString>>& titles)
{
    QString line;
    for (const auto& [column, title] : titles) {
        // Spaces are added until the line is column-1 characters long. If the previous title
        // already reached past that column, the next one follows it with no gap.
        if (line.size() < column - 1)
            line += QString(column - 1 - line.size(), u' ');
        // Example: {5,"CODIGO 1"} then {24,"DESCRIPCION"}. Four spaces and "CODIGO 1" make 12
        // characters, 11 more spaces reach 23, and DESCRIPCION starts at column 24.
        line += title;
    }
    return line;
}

QString existenciasLine(const RowView& row)
{
    // Four leading blanks, the code in 19, the description cut to 30 inside 31, and the stock in
    // 11. Every line is 4+19+31+11 = 65 characters.
    return ListingLine(4)
        .text(row.text(f("CODIGO")), 19)
        .text(row.text(f("DESCRIPCION")), 31, 30)
        .amount(row.number(f("EXISTENCIAS")), u"###,###.##", 11);
}

ListingLayout existenciasLayout()
{
    ListingLayout l;
    l.title = QStringLiteral("    E X I S T E N C I A S ");
    l.columnTitles = titleColumns({{5, f("CODIGO 1")}, {24, f("DESCRIPCION")}, {55, f("EXISTENCIAS")}});
    l.style = ListingHeaderStyle::B;
    return l;
}

// These are the price-list titles from column 1. tarifaLayout's titles are this same line four
// columns further right, which matches the four blanks IMPRIME puts before each listed line.
QString tarifaListHeading() { return titleColumns({{1, f("CODIGO 1")}, {20, f("CONCEPTO")}, {55, f("IMPORTE")}}); }

QString tarifaLine(const RowView& row, const QString& priceField)
{
    // The code is padded to 18, then two blanks, the description cut to 30 and padded to 31, and
    // the amount right-aligned in 14. A missing code or description becomes empty text, and a
    // missing price leaves the amount blank.
    return padRight(row.text(f("CODIGO")).value_or(QString()), 18) + QStringLiteral("  ")
        + padRight(row.text(f("DESCRIPCION")).value_or(QString()).left(30), 31)
        + padLeft(formatAmount(row.money(priceField), u"##,###,##0.##"), 14);
}

ListingLayout tarifaLayout()
{
    ListingLayout l;
    l.title = QStringLiteral("    TARIFA DE PRECIOS");
    l.columnTitles = titleColumns({{5, f("CODIGO 1")}, {24, f("CONCEPTO")}, {59, f("IMPORTE")}});
    l.style = ListingHeaderStyle::B;
    return l;
}

QString apLine(const RowView& row)
{
    // Three blanks, then code 18, description 41, cost, PVP and IVA at 12 each, one blank, and
    // stock in 8. The total is 3+18+41+36+1+8 = 107 characters.
    return ListingLine(3)
        .text(row.text(f("CODIGO")), 18)
        .text(row.text(f("DESCRIPCION")), 41, 41)
        .amount(row.money(f("COSTO1")), u"#,###,###.##", 12)
        .amount(row.money(f("PVP1")), u"#,###,###.##", 12)
        .amount(row.number(f("IVA")), u"#,###,###.##", 12)
        .blanks(1)
        .amount(row.number(f("EXISTENCIAS")), u"#,###.##", 8);
}

ListingLayout apLayout(const QString& supplier)
{
    ListingLayout l;
    // The supplier's name is appended as given.
    l.title = QStringLiteral("ARTICULOS DEL PROBEEDOR ") + supplier;
    l.columnTitles = titleColumns({{1, f("CODIGO")},
                                   {20, f("DESCRIPCION")},
                                   {67, f("COSTO")},
                                   {80, f("PVP")},
                                   {90, f("I.V.A.")},
                                   {100, f("EXISTENCIAS")}});
    l.style = ListingHeaderStyle::ArticlesBySupplier;
    return l;
}

QString lclienteLine(const RowView& row)
{
    // The client and address take 51 each; town, telephones and DNI are cut to 20 inside 21. The
    // titles at 1, 52, 103, 124 and 145 follow these widths.
    return ListingLine(3)
        .text(row.text(f("CLIENTE")), 51)
        .text(row.text(f("DIRECCION")), 51)
        .text(row.text(f("POBLACION")), 21, 20)
        .text(row.text(f("TELEFONOS")), 21, 20)
        .text(row.text(f("DNI")), 21, 20);
}

ListingLayout lclienteLayout()
{
    ListingLayout l;
    l.title = QStringLiteral("    LISTADO DE CLIENTES");
    l.columnTitles = titleColumns({{1, f("NOMBRE")},
                                   {52, f("DIRECCION")},
                                   {103, f("POBLACION")},
                                   {124, f("TELEFONOS")},
                                   {145, f("D.N.I./C.I.F.")}});
    // No style is set, so the layout keeps its default header style.
    return l;
}

QString ticketLine(const RowView& row)
{
    // The ticket number takes 11 and one blank, then the entry date, the appliance in 51 and the
    // serial last.
    return ListingLine(3)
        .text(row.text(f("CLIENTE")), 51)
        .text(row.text(f("TELEFONOS")), 21, 20)
        .text(row.text(f("NUMERO")), 11)
        .blanks(1)
        .date(row.date(f("FECHA")))
        .text(row.text(f("APARATO")), 51)
        .text(row.text(f("NUMEROSERIE")), 0);
}

ListingLayout ticketLayout(const QString& title)
{
    ListingLayout l;
    l.title = title;
    l.columnTitles = titleColumns({{1, f("CLIENTE")},
                                   {52, f("TELEFONOS")},
                                   {73, QStringLiteral("NºENTRADA")},
                                   {84, f("F.ENTRADA")},
                                   {95, f("APARATO")},
                                   {146, QStringLiteral("NºSERIE")}});
    return l;
}

QString historyLine(const RowView& row)
{
    return ListingLine(3)
        .text(row.text(f("CLIENTE")), 51)
        .text(row.text(f("NUMERO")), 21)
        .date(row.date(f("FECHA")))
        .text(row.text(f("APARATO")), 51)
        .text(row.text(f("NUMEROSERIE")), 0);
}

ListingLayout historyLayout(const QString& from, const QString& to)
{
    ListingLayout l;
    // from and to go into the title exactly as typed in the month boxes.
    l.title = QStringLiteral("    HISTORIAL ENTRADAS DE:") + from + QStringLiteral(" A ") + to;
    l.columnTitles = titleColumns(
        {{1, f("CLIENTE")}, {52, f("NUMERO")}, {73, f("FECHA")}, {84, f("APARATO")}, {134, QStringLiteral("NºSERIE")}});
    // The history is the only layout here set to landscape.
    l.landscape = true;
    return l;
}

} // namespace zentrafix
