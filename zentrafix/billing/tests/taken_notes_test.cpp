#include "editor_fixture.h"

#include "zentrafix/billing/document_state.h"
#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/line_entry.h"
#include "zentrafix/ledger/cash_book.h"

#include "platform/db/error.h"
#include "platform/testing/child_process.h"

#include <QPushButton>

using namespace editor_test;
using zentrafix::EditedDocument;
using zentrafix::EditorKind;

namespace {

const QString kRefused = QStringLiteral("; no se puede grabar la factura. Anule la factura (Opciones › Anula "
                                        "Facturas) y recoja de nuevo los albaranes y presupuestos como están ahora.");

struct NoteLine {
    const char* code;
    double quantity;
    const char* price;
};

// Delivery notes as the shop stored them, and a second seat on the same file.
//   BERTA's note 1 (key 61): a motor, 6 HDMI cables and labour; her note 2 (key 62): 2 HDMI
//   cables and a motor: 7 lines under their two headings. CAB-HDMI: 100 bought, 92 in stock.
//   CARLOS: no note yet. CAB-USB: 100 in stock.
class TakenNotesTest : public EditorTest {
protected:
    TakenNotesTest()
    {
        client("BERTA", {{"TARIFA", "1"}});
        client("CARLOS", {{"TARIFA", "1"}});
        article("CAB-HDMI", "CABLE HDMI", {{"IVA", 21.0}, {"PVP1", money("10")}, {"EXISTENCIAS", 92.0}});
        article("CAB-USB", "CABLE USB", {{"IVA", 21.0}, {"PVP1", money("5")}, {"EXISTENCIAS", 100.0}});
        note("BERTA", 1, 61, {{"MOT-1", 1, "100"}, {"CAB-HDMI", 6, "10"}, {"MO", 1, "30"}});
        note("BERTA", 2, 62, {{"CAB-HDMI", 2, "10"}, {"MOT-1", 1, "100"}});
    }

    static void note(const char* client, int number, int key, const std::vector<NoteLine>& lines)
    {
        addRow("CABECERA",
               {{"FACTURA", false},
                {"NUMERO", number},
                {"FRAREAL", key},
                {"SERIE", true},
                {"FECHA", "10/02/2026"},
                {"FECHAREAL", 20260210},
                {"CLIENTE", client},
                {"TIVA", 21.0},
                {"TIVA2", 10.0},
                {"TIVA3", 4.0},
                {"PORTES", money("0")}});
        for (const NoteLine& l : lines) {
            const runtime::Currency price = *runtime::Currency::fromInvariantText(QString::fromLatin1(l.price));
            const db::Value total = db::Value::fromCurrencyScaled((price * l.quantity).raw());
            addRow("LINEA",
                   {{"NUMEROREAL", key},
                    {"NUMERO", number},
                    {"FACTURA", false},
                    {"SERIE", true},
                    {"CODIGO", l.code},
                    {"DESCRIPCION", l.code},
                    {"IVA", 21.0},
                    {"CANTIDAD", l.quantity},
                    {"NETO", money(l.price)},
                    {"PU", money(l.price)},
                    {"PT", total}});
        }
    }

    static double stock(const char* code)
    {
        return field("ARTICULOS", db::eq("CODIGO", code), "EXISTENCIAS").toDouble();
    }
    static int notesStored() { return count("CABECERA", db::eq("FACTURA", false)); }
    // The row of the grid whose code is `code`; -1 when none.
    static int rowOf(DocumentEditor* e, const char* code)
    {
        for (int r = 0; r < e->lineModel()->lineCount(); ++r)
            if (e->lineModel()->line(r).CODIGO == QLatin1String(code))
                return r;
        return -1;
    }
    // The quantities stored on the invoice of `key` for that code, in stored order.
    static std::vector<double> storedQuantities(qint64 key, const char* code)
    {
        std::vector<double> q;
        db::Recordset rs = datos().openRecordset("LINEA", db::eq("NUMEROREAL", key) && db::eq("CODIGO", code));
        for (; !rs.eof(); rs.moveNext())
            q.push_back(rs.value("CANTIDAD").toDouble());
        return q;
    }

