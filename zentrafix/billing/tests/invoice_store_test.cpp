/*
 * Exercises storeNewInvoice against a freshly created DATOS.MDB. Storing an invoice writes its
 * header to CABECERA and its lines to LINEA, and adds a PAGADAS row when the invoice is
 * outstanding and a posting to APUNTES. It also marks the workshop ticket invoiced, takes the sold
 * quantity off stock and moves the counters in CONFIGURACION. The fixture builds that database and
 * a two-line invoice; its helpers count rows, read a table's single row and confirm that nothing
 * changed. A refused document returns a message and writes nothing, and a database error thrown
 * midway leaves no row behind.
 */
#include "zentrafix/billing/invoice_store.h"

#include "zentrafix/office/data_store.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// gtest finds this overload by argument lookup, so failing QString comparisons print the text in
// quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using runtime::Currency;
using zentrafix::DocumentLine;
using zentrafix::InvoiceDocument;
using zentrafix::storeNewInvoice;

namespace {

// Turns a dot-decimal literal such as "5.2" into a Currency; only well-formed literals are passed
// here.
Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

// Reads a stored money column back from its scaled integer, so comparisons with c() are exact
// rather than through doubles.
Currency money(const db::Value& v) { return Currency::fromRaw(v.toCurrencyScaled()); }

// The storing day, not the invoice date: the posting's EJERCICIO of "26" follows this date, while
// FECHA keeps the invoice's own 2025 date.
const QDate kToday(2026, 3, 2);

// A fresh DATOS.MDB with a client, a workshop ticket and an article in stock; rates 21, 10, 4.
class InvoiceStoreTest : public ::testing::Test {
protected:
    InvoiceStoreTest()
    {
        const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
        zentrafix::createDatos(path);
        datos = db::Database::open(path);
        // Next invoice 7, next delivery note 3 and next key 40 are the baseline that
        // expectNothingStored compares against.
        datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 21, IVA2 = 10, IVA3 = 4, "
                                     "N_FRA = 7, N_ALB = 3, NUMEROREAL = 40"));
        datos.execute(QStringLiteral("INSERT INTO CLIENTES (CLIENTE, DIRECCION, CP, POBLACION, DNI) "
                                     "VALUES ('Ana Ruiz', 'Mayor 1', '28001', 'Madrid', '12345678Z')"));
        // Key 39 is the ticket that invoice() names in ticketKey, so storing the invoice sets its
        // FACTURADO.
        datos.execute(QStringLiteral("INSERT INTO ENTRADAS (NUMERO, NUMEROREAL, CLIENTE, FACTURADO) "
                                     "VALUES (5, 39, 'Ana Ruiz', 0)"));
        // Ten in stock; the motor line of quantity 2 should leave 8.
        datos.execute(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, DESCRIPCION, EXISTENCIAS) "
                                     "VALUES ('MOT-1', 'Motor', 10)"));
    }

    // Invoice 7 under key 40 for the client: a motor at 21 % and labour at 10 %, 10 % off,
    // 5.2 % surcharge, carriage 12.
    InvoiceDocument invoice() const
    {
        InvoiceDocument doc;
        doc.number = 7;
        doc.key = 40;
        doc.date = QDate(2025, 12, 30);
        doc.client = QStringLiteral("Ana Ruiz");
        doc.APARATO = QStringLiteral("Lavadora");
        doc.NUMEROSERIE = QStringLiteral("SN-9");
        doc.ticketKey = 39;
        doc.outstanding = true;
        doc.totals.rates = {c("21"), c("10"), c("4")};
        doc.totals.discountPercent = c("10");
        doc.totals.surchargePercent = c("5.2");
        doc.totals.carriage = c("12");
        // Nets 100 at 21 % and 50 at 10 %; 10 % off gives bases 90 and 45 (135) and VAT 18.9 and
        // 4.5.
        DocumentLine motor{QStringLiteral("MOT-1"), 21.0, QStringLiteral("Motor"), 2.0,
                           c("50"), c("100"), std::nullopt, c("100")};
        DocumentLine labour{QString(), 10.0, QStringLiteral("Mano de obra"), 1.0,
                            c("50"), c("50"), std::nullopt, c("50")};
        doc.lines = {motor, labour};
        return doc;
    }

    int count(const char* table)
    {
        return datos.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    // Records a failure without stopping unless the table holds exactly one row, and leaves the
    // cursor on its first row.
    db::Recordset only(const char* table)
    {
        db::Recordset rs = datos.openRecordset(QString::fromLatin1(table));
        EXPECT_EQ(rs.recordCount(), 1) << table;
        rs.moveFirst();
        return rs;
    }
    // Every counter lives in the single CONFIGURACION row.
    qint64 config(const char* field)
    {
        return only("CONFIGURACION").value(QString::fromLatin1(field)).toInt64();
    }
    // Compares against the constructor's state: no document rows, counters at 7 and 40, stock at
    // 10 and the ticket not invoiced.
    void expectNothingStored()
    {
        EXPECT_EQ(count("CABECERA"), 0);
        EXPECT_EQ(count("LINEA"), 0);
        EXPECT_EQ(count("PAGADAS"), 0);
        EXPECT_EQ(count("APUNTES"), 0);
        EXPECT_EQ(config("N_FRA"), 7);
        EXPECT_EQ(config("NUMEROREAL"), 40);
        EXPECT_EQ(datos.scalar(QStringLiteral("SELECT EXISTENCIAS FROM ARTICULOS")).toDouble(), 10.0);
        EXPECT_FALSE(datos.scalar(QStringLiteral("SELECT FACTURADO FROM ENTRADAS")).toBool());
    }

    QTemporaryDir dir;
    db::Database datos;
};

