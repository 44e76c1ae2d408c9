/*
 * Maps each header-token entry to its text for a document and writes those texts into a page.
 * tokenValue picks the source by kind and entry: tickets read their boxes and then the business
 * row, other kinds read the document fields, counterparty and business rows. fillHeaderTokens
 * walks entries 1 to the kind's list length and replaces the first remaining token of each entry
 * with a value, reporting each change to the pattern block.
 */
#include "zentrafix/printing/template_tokens.h"

#include "zentrafix/printing/line_pattern.h"
#include "zentrafix/printing/template_document.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

#include <array>

namespace zentrafix {
namespace {

// Entry n's code is kCodes[n - 1]. "PR" sits at 9 and 18 and "TF" at 20 and 25, so a page with two
// |TF| gets the fiscal name in the first and the fax in the second.
constexpr std::array<const char*, kTokenEntries> kCodes
    = {"NE", "FC", "NC", "DC", "CC", "CP", "CD", "CT", "PR", "DR", "AP", "NS", "D1", "D2", "D3", "D4",
       "D5", "PR", "TC", "TF", "TD", "TP", "TO", "TT", "TF", "TN", "TS", "NP", "PN", "PD", "PE", "PP",
       "PB", "PI", "PV", "PT", "EU", "1P", "N2", "N3", "B2", "B3", "I2", "V2", "I3", "V3", "RE", "IR"};

// A missing field becomes an empty string rather than nullopt, so its token is still replaced and
// vanishes from the page.
std::optional<QString> text(const std::optional<QString>& field) { return field.value_or(QString()); }

// A missing field becomes that many blanks, keeping a fixed-column layout: no postcode prints 5
// blanks.
std::optional<QString> orBlanks(const std::optional<QString>& field, int blanks)
{
    return field ? *field : QString(blanks, u' ');
}

std::optional<QString> money(const std::optional<runtime::Currency>& amount)
{
    if (!amount || !amount->isValid())
        return std::nullopt;
    return runtime::Format(*amount, kPaperMoney);
}

std::optional<QString> date(const QDate& d)
{
    if (!d.isValid())
        return std::nullopt;
    return runtime::Format(d, u"dd/mm/yyyy");
}

// Entries 19 to 27: the business fields of CONFIGURACION.
std::optional<QString> businessValue(int entry, const TemplateDocument& doc)
{
    // Without the business row every business entry stays as typed; with it, a missing field
    // prints empty.
    if (!doc.business)
        return std::nullopt;
    const BusinessRow& b = *doc.business;
    switch (entry) {
    case 19: return text(b.NOMBRE_COMERCIAL);
    case 20: return text(b.NOMBRE_FISCAL);
    case 21: return text(b.DIRECCION);
    case 22: return text(b.CP);
    case 23: return text(b.POBLACION);
    case 24: return text(b.TELEFONO);
    case 25: return text(b.FAX);
    case 26: return text(b.CIF);
    case 27: return text(b.NZENTRA);
    default: return std::nullopt;
    }
}

// Ticket entries 1 to 18 come from the boxes as shown, so an empty box still replaces its token;
// 19 to 27 fall through to the business row.
std::optional<QString> ticketValue(int entry, const TemplateDocument& doc)
{
    const WorkshopTicketBoxes& t = doc.ticket;
    switch (entry) {
    case 1: return t.NUMERO;
    case 2: return date(t.FECHA);
    case 3: return t.CLIENTE;
    case 4: return t.DIRECCION;
    case 5: return t.CP;
    case 6: return t.POBLACION;
    case 7: return t.DNI;
    case 8: return t.TELEFONOS;
    case 9: return t.RECOGE;
    case 10: return t.DNIRECOGE;
    case 11: return t.APARATO;
    case 12: return t.NUMEROSERIE;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: return t.D[std::size_t(entry - 13)];
    case 18: return t.PRESUPUESTO ? QStringLiteral("Si") : QStringLiteral("No");
    default: return businessValue(entry, doc);
    }
}

// No counterparty row leaves entries 3 to 8 as typed.
std::optional<QString> counterpartyValue(int entry, const TemplateDocument& doc)
{
    if (!doc.counterparty)
        return std::nullopt;
    const CounterpartyRow& c = *doc.counterparty;
    // Invoices, delivery notes and orders print blanks for a missing postcode or town;
    // budgets print nothing there.
    const bool blanks = doc.kind != DocumentKind::Budget;
    switch (entry) {
    case 3: return text(c.name);
    case 4: return text(c.DIRECCION);
    case 5: return blanks ? orBlanks(c.CP, 5) : text(c.CP);
    case 6: return blanks ? orBlanks(c.POBLACION, 50) : text(c.POBLACION);
    case 7: return text(c.DNI);
    case 8: return text(c.TELEFONOS);
    default: return std::nullopt;
    }
}

} // namespace

QString templateName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Invoice: return QStringLiteral("FACTURAS");
    case DocumentKind::DeliveryNote: return QStringLiteral("ALBARANES");
    case DocumentKind::SupplierOrder: return QStringLiteral("PEDIDO");
    case DocumentKind::Budget: return QStringLiteral("PRESUPUESTOS");
    case DocumentKind::WorkshopTicket: return QStringLiteral("ENTRADAS");
    }
    return {};
}