    // The other seat: a copy of the program with its own connection to the same file runs
    // `act` there; "ok" when it answered nothing else.
    static QByteArray elsewhere(const std::function<QString(db::Database&)>& act)
    {
        const QString path = datos().path();
        const testing_support::ChildResult done = testing_support::runInChild(
            [&] {
                try {
                    db::Database other = db::Database::open(path);
                    const QString answer = act(other);
                    return answer.isEmpty() ? QByteArray("ok") : answer.toUtf8();
                } catch (const db::Error& e) {
                    return e.message().toUtf8();
                }
            },
            {});
        EXPECT_TRUE(done.exited);
        return done.report;
    }

    // The other seat finds the invoice-editor document of `key`, sets the quantity of its
    // line `row` (Enter recomputing it) and stores it again (Regraba).
    static QString storeAgainWith(db::Database& other, qint64 key, int row, double quantity)
    {
        QString refusal;
        const std::optional<EditedDocument> doc = editedAs(other, key, row, quantity, refusal);
        return doc ? zentrafix::storeFoundDocument(other, *doc) : refusal;
    }
    // The document of `key` as found and edited so, not stored yet.
    static std::optional<EditedDocument> editedAs(db::Database& db, qint64 key, int row, double quantity,
                                                  QString& refusal)
    {
        const std::optional<zentrafix::FoundDocument> found = zentrafix::findDocument(db, EditorKind::Invoice, key);
        if (!found) {
            refusal = QStringLiteral("not found");
            return std::nullopt;
        }
        const zentrafix::EditorProfile& p = zentrafix::editorProfile(EditorKind::Invoice);
        zentrafix::DocumentState s(EditorKind::Invoice);
        s.load(key, *found, p.rateCount, p.hasDiscount, p.hasSurcharge);
        s.lines.at(size_t(row)).CANTIDAD = quantity;
        zentrafix::recomputeLine(s.lines.at(size_t(row)));
        return s.edited(refusal);
    }
};

// The other copy clears the lines under edit; the grid, read again, has lost the notes'
// lines. The save refuses, naming the first note, and both notes stay stored whole.
TEST_F(TakenNotesTest, NotesWhoseLinesVanishedFromUnderTheEditorAreNotDeleted)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "BERTA");
    summary(f);
    ASSERT_EQ(f->lineModel()->lineCount(), 7);
    ASSERT_EQ(f->takenDeliveryNotes(), std::vector<qint64>({61, 62}));

    ASSERT_EQ(elsewhere([](db::Database& other) {
                  other.execute("DELETE FROM LINEAS2");
                  return QString();
              }),
              "ok");
    summary(f); // nothing new to take; the grid is read again
    ASSERT_EQ(f->lineModel()->lineCount(), 0);
    codeLine(f, "MO");
    messages.clear();
    ASSERT_TRUE(command(zentrafix::Command::Graba));
    EXPECT_EQ(prompts(),
              QStringList({QStringLiteral("Faltan líneas del albarán 1 recogido en la factura") + kRefused}));
    EXPECT_EQ(notesStored(), 2);
    EXPECT_EQ(count("LINEA"), 5);
    EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", f->key())), 0);
    EXPECT_EQ(stock("CAB-HDMI"), 92.0);
    EXPECT_EQ(f->lineModel()->lineCount(), 1); // what the user typed stays on screen
    EXPECT_TRUE(f->holdsNewDocument());
}

// The other seat changes (or deletes) note 2 after this one took it: the save refuses,
// naming it, and the note and the stock stay as the other seat left them.
TEST_F(TakenNotesTest, ANoteChangedOrDeletedElsewhereSinceItWasTakenIsNotInvoiced)
{
    const struct {
        const char* what;
        std::function<QString(db::Database&)> act;
        QString refusal;
        int lines;     // note 2's stored lines afterwards
        double cables; // HDMI cables in stock afterwards
    } cases[] = {
        {"two cables made ten", [](db::Database& other) { return storeAgainWith(other, 62, 0, 10); },
         QStringLiteral("El albarán 2 recogido en la factura ha cambiado desde que se recogió") + kRefused, 2, 84},
        {"deleted", [](db::Database& other) { return zentrafix::deleteDocument(other, EditorKind::Invoice, 62); },
         QStringLiteral("El albarán 2 recogido en la factura ya no está guardado") + kRefused, 0, 94},
    };
    auto* f = editor<FACTURAS>("FACTURAS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNew(f, "BERTA");
        summary(f);
        ASSERT_EQ(f->lineModel()->lineCount(), 7);
        ASSERT_EQ(elsewhere(c.act), "ok");
        ASSERT_EQ(stock("CAB-HDMI"), c.cables);

        messages.clear();
        f->Command3D8->click();
        EXPECT_EQ(prompts(), QStringList({c.refusal}));
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", 62)), c.lines);
        if (c.lines > 0)
            EXPECT_EQ(field("LINEA", db::eq("NUMEROREAL", 62), "CANTIDAD").toDouble(), 10.0);
        EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", 61)), 1);
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", 61)), 3);
        EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", f->key())), 0);
        EXPECT_EQ(stock("CAB-HDMI"), c.cables);
        EXPECT_EQ(f->lineModel()->lineCount(), 7);
        f->ANULA_FACTURA();
    }
}

