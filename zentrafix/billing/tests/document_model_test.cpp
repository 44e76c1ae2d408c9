/*
 * Tests the round trip between DocumentState and the store. A held state becomes an EditedDocument
 * through edited(), is written by storeNewDocument or storeFoundDocument, and is read back with
 * findDocument and load(). held() builds the starting state from the fixture's invoice(), budget()
 * and order() documents. The checks cover fields coming back equal, recomputed totals matching the
 * stored TOTAL, refusals of bad numbers and dates, and a second-series find keeping the number
 * already shown.
 */
#include "document_store_fixture.h"

#include "zentrafix/billing/document_state.h"

using namespace store_test;
using zentrafix::DocumentState;
using zentrafix::findDocument;

namespace {

using DocumentModelTest = StoreTest;

// A new document held as the editor would after New and some typing, from `doc`.
DocumentState held(const EditedDocument& doc)
{
    // The header fields set after startNew overwrite what startNew filled in, so the state matches
    // the fixture document field by field.
    DocumentState s(doc.editor);
    zentrafix::NewCounterparty party;
    party.name = doc.counterparty;
    party.APARATO = doc.APARATO;
    party.NUMEROSERIE = doc.NUMEROSERIE;
    party.ticketKey = doc.ticketKey;
    party.discount = doc.totals.discountPercent.toDouble();
    // The flag passed to startNew is true for every editor except Order.
    s.startNew(doc.key, party, doc.editor != EditorKind::Order, doc.date);
    s.header.number = QString::number(doc.number);
    s.header.ticketKey = doc.ticketKey;
    s.header.outstanding = doc.outstanding;
    s.rates = doc.totals.rates;
    s.surcharge = doc.totals.surchargePercent;
    s.carriage = doc.totals.carriage;
    s.lines = doc.lines;
    return s;
}

TEST_F(DocumentModelTest, WhatIsHeldIsStoredAndComesBackAsItWas)
{
    // Each editor is tried in turn, and only CABECERA is emptied before each round.
    for (const EditedDocument& original : {invoice(), budget(), order()}) {
        SCOPED_TRACE(int(original.editor));
        datos.execute(QStringLiteral("DELETE FROM CABECERA"));
        DocumentState s = held(original);
        QString refusal;
        // When edited() returns nothing it leaves its reason in refusal, which the assertion
        // prints.
        const std::optional<EditedDocument> doc = s.edited(refusal);
        ASSERT_TRUE(doc) << refusal.toStdString();
        ASSERT_EQ(zentrafix::storeNewDocument(datos, *doc, kToday), QString());
        // These totals from the held state are the reference for the state rebuilt by load().
        const zentrafix::DocumentTotals before = s.recompute();

        const std::optional<zentrafix::FoundDocument> found = findDocument(datos, original.editor, original.key);
        ASSERT_TRUE(found);
        DocumentState again(original.editor);
        // Budgets are loaded with one rate and the other editors with three; the two flags are
        // false only for Order and only for Budget respectively.
        const int rateCount = original.editor == EditorKind::Budget ? 1 : 3;
        again.load(original.key, *found, rateCount, original.editor != EditorKind::Order,
                   original.editor != EditorKind::Budget);
        EXPECT_TRUE(again.holdsStored());
        EXPECT_EQ(again.key(), original.key);
        EXPECT_EQ(again.header.counterparty, original.counterparty);
        EXPECT_EQ(again.header.date, original.date);
        EXPECT_EQ(again.header.number, QString::number(original.number));
        // An order comes back with an empty APARATO, while the other editors keep the one stored.
        EXPECT_EQ(again.header.APARATO, original.editor == EditorKind::Order ? QString() : original.APARATO);
        EXPECT_EQ(again.carriage, original.totals.carriage);
        ASSERT_EQ(again.lines.size(), original.lines.size());
        EXPECT_EQ(again.lines[0].CODIGO, original.lines[0].CODIGO);
        EXPECT_EQ(again.lines[0].PT, original.lines[0].PT);
        // Recomputed with what it was stored with, it adds up as it did.
        const zentrafix::DocumentTotals after = again.recompute();
        EXPECT_EQ(after.total, before.total);
        EXPECT_EQ(after.discount, before.discount);
        EXPECT_EQ(after.surcharge, before.surcharge);
        // The stored TOTAL must equal what the reloaded state recomputes.
        EXPECT_EQ(money(found->field(QStringLiteral("TOTAL"))), after.total);
    }
}

TEST_F(DocumentModelTest, AnEditedLineIsStoredWithTheTotalsItMakes)
{
    DocumentState s = held(invoice());
    QString refusal;
    ASSERT_EQ(zentrafix::storeNewDocument(datos, *s.edited(refusal), kToday), QString());
    // After stored() the state holds a stored document, so the later write goes through
    // storeFoundDocument under the same key.
    s.stored();

    s.lines[0].CANTIDAD = 3.0;
    s.lines[0].PT = c("150");
    const Currency total = s.recompute().total;
    // The edit must change the total; if it did not, the equality checked after the save would
    // prove nothing.
    EXPECT_NE(total, money(only("CABECERA").value(QStringLiteral("TOTAL"))));
    const std::optional<EditedDocument> doc = s.edited(refusal);
    ASSERT_TRUE(doc);
    ASSERT_EQ(zentrafix::storeFoundDocument(datos, *doc), QString());

    EXPECT_EQ(money(only("CABECERA").value(QStringLiteral("TOTAL"))), total);
    const std::optional<zentrafix::FoundDocument> found = findDocument(datos, EditorKind::Invoice, 40);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->lines.size(), 2u);
    EXPECT_EQ(found->lines[0].CANTIDAD, 3.0);
    EXPECT_EQ(found->lines[0].PT, c("150"));
}