// Budgets stop at 38 (|1P|), so their |N2| and later tokens stay as typed.
int tokenListLength(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Budget: return 38;
    case DocumentKind::WorkshopTicket: return 27;
    default: return kTokenEntries;
    }
}

QString tokenText(int entry)
{
    if (entry < 1 || entry > kTokenEntries)
        return {};
    return u'|' + QString::fromLatin1(kCodes[std::size_t(entry - 1)]) + u'|';
}

// nullopt when the business row, total or EURO is missing, leaving |EU| as typed; empty for a
// single-currency business; otherwise the total divided or multiplied by EURO as DIVIDE says.
// Total 100 and EURO 2 give 50 with DIVIDE and 200 without.
std::optional<QString> secondCurrencyText(const TemplateDocument& doc)
{
    if (!doc.business)
        return std::nullopt;
    const BusinessRow& b = *doc.business;
    if (!b.DOBLEMONEDA)
        return QString();
    if (!doc.total || !b.EURO)
        return std::nullopt;
    const runtime::Currency converted = b.DIVIDE ? *doc.total / *b.EURO : *doc.total * *b.EURO;
    return money(converted);
}

// Entries past the kind's list length have no value.
std::optional<QString> tokenValue(int entry, const TemplateDocument& doc, int pageCounter)
{
    if (entry < 1 || entry > tokenListLength(doc.kind))
        return std::nullopt;
    if (doc.kind == DocumentKind::WorkshopTicket)
        return ticketValue(entry, doc);

    // Supplier orders leave the appliance, serial-number and discount tokens as typed.
    const bool order = doc.kind == DocumentKind::SupplierOrder;
    switch (entry) {
    case 2: return date(doc.date);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return counterpartyValue(entry, doc);
    case 11: return order ? std::nullopt : std::optional<QString>(doc.appliance);
    case 12: return order ? std::nullopt : std::optional<QString>(doc.serialNumber);
    case 28: return doc.number;
    case 29: return doc.net[0];
    case 30: return order ? std::nullopt : std::optional<QString>(doc.discountPercent);
    case 31: return order ? std::nullopt : money(doc.discountAmount);
    case 32: return money(doc.carriage);
    case 33: return doc.base[0];
    case 34: return doc.vatPercent[0];
    case 35: return doc.vat[0];
    case 36: return money(doc.total);
    case 37: return secondCurrencyText(doc);
    case 38: return runtime::Format(double(pageCounter), u"000");
    case 39: return doc.net[1];
    case 40: return doc.net[2];
    case 41: return doc.base[1];
    case 42: return doc.base[2];
    case 43: return doc.vatPercent[1];
    case 44: return doc.vat[1];
    case 45: return doc.vatPercent[2];
    case 46: return doc.vat[2];
    case 47: return doc.surchargePercent;
    case 48: return money(doc.surchargeAmount);
    default:
        if (entry >= 19 && entry <= 27)
            return businessValue(entry, doc);
        return std::nullopt; // 1, 9, 10, 13 to 18: as typed in documents
    }
}

// Each entry replaces at most one occurrence, so a token typed more times than the list names it
// keeps its later copies as typed.
void fillHeaderTokens(QString& page, const TemplateDocument& doc, int pageCounter, LinePatternBlock* block)
{
    const int entries = tokenListLength(doc.kind);
    for (int entry = 1; entry <= entries; ++entry) {
        const std::optional<QString> value = tokenValue(entry, doc, pageCounter);
        if (!value)
            continue;
        const QString token = tokenText(entry);
        const qsizetype at = page.indexOf(token);
        if (at < 0)
            continue;
        page.replace(at, token.size(), *value);
        // The block is told where the text changed and by how much: a 4-character token replaced
        // by a 20-character value before the pattern leaves it 16 characters further on.
        if (block && block->found())
            block->replaced(at, token.size(), value->size());
    }
}

} // namespace zentrafix