// The refusal says how to go on, and going on so stores the invoice: dropped, and the notes
// taken again as the other seat left them. The other seat's Regraba of a note invoiced here
// meanwhile says why it is refused.
TEST_F(TakenNotesTest, AfterARefusalTheNotesTakenAgainAsTheyNowStandAreInvoiced)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "BERTA");
    summary(f);
    ASSERT_EQ(elsewhere([](db::Database& other) { return storeAgainWith(other, 62, 0, 10); }), "ok");
    messages.clear();
    ASSERT_TRUE(command(zentrafix::Command::Graba));
    ASSERT_EQ(prompts(),
              QStringList(
                  {QStringLiteral("El albarán 2 recogido en la factura ha cambiado desde que se recogió") + kRefused}));

    QString refusal;
    const std::optional<EditedDocument> noteShownElsewhere = editedAs(datos(), 61, 0, 2, refusal);
    ASSERT_TRUE(noteShownElsewhere) << refusal.toStdString();

    ASSERT_TRUE(command(zentrafix::Command::AnulaFacturas));
    startNew(f, "BERTA");
    summary(f);
    ASSERT_EQ(f->lineModel()->lineCount(), 7);
    messages.clear();
    ASSERT_TRUE(command(zentrafix::Command::Graba));
    EXPECT_EQ(prompts(), QStringList());
    EXPECT_EQ(notesStored(), 0);
    EXPECT_EQ(storedQuantities(f->key(), "CAB-HDMI"), std::vector<double>({6, 10}));
    EXPECT_EQ(stock("CAB-HDMI"), 84.0);

    EXPECT_EQ(zentrafix::storeFoundDocument(datos(), *noteShownElsewhere),
              "No se puede grabar la factura: este documento ya no está grabado (se borró o pasó a una factura)");
    EXPECT_EQ(storedQuantities(f->key(), "MOT-1"), std::vector<double>({1, 1}));
}

