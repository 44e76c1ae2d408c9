/*
 * Holds DocumentState's transitions and the helpers that turn stored fields into money. The held
 * document moves from None to New through startNew, to Stored through stored() or found/load, and
 * back to None through dropped. Each of these transitions clears the record of taken documents and
 * deleted taken lines. load copies a found row into the header, rates, percents, carriage and
 * lines; recompute derives the totals from the lines; edited checks the state and packs it for the
 * store. Null fields become zero for computing, or none where the panel must show them blank.
 */
#include "zentrafix/billing/document_state.h"

#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/core/typed_number.h"

#include "platform/forms/field_text.h"

#include <cmath>

namespace zentrafix {

using runtime::Currency;

namespace {

// A client without a tariff of its own, or with one there is no price for, is priced at
// the first, never at the last document's.
int pricedTariff(int clientTariff) { return clientTariff >= 1 && clientTariff <= 3 ? clientTariff : 1; }

} // namespace

// A null value gives zero. Currency-typed values keep their scaled raw amount, and anything else
// goes through double, where a value Currency cannot hold also gives zero.
Currency moneyOf(const db::Value& v)
{
    if (v.isNull())
        return {};
    if (v.kind() == db::Value::Currency)
        return Currency::fromRaw(v.toCurrencyScaled());
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

StoredFigures storedFigures(const FoundDocument& doc, EditorKind kind)
{
    // Null fields give none, so the panel shows blanks. Bases and the base total are not stored,
    // so they stay none until the timer recomputes.
    auto stored = [&](const char* field) {
        const db::Value v = doc.field(QString::fromLatin1(field));
        return v.isNull() ? Currency::none() : moneyOf(v);
    };
    StoredFigures f;
    f.terms.kind = kind;
    f.terms.rates = {stored("TIVA"), stored("TIVA2"), stored("TIVA3")};
    f.terms.discountPercent = stored("TDESCUENTO");
    f.terms.surchargePercent = stored("TRE");
    f.terms.carriage = stored("PORTES");
    DocumentTotals& t = f.totals;
    t.nets = {stored("NETO"), stored("NETO2"), stored("NETO3")};
    t.bases.fill(Currency::none());
    t.baseTotal = Currency::none();
    t.vat = {stored("IIVA"), stored("IIVA2"), stored("IIVA3")};
    t.discount = stored("IDESCUENTO");
    t.surcharge = stored("IRE");
    t.total = stored("TOTAL");
    return f;
}

void DocumentState::forgetTaken()
{
    taken.clear();
    takenLinesDeleted.clear();
    lastTakenLine_ = 0;
}

void DocumentState::startNew(qint64 key, const NewCounterparty& party, bool hasDiscount, QDate today)
{
    forgetTaken();
    carriage = Currency();
    secondSeries = false;
    header.counterparty = party.name;
    header.date = today;
    header.outstanding = false;
    clientSurcharge = party.surcharge;
    // The discount applies only when the editor has one and the counterparty carries one; a value
    // Currency cannot hold becomes zero.
    discount = hasDiscount && party.discount ? Currency::fromDouble(*party.discount).value_or(Currency()) : Currency();
    // Only a budget starts from a ticket; an invoice takes one later, never the last one's.
    header.ticketKey = kind_ == EditorKind::Budget ? party.ticketKey : 0;
    // A tariff of 0 or 4 gives tariff 1.
    header.tariff = pricedTariff(party.tariff);
    // Orders have no appliance, so their appliance and serial number fields are left untouched.
    if (kind_ != EditorKind::Order) {
        header.APARATO = party.APARATO;
        header.NUMEROSERIE = party.NUMEROSERIE;
    }
    key_ = key;
    held_ = Held::New;
}

void DocumentState::found(qint64 key)
{
    forgetTaken();
    key_ = key;
    held_ = Held::Stored;
}

void DocumentState::load(qint64 key, const FoundDocument& doc, int rateCount, bool hasDiscount, bool hasSurcharge)
{
    found(key);
    auto text = [&](const char* field) { return forms::defaultText(doc.field(QString::fromLatin1(field))); };
    auto has = [&](const char* field) { return !doc.field(QString::fromLatin1(field)).isNull(); };

    header.isInvoice = doc.field(QStringLiteral("FACTURA")).toBool();
    header.outstanding = doc.outstanding;
    secondSeries = false;
    // Budgets and orders keep the number in number. The invoice editor puts a note's number in
    // noteNumber and a first-series invoice's in number, and marks any other invoice as
    // secondSeries.
    if (kind_ != EditorKind::Invoice)
        header.number = text("NUMERO");
    else if (!header.isInvoice)
        header.noteNumber = text("NUMERO");
    else if (doc.field(QStringLiteral("SERIE")).toBool())
        header.number = text("NUMERO");
    else
        secondSeries = true; // its own number has no box in the editor
    header.counterparty = text("CLIENTE");
    header.tariff = pricedTariff(doc.clientTariff);
    header.date = doc.field(QStringLiteral("FECHA")).toDate();
    header.APARATO = text("APARATO");
    header.NUMEROSERIE = text("NUMEROSERIE");

    // The document is recomputed with the rates and percents it was stored with.
    const char* rateFields[3] = {"TIVA", "TIVA2", "TIVA3"};
    // A rate is overwritten only when it was stored: with TIVA2 null, rate 2 keeps the value in
    // force before the load.
    for (int k = 0; k < rateCount && k < 3; ++k)
        if (has(rateFields[k]))
            rates[size_t(k)] = moneyOf(doc.field(QString::fromLatin1(rateFields[k])));
    // Editors without a discount or a surcharge hold zero for it; a null stored percent also gives
    // zero.
    discount = hasDiscount ? moneyOf(doc.field(QStringLiteral("TDESCUENTO"))) : Currency();
    surcharge = hasSurcharge ? moneyOf(doc.field(QStringLiteral("TRE"))) : Currency();
    // With PORTES null, the carriage in force is kept.
    if (has("PORTES"))
        carriage = moneyOf(doc.field(QStringLiteral("PORTES")));
    lines = doc.lines;
}

void DocumentState::stored()
{
    held_ = Held::Stored;
    // The taken documents and deleted taken lines went to the store with this save, so the next
    // save starts without them.
    forgetTaken();
}

void DocumentState::dropped()
{
    discount = Currency();
    header.counterparty.clear();
    held_ = Held::None;
    secondSeries = false;
    forgetTaken();
}

const DocumentTotals& DocumentState::recompute()
{
    // Each line becomes a TotalsLine and the figures are computed with the current rates and
    // percents. The result is kept in totals_ and returned by reference until the next recompute.
    std::vector<TotalsLine> counted;
    counted.reserve(lines.size());
    for (const EditedLine& line : lines)
        counted.push_back(totalsLine(line));
    return recompute(counted);
}

const DocumentTotals& DocumentState::recompute(const std::vector<TotalsLine>& counted)
{
    totals_ = computeTotals(totalsInput(), counted);
    return totals_;
}

std::optional<EditedDocument> DocumentState::edited(QString& refusal) const
{
    EditedDocument doc;
    doc.editor = kind_;
    doc.isInvoice = kind_ != EditorKind::Invoice || header.isInvoice;
    // The number must fall from 0 to 9999999999 and is rounded to the nearest whole: a value of
    // 12.6 becomes 13, while the -1 passed as the default always fails the check.
    const std::optional<double> number = readNumber(header.numberOf(kind_), -1.0);
    if (!number || *number < 0 || *number > 9999999999.0) {
        refusal = QStringLiteral("El número del documento no es válido");
        return std::nullopt;
    }
    doc.number = qint64(std::llround(*number));
    doc.key = key_;
    doc.date = header.date;
    if (!doc.date.isValid()) {
        refusal = QStringLiteral("La fecha del documento no es válida");
        return std::nullopt;
    }
    doc.counterparty = header.counterparty;
    if (kind_ != EditorKind::Order) {
        doc.APARATO = header.APARATO;
        doc.NUMEROSERIE = header.NUMEROSERIE;
    }
    // Orders never carry a ticket, and only the invoice editor stores outstanding.
    doc.ticketKey = kind_ == EditorKind::Order ? 0 : header.ticketKey;
    doc.outstanding = kind_ == EditorKind::Invoice && header.outstanding;
    doc.totals = totalsInput();
    doc.lines = lines;
    doc.taken = taken;
    doc.takenLinesDeleted = takenLinesDeleted;
    refusal.clear();
    return doc;
}

void DocumentState::numberLines(TakenDocument& document)
{
    // Each taken line gets the next number after lastTakenLine_, which forgetTaken resets to 0:
    // two lines taken give 1 and 2, and the next document's first line gets 3.
    for (EditedLine& line : document.lines)
        line.taken = ++lastTakenLine_;
}

std::vector<qint64> DocumentState::takenKeys(EditorKind kind) const
{
    std::vector<qint64> keys;
    for (const TakenDocument& document : taken)
        if (document.kind == kind)
            keys.push_back(document.key);
    return keys;
}

void DocumentState::lineDeleted(const EditedLine& line)
{
    // Lines not taken from another document carry 0 and are not recorded.
    if (line.taken > 0)
        takenLinesDeleted.push_back(line.taken);
}

} // namespace zentrafix