TEST_F(DocumentModelTest, ANumberOrDateThatIsNoneIsRefused)
{
    struct Case {
        const char* number;
        QDate date;
        bool note; // a delivery note: its own number is read
        const char* refusal;
    };
    // A number is refused when it is not a whole number, is negative or is empty, and a date is
    // refused when it is null. For a delivery note, noteNumber is read instead of the number, and
    // held() leaves noteNumber empty.
    const Case cases[] = {
        {"7", QDate(2026, 3, 2), false, ""},
        {"siete", QDate(2026, 3, 2), false, "El número del documento no es válido"},
        {"-1", QDate(2026, 3, 2), false, "El número del documento no es válido"},
        {"", QDate(2026, 3, 2), false, "El número del documento no es válido"},
        {"7", QDate(), false, "La fecha del documento no es válida"},
        {"7", QDate(2026, 3, 2), true, "El número del documento no es válido"}, // the note's number is empty
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        DocumentState s = held(invoice());
        s.header.number = QString::fromLatin1(k.number);
        s.header.date = k.date;
        s.header.isInvoice = !k.note;
        // Seeding refusal with "stale" shows that edited() clears it when it accepts the document.
        QString refusal = QStringLiteral("stale");
        const std::optional<EditedDocument> doc = s.edited(refusal);
        EXPECT_EQ(refusal, QString::fromUtf8(k.refusal));
        // A document comes back exactly when refusal ends up empty.
        EXPECT_EQ(doc.has_value(), refusal.isEmpty());
    }
    DocumentState note = held(invoice());
    note.header.isInvoice = false;
    note.header.noteNumber = QStringLiteral("3");
    QString refusal;
    // A note with noteNumber "3" is accepted, and its EditedDocument takes 3 as its number.
    const std::optional<EditedDocument> doc = note.edited(refusal);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->isInvoice);
    EXPECT_EQ(doc->number, 3);
}

TEST_F(DocumentModelTest, AFoundInvoiceOfTheSecondSeriesKeepsTheNumbersShown)
{
    DocumentState s = held(invoice());
    QString refusal;
    ASSERT_EQ(zentrafix::storeNewDocument(datos, *s.edited(refusal), kToday), QString());
    // Setting SERIE to 0 on the stored row is what makes load() report secondSeries.
    datos.execute(QStringLiteral("UPDATE CABECERA SET SERIE = 0"));

    DocumentState found(EditorKind::Invoice);
    // The number set before load() must survive it; the test checks that it is not replaced by the
    // stored number.
    found.header.number = QStringLiteral("8"); // the counter shown before the find
    found.load(40, *findDocument(datos, EditorKind::Invoice, 40), 3, true, true);
    EXPECT_TRUE(found.secondSeries);
    EXPECT_EQ(found.header.number, QStringLiteral("8"));
    // rates[0] reads 21 after load(), although nothing set the rates on this state beforehand.
    EXPECT_EQ(found.rates[0], c("21"));
}

} // namespace
