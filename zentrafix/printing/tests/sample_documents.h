/*
 * Shared fixtures for the template printing tests. They provide a fully filled business, client
 * and document lines, and a TemplateDocument of any kind with fixed date, number, totals, tax
 * lists and workshop ticket boxes. Tests take a document from sampleDocument and then change
 * single fields to set up the case under test.
 */
#pragma once
#include "zentrafix/printing/template_document.h"

#include <QStringList>

// Documents and templates the printing tests share.
namespace zentrafix::testing {

// Dereferences the optional that fromDouble returns without checking it, so only amounts
// fromDouble converts may be passed.
inline runtime::Currency money(double v) { return *runtime::Currency::fromDouble(v); }

inline BusinessRow sampleBusiness()
{
    BusinessRow b;
    b.NOMBRE_COMERCIAL = QStringLiteral("SERVITEC ZENTRA");
    b.NOMBRE_FISCAL = QStringLiteral("ZENTRA REPARACIONES, S.L.");
    b.DIRECCION = QStringLiteral("C/ Industria 4");
    b.CP = QStringLiteral("46001");
    b.POBLACION = QStringLiteral("VALENCIA");
    b.TELEFONO = QStringLiteral("96 111 22 33");
    b.FAX = QStringLiteral("96 111 22 34");
    b.CIF = QStringLiteral("B46000001");
    b.NZENTRA = QStringLiteral("ST-0042");
    return b;
}

inline CounterpartyRow sampleClient()
{
    return {QStringLiteral("JUAN PÉREZ GARCÍA"),
            QStringLiteral("C/ Mayor 12, 3º B"),
            QStringLiteral("28001"),
            QStringLiteral("MADRID"),
            QStringLiteral("12345678-Z"),
            QStringLiteral("91 555 12 34")};
}

// Line i gets code ART-i, quantity 1 + i % 3, unit price 12.5 × i and a total of price times
// quantity. For example, i = 2 gives quantity 3, price 25 and total 75.
inline DocumentLine sampleLine(int i)
{
    return {QStringLiteral("ART-%1").arg(i), QStringLiteral("Recambio número %1").arg(i), 1.0 + i % 3, money(12.5 * i),
            money(12.5 * i * (1 + i % 3))};
}

// The document is filled the same way whatever its kind, so tests can see which fields a given
// kind actually prints.
inline TemplateDocument sampleDocument(DocumentKind kind, int lines)
{
    TemplateDocument doc;
    doc.kind = kind;
    doc.date = QDate(2001, 3, 5);
    doc.number = QStringLiteral("1024");
    doc.appliance = QStringLiteral("LAVADORA AEG L-1200");
    doc.serialNumber = QStringLiteral("SN-884422");
    doc.discountPercent = QStringLiteral("5");
    doc.discountAmount = money(12.25);
    doc.surchargePercent = QStringLiteral("5,2");
    doc.surchargeAmount = money(14.21);
    doc.carriage = money(6);
    doc.total = money(1234.5);
    // Net, base, rate and tax amount are three-entry lists of text kept exactly as typed, trailing
    // comma included. EachKindFillsOnlyItsEntries expects "40,5" and "0," printed unchanged.
    doc.net = {QStringLiteral("245,"), QStringLiteral("40,5"), QStringLiteral("0,")};
    doc.base = {QStringLiteral("232,75"), QStringLiteral("40,5"), QStringLiteral("0,")};
    doc.vatPercent = {QStringLiteral("16"), QStringLiteral("7"), QStringLiteral("4")};
    doc.vat = {QStringLiteral("37,24"), QStringLiteral("2,84"), QStringLiteral("0,")};
    doc.counterparty = sampleClient();
    doc.business = sampleBusiness();
    for (int i = 1; i <= lines; ++i)
        doc.lines.push_back(sampleLine(i));
    // The ticket boxes are filled for every kind. D holds five description lines, of which the
    // last three are empty.
    WorkshopTicketBoxes& t = doc.ticket;
    t.NUMERO = QStringLiteral("120");
    t.FECHA = QDate(2001, 3, 5);
    t.CLIENTE = QStringLiteral("JUAN PÉREZ GARCÍA");
    t.DIRECCION = QStringLiteral("C/ Mayor 12, 3º B");
    t.CP = QStringLiteral("28001");
    t.POBLACION = QStringLiteral("MADRID");
    t.DNI = QStringLiteral("12345678-Z");
    t.TELEFONOS = QStringLiteral("91 555 12 34");
    t.RECOGE = QStringLiteral("ANA PÉREZ");
    t.DNIRECOGE = QStringLiteral("87654321-X");
    t.APARATO = QStringLiteral("TELEVISOR SONY 21\"");
    t.NUMEROSERIE = QStringLiteral("TV-2001");
    t.D = {QStringLiteral("No enciende"), QStringLiteral("Piloto rojo intermitente"), QString(), QString(), QString()};
    t.PRESUPUESTO = true;
    return doc;
}

// A template text from lines, joined with CR LF as TEXTO holds it.
inline QString crlf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

} // namespace zentrafix::testing