TEST_F(InvoiceStoreTest, InvoiceWritesEveryTableItTouches)
{
    // An empty string means the document was stored; any other text is the refusal message.
    ASSERT_EQ(storeNewInvoice(datos, invoice(), kToday), QString());

    db::Recordset h = only("CABECERA");
    EXPECT_TRUE(h.value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 7);
    EXPECT_EQ(h.value(QStringLiteral("FRAREAL")).toInt64(), 40);
    // The date is stored twice, as dd/MM/yyyy text and as a yyyyMMdd number.
    EXPECT_EQ(h.value(QStringLiteral("FECHA")).toString(), QStringLiteral("30/12/2025"));
    EXPECT_EQ(h.value(QStringLiteral("FECHAREAL")).toInt64(), 20251230);
    // Address and CIF are not in the document; they come from the client's CLIENTES row.
    EXPECT_EQ(h.value(QStringLiteral("DIRECCION")).toString(), QStringLiteral("Mayor 1"));
    EXPECT_EQ(h.value(QStringLiteral("CIF")).toString(), QStringLiteral("12345678Z"));
    EXPECT_EQ(h.value(QStringLiteral("APARATO")).toString(), QStringLiteral("Lavadora"));
    EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("100"));
    EXPECT_EQ(money(h.value(QStringLiteral("NETO2"))), c("50"));
    // 10 % of both nets: 10 + 5 = 15.
    EXPECT_EQ(money(h.value(QStringLiteral("IDESCUENTO"))), c("15"));
    EXPECT_EQ(h.value(QStringLiteral("TIVA2")).toDouble(), 10.0);
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA"))), c("18.9"));
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA2"))), c("4.5"));
    EXPECT_EQ(money(h.value(QStringLiteral("IRE"))), c("7.02"));  // 5.2 % of 135
    // 135 + 12 + 18.9 + 4.5 + 7.02
    EXPECT_EQ(money(h.value(QStringLiteral("TOTAL"))), c("177.42"));
    EXPECT_EQ(money(h.value(QStringLiteral("PORTES"))), c("12"));

    db::Recordset lines = datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), 40));
    ASSERT_EQ(lines.recordCount(), 2);
    lines.moveFirst();
    EXPECT_EQ(lines.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("MOT-1"));
    EXPECT_EQ(lines.value(QStringLiteral("NUMERO")).toInt64(), 7);
    EXPECT_TRUE(lines.value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(money(lines.value(QStringLiteral("PT"))), c("100"));

    // Ticket invoiced, stock 10 - 2 = 8, invoice counter 7 to 8 and key 40 to 41, while the
    // delivery note counter stays at 3.
    EXPECT_TRUE(datos.scalar(QStringLiteral("SELECT FACTURADO FROM ENTRADAS")).toBool());
    EXPECT_EQ(datos.scalar(QStringLiteral("SELECT EXISTENCIAS FROM ARTICULOS")).toDouble(), 8.0);
    EXPECT_EQ(config("N_FRA"), 8);
    EXPECT_EQ(config("N_ALB"), 3);
    EXPECT_EQ(config("NUMEROREAL"), 41);

    // PAGADAS holds one row across both rates: net 150 before discount, VAT 18.9 + 4.5 = 23.4, and
    // TIVA the first rate.
    db::Recordset p = only("PAGADAS");
    EXPECT_EQ(p.value(QStringLiteral("FRAREAL")).toInt64(), 40);
    EXPECT_EQ(money(p.value(QStringLiteral("NETO"))), c("150"));
    EXPECT_EQ(money(p.value(QStringLiteral("IIVA"))), c("23.4"));
    EXPECT_EQ(money(p.value(QStringLiteral("TOTAL"))), c("177.42"));
    EXPECT_EQ(p.value(QStringLiteral("TIVA")).toDouble(), 21.0);

    // First posting in an empty APUNTES is number 1; income is the discounted base 135, and the
    // concept joins the invoice number and client with a dash.
    db::Recordset a = only("APUNTES");
    EXPECT_EQ(a.value(QStringLiteral("NUMERO")).toInt64(), 1);
    EXPECT_EQ(a.value(QStringLiteral("CONCEPTO")).toString(), QStringLiteral("7-Ana Ruiz"));
    EXPECT_EQ(money(a.value(QStringLiteral("INGRESOS"))), c("135"));
    EXPECT_EQ(money(a.value(QStringLiteral("IIVA"))), c("23.4"));
    EXPECT_EQ(a.value(QStringLiteral("EJERCICIO")).toString(), QStringLiteral("26"));
    EXPECT_EQ(a.value(QStringLiteral("FECHAREAL")).toInt64(), 20251230);
}