// CARLOS's note with 5 USB cables and labour (stock 100 -> 95) is taken into an invoice and
// its lines changed before the save: the stock moves by the difference between the line as
// taken and as stored. Stored again with one cable more, one more leaves the stock.
TEST_F(TakenNotesTest, TheStockMovesByWhatTheInvoiceChangedOfItsNotesLines)
{
    const struct {
        const char* what;
        const char* price; // of a cable
        std::function<void(FACTURAS*)> edit;
        QString firstRefusal;       // of a first save, before `edit`
        std::vector<double> cables; // stored on the invoice
        double stock;
    } cases[] = {
        {"five cables made three",
         "5",
         [](FACTURAS* f) { type(f, rowOf(f, "CAB-USB"), "CANTIDAD", "3"); },
         {},
         {3},
         97},
        {"the cables' line deleted",
         "5",
         [this](FACTURAS* f) {
             f->list3->setCurrentIndex(f->lineModel()->index(rowOf(f, "CAB-USB"), col(f, "CANTIDAD")));
             messages.answer(forms::vbYes);
             QTest::keyClick(f->list3, Qt::Key_Delete);
             EXPECT_EQ(prompts().value(0), QStringLiteral("¿Realmente quiere borrar la línea 2?"));
             type(f, rowOf(f, "MO"), "CANTIDAD", "2"); // the row after it, now in its place
             const db::Condition scratch = db::eq("NUMEROREAL", f->key());
             EXPECT_EQ(count("LINEAS2", scratch), 2);
             EXPECT_EQ(field("LINEAS2", scratch && db::eq("CODIGO", "MO"), "CANTIDAD").toDouble(), 2.0);
         },
         {},
         {},
         100},
        {"two cables more on a new line", "5", [](FACTURAS* f) { codeLine(f, "CAB-USB", "2"); }, {}, {5, 2}, 93},
        {"too dear to be invoiced, lowered to one",
         "160000000000000",
         [](FACTURAS* f) { type(f, rowOf(f, "CAB-USB"), "CANTIDAD", "1"); },
         QStringLiteral("No se puede grabar la factura: ")
             + zentrafix::outOfRangeReason(zentrafix::OutOfRange::DocumentTotal),
         {1},
         99},
    };
    auto* f = editor<FACTURAS>("FACTURAS");
    int number = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        note("CARLOS", number, 60 + number, {{"CAB-USB", 5, c.price}, {"MO", 1, "30"}});
        setConfig("N_FRA", 7 + number);
        datos().execute("UPDATE ARTICULOS SET EXISTENCIAS = 95 WHERE CODIGO = 'CAB-USB'");
        startNew(f, "CARLOS");
        summary(f);
        ASSERT_EQ(f->lineModel()->lineCount(), 3);
        messages.clear();
        if (!c.firstRefusal.isEmpty()) {
            f->GRABA_FACTURA();
            EXPECT_EQ(prompts(), QStringList({c.firstRefusal}));
            EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", 60 + number)), 1);
            messages.clear();
        }
        c.edit(f);
        messages.clear();
        f->GRABA_FACTURA();
        ASSERT_EQ(prompts(), QStringList());
        EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", 60 + number)) + count("LINEA", db::eq("NUMEROREAL", 60 + number)),
                  0);
        EXPECT_EQ(storedQuantities(f->key(), "CAB-USB"), c.cables);
        EXPECT_EQ(stock("CAB-USB"), c.stock);
        if (QString(c.what) == QLatin1String("the cables' line deleted"))
            EXPECT_EQ(storedQuantities(f->key(), "MO"), std::vector<double>({2}));

        codeLine(f, "CAB-USB");
        f->edita_factura();
        ASSERT_EQ(prompts(), QStringList());
        EXPECT_EQ(stock("CAB-USB"), c.stock - 1);
    }
}

// Two seats find the same invoice and store it again: whichever stores last, its lines,
// header, stock, posting, outstanding row and the day's cash book stand whole.
TEST_F(TakenNotesTest, TheLastOfTwoSeatsStoringTheSameInvoiceAgainWinsWhole)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "CARLOS");
    f->pg->setChecked(true);
    codeLine(f, "CAB-USB", "2");
    codeLine(f, "MOT-1");
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());
    ASSERT_EQ(stock("CAB-USB"), 98.0);
    const qint64 key = f->key();

    for (const bool thisSeatLast : {true, false}) {
        SCOPED_TRACE(thisSeatLast ? "this seat last" : "the other seat last");
        pickNext("CARLOS");
        f->busca();
        ASSERT_EQ(f->key(), key);
        const int cables = rowOf(f, "CAB-USB");
        auto other
            = [&] { ASSERT_EQ(elsewhere([&](db::Database& o) { return storeAgainWith(o, key, cables, 7); }), "ok"); };
        type(f, cables, "CANTIDAD", "4");
        if (thisSeatLast)
            other();
        f->edita_factura();
        ASSERT_EQ(prompts(), QStringList());
        if (!thisSeatLast)
            other();

        const double stored = thisSeatLast ? 4 : 7;
        EXPECT_EQ(storedQuantities(key, "CAB-USB"), std::vector<double>({stored}));
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", key)), 2);
        EXPECT_EQ(stock("CAB-USB"), 100 - stored);
        EXPECT_EQ(stock("MOT-1"), 9.0);
        // Motor at 100, cables at 5, 21 %: the header, posting and outstanding row agree.
        const qint64 base = scaled(QByteArray::number(100 + 5 * stored).constData());
        const qint64 total = base * 121 / 100;
        EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", key), "TOTAL")), total);
        EXPECT_EQ(count("APUNTES"), 1);
        EXPECT_EQ(scaled(field("APUNTES", {}, "INGRESOS")), base);
        EXPECT_EQ(count("PAGADAS"), 1);
        EXPECT_EQ(scaled(field("PAGADAS", {}, "TOTAL")), total);
        const auto cash = zentrafix::cashTotals(zentrafix::CashBook(datos()).day(QDate::currentDate()));
        EXPECT_EQ(cash.income.raw(), total);
    }
}

} // namespace