TEST_F(InvoiceStoreTest, DeliveryNoteAndInvoiceNotOutstanding)
{
    InvoiceDocument note = invoice();
    // A delivery note moves only N_ALB, from 3 to 4, and writes no PAGADAS or APUNTES row even
    // though outstanding is still set.
    note.isInvoice = false;
    note.number = 3;
    ASSERT_EQ(storeNewInvoice(datos, note, kToday), QString());
    EXPECT_FALSE(only("CABECERA").value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(config("N_ALB"), 4);
    EXPECT_EQ(config("N_FRA"), 7);
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 0);

    // Under key 42, not outstanding: no PAGADAS row but still a posting, two more lines, and the
    // key counter set past the stored key to 43.
    InvoiceDocument second = invoice();
    second.key = 42;
    second.outstanding = false;
    ASSERT_EQ(storeNewInvoice(datos, second, kToday), QString());
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(count("LINEA"), 4);
    EXPECT_EQ(config("NUMEROREAL"), 43);
}

TEST_F(InvoiceStoreTest, CountersNeverMoveBackAndPostingsNumberOn)
{
    // Counters already past the document's number and key stay put: 50 and 60 are not lowered to 8
    // and 41.
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET N_FRA = 50, NUMEROREAL = 60"));
    // The posting number follows the highest one present: 9 gives 10.
    datos.execute(QStringLiteral("INSERT INTO APUNTES (NUMERO) VALUES (9)"));
    ASSERT_EQ(storeNewInvoice(datos, invoice(), kToday), QString());
    EXPECT_EQ(config("N_FRA"), 50);
    EXPECT_EQ(config("NUMEROREAL"), 60);
    EXPECT_EQ(datos.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM APUNTES")).toInt64(), 10);
}

TEST_F(InvoiceStoreTest, RefusalsStoreNothing)
{
    InvoiceDocument unmatched = invoice();
    // A rate of 16 matches none of the three; the message names the line by its 1-based position,
    // so index 1 reads "línea 2".
    unmatched.lines[1].IVA = 16.0;
    EXPECT_TRUE(storeNewInvoice(datos, unmatched, kToday).contains(QStringLiteral("línea 2")));
    expectNothingStored();

    InvoiceDocument noKey = invoice();
    // Key 0 is refused with the general message.
    noKey.key = 0;
    EXPECT_EQ(storeNewInvoice(datos, noKey, kToday), QStringLiteral("No se puede grabar la factura"));
    expectNothingStored();

    // The key of a document already stored is never written over.
    datos.execute(QStringLiteral("INSERT INTO CABECERA (FRAREAL, NUMERO, CLIENTE) VALUES (40, 1, 'Otro')"));
    // The row already under key 40 makes the store refuse rather than overwrite; it stays the only
    // header, and the key counter does not move.
    EXPECT_EQ(storeNewInvoice(datos, invoice(), kToday), QStringLiteral("No se puede grabar la factura"));
    EXPECT_EQ(count("CABECERA"), 1);
    EXPECT_EQ(count("LINEA"), 0);
    EXPECT_EQ(config("NUMEROREAL"), 40);
}

TEST_F(InvoiceStoreTest, AFailureHalfwayLeavesNoTrace)
{
    // The posting is the last write; make it fail.
    datos.execute(QStringLiteral("CREATE TRIGGER no_postings BEFORE INSERT ON APUNTES "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The error comes out as db::Error, and the checks below show that every earlier write was
    // undone.
    EXPECT_THROW(storeNewInvoice(datos, invoice(), kToday), db::Error);
    expectNothingStored();
}

TEST(PostingConcept, CutsTheWholeConceptTo45Characters)
{
    // The whole concept, number and dash included, is cut to 45 characters; 1234 is written with a
    // dot as thousands separator.
    const QString name = QString(60, QLatin1Char('x'));
    const QString text = zentrafix::postingConcept(1234, name);
    EXPECT_EQ(text.size(), 45);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.234-xxx")));
}

} // namespace
