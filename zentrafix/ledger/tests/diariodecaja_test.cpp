/*
 * Drives the DIARIODECAJA window through the main window, as the user would. The tests open it
 * from the menu, read its grid and three sum panels, type entries into the entry panel with the
 * Enter chain, print through the menu command and through CandySphere3, and bring it back after
 * another window took over or after it was closed. Documents and entries are seeded straight into
 * CABECERA with the fixture's helpers. The checks read the database, the prompts shown and the
 * recording printer. Days are built from the current date, because the window opens on today.
 */
#include "book_windows_fixture.h"

#include "zentrafix/ledger/cash_book_print.h"
#include "zentrafix/ledger/diariodecaja.h"
#include "zentrafix/ledger/libro.h"

#include "platform/forms/data_control.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using ledger_test::BookWindowsTest;
using zentrafix::DIARIODECAJA;

namespace {

class CashBookWindowTest : public BookWindowsTest {
protected:
    // Opens the window through "Facturación/Diario de Caja" and finds it by its registered name.
    // If it is not found, the expectation fails and null is returned.
    DIARIODECAJA* openBook() { return openFromMenu<DIARIODECAJA>("Facturación/Diario de Caja", "DIARIODECAJA"); }

    // The grid's cells as shown, row by row, columns joined by "|".
    static QStringList shownRows(const DIARIODECAJA* w)
    {
        QStringList out;
        // The cells are the model's display data, so each row compares as formatted text: dates as
        // dd/mm/yyyy and amounts with a decimal comma.
        const QAbstractItemModel* m = w->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static QStringList sums(const DIARIODECAJA* w)
    {
        // The three panels hold, in order, income, expenses and balance.
        return {w->SSPanel4[0]->text(), w->SSPanel4[1]->text(), w->SSPanel4[2]->text()};
    }

    // Counts every CABECERA row through the program's database, whatever day the row belongs to.
    static int entries() { return datos().scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA")).toInt(); }

    // Types an entry into the open panel with the Enter chain, as the user does.
    static void typeEntry(DIARIODECAJA* w, const QString& concepto, const QString& payment, const QString& income)
    {
        // Enter on the date box moves to the concept. Enter on the concept moves to "Pago" only
        // when that box is enabled, and otherwise goes straight to "Ingreso". Each step checks the
        // focus, so a broken chain fails at the step where it breaks.
        QTest::keyClick(w->numero[1], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->Text1);
        w->Text1->setText(concepto);
        QTest::keyClick(w->Text1, Qt::Key_Return);
        if (w->numero[2]->isEnabled()) {
            EXPECT_EQ(QApplication::focusWidget(), w->numero[2]);
            w->numero[2]->setText(payment);
            QTest::keyClick(w->numero[2], Qt::Key_Return);
        }
        EXPECT_EQ(QApplication::focusWidget(), w->numero[3]);
        w->numero[3]->setText(income);
        // Enter on "Ingreso" stores the entry. The panel then hides when the entry is kept and
        // stays open when it is refused.
        QTest::keyClick(w->numero[3], Qt::Key_Return); // stores the entry
    }
};

} // namespace

TEST_F(CashBookWindowTest, TheDayShowsItsDocumentsAndEntriesWithIncomeExpensesAndBalance)
{
    const QDate day = QDate::currentDate();
    document(7, day, "JUAN PEREZ", 1234.5);
    // Document 8 has FACTURA false, yet it is still listed and counted as income.
    document(8, day, "ALBARAN ANA", 60.25, {{"FACTURA", false}});
    document(6, day.addDays(-1), "AYER", 99);
    // This cash entry is written with a two-digit year, so the grid's full date shows that the
    // window reformats FECHA.
    addRow("CABECERA",
           {{"NUMERO", 42},
            {"FECHA", runtime::Format(day, u"dd/mm/yy")},
            {"FECHAREAL", day.toString("yyyyMMdd").toLongLong()},
            {"CLIENTE", "COMPRA"},
            {"TOTAL", money(-25.5)}});

    DIARIODECAJA* w = openBook();
    ASSERT_NE(w, nullptr);
    // The window is an MDI subwindow. Opening it makes it active and maximized and records it as
    // the active form.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr); // inside the main window
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(w->windowTitle(), "Diario de Caja");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "DIARIODECAJA");
    // The date box starts on today and the entry panel starts hidden.
    EXPECT_EQ(w->numero[0]->text(), today());
    EXPECT_TRUE(w->panel2->isHidden());
    EXPECT_TRUE(messages.shown().empty());

    QStringList headers;
    for (int c = 0; c < w->DBGrid1->model()->columnCount(); ++c)
        headers << w->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"NUMERO", "CONCEPTO", "FECHA", "IMPORTE"}));
    // A cash entry's two-digit year shows in full; amounts with their two decimals.
    EXPECT_EQ(shownRows(w),
              (QStringList{"7|JUAN PEREZ|" + today() + "|1.234,50", "8|ALBARAN ANA|" + today() + "|60,25",
                           "42|COMPRA|" + today() + "|-25,50"}));
    // Income 1234.50 + 60.25; expenses -25.50; balance the three.
    EXPECT_EQ(sums(w), (QStringList{"1.294,75", "-25,50", "1.269,25"}));

    // Another day through the sphere: yesterday's document alone, and no expenses.
    w->numero[0]->setText(runtime::Format(day.addDays(-1), u"dd/mm/yyyy"));
    // CandySphere1 reloads the grid and the sums for the day typed in numero[0], and dayShown then
    // returns that day.
    w->CandySphere1->click();
    EXPECT_EQ(shownRows(w), QStringList{"6|AYER|" + runtime::Format(day.addDays(-1), u"dd/mm/yyyy") + "|99,00"});
    // With no cash entry that day, expenses show 0,00 and the balance equals the income.
    EXPECT_EQ(sums(w), (QStringList{"99,00", "0,00", "99,00"}));
    EXPECT_EQ(w->dayShown(), day.addDays(-1));

    // A day that cannot be read is refused and the day shown stays.
    w->numero[0]->setText("31/02/2001");
    // An impossible date is refused with a prompt, and both the day shown and its rows stay as
    // they were.
    w->CandySphere1->click();
    EXPECT_EQ(prompts(), QStringList{"La fecha del diario no es una fecha válida."});
    EXPECT_EQ(w->dayShown(), day.addDays(-1));
    EXPECT_EQ(shownRows(w).size(), 1);
}

TEST_F(CashBookWindowTest, EntriesThroughThePanelWithTheirNumberSignAndDay)
{
    const QDate day = QDate::currentDate();
    document(7, day, "JUAN PEREZ", 100);
    DIARIODECAJA* w = openBook();
    ASSERT_NE(w, nullptr);

    // F5 opens the panel for a new entry.
    QTest::keyClick(w->DBGrid1, Qt::Key_F5);
    ASSERT_FALSE(w->panel2->isHidden());
    EXPECT_EQ(w->SSPanel1->text(), "42");
    EXPECT_EQ(w->numero[1]->text(), today());
    EXPECT_EQ(QApplication::focusWidget(), w->numero[1]);
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_TRUE(w->numero[2]->isEnabled());
    EXPECT_EQ(w->numero[2]->text(), "0");
    EXPECT_EQ(w->numero[3]->text(), "0");
    typeEntry(w, "COMPRA TORNILLOS", "25", "0");
    EXPECT_TRUE(w->panel2->isHidden());
    // The payment is shown negative. Income 100 less 25 gives a balance of 75,00.
    EXPECT_EQ(shownRows(w).last(), "42|COMPRA TORNILLOS|" + today() + "|-25,00");
    EXPECT_EQ(sums(w), (QStringList{"100,00", "-25,00", "75,00"}));
    // After storing, the record set sits on the new row, position 1 of two rows counted from zero,
    // and focus returns to the grid.
    EXPECT_EQ(w->Data1->recordset().absolutePosition(), 1); // on the last row
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);

    // The opening balance: "Pago" stays disabled, Enter goes from the concept to "Ingreso".
    w->CandySphere2->click();
    EXPECT_EQ(w->Text1->text(), "SALDO INICIAL");
    EXPECT_FALSE(w->numero[2]->isEnabled());
    EXPECT_EQ(w->numero[2]->text(), "0");
    typeEntry(w, "SALDO INICIAL", {}, "1.000,50");
    // Income becomes 100 + 1000.50 = 1100.50, and the balance becomes 1100.50 - 25 = 1075.50.
    EXPECT_EQ(sums(w), (QStringList{"1.100,50", "-25,00", "1.075,50"}));

    // An entry for another day is stored, not shown until that day is shown.
    w->inserta_apunte();
    w->numero[1]->setText(runtime::Format(day.addDays(1), u"dd/mm/yyyy"));
    typeEntry(w, "MAÑANA", "0", "8");
    EXPECT_EQ(shownRows(w).size(), 3);
    EXPECT_EQ(sums(w), (QStringList{"1.100,50", "-25,00", "1.075,50"}));

    // Cancel stores nothing.
    w->inserta_apunte();
    w->Text1->setText("NO VA");
    w->numero[3]->setText("5");
    // Cancel closes the panel without storing "NO VA" and gives focus back to the grid.
    w->Cancelar->click();
    EXPECT_TRUE(w->panel2->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);

    // Every entry before the next invoice takes N_FRA + 1; only the five fields are set.
    db::Recordset rs = datos().openRecordset("CABECERA");
    // column reads the rows in table order. Document 7 comes first, then the three entries, all
    // numbered 42.
    EXPECT_EQ(column(rs, "NUMERO"), (QStringList{"7", "42", "42", "42"}));
    EXPECT_EQ(column(rs, "CLIENTE"), (QStringList{"JUAN PEREZ", "COMPRA TORNILLOS", "SALDO INICIAL", "MAÑANA"}));
    // Entries keep FECHA with a two-digit year and leave FRAREAL empty.
    EXPECT_EQ(column(rs, "FECHA").mid(1),
              (QStringList{today(u"dd/mm/yy"), today(u"dd/mm/yy"), runtime::Format(day.addDays(1), u"dd/mm/yy")}));
    EXPECT_EQ(column(rs, "FECHAREAL").last(), day.addDays(1).toString("yyyyMMdd"));
    EXPECT_EQ(column(rs, "FRAREAL").mid(1), (QStringList{"", "", ""}));
    // The stored totals add up to -25 + 1000.5 + 8 = 983.5.
    EXPECT_EQ(runtime::Currency::fromRaw(datos().scalar("SELECT SUM(TOTAL) FROM CABECERA WHERE NUMERO = 42").toInt64()),
              *runtime::Currency::fromDouble(-25 + 1000.5 + 8));
    EXPECT_EQ(configField("N_FRA").toInt(), 41); // only read
    EXPECT_TRUE(messages.shown().empty());

    w->numero[0]->setText(runtime::Format(day.addDays(1), u"dd/mm/yyyy"));
    // Showing tomorrow brings up the entry stored for that day.
    w->CandySphere1->click();
    EXPECT_EQ(shownRows(w), QStringList{"42|MAÑANA|" + runtime::Format(day.addDays(1), u"dd/mm/yyyy") + "|8,00"});
}

TEST_F(CashBookWindowTest, ARefusedOrFailedEntryKeepsThePanelOpenWithWhatWasTyped)
{
    DIARIODECAJA* w = openBook();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* date;
        const char* payment;
        const char* income;
        const char* message;
    } refused[] = {
        {nullptr, "25", "10", "Un apunte lleva un pago o un ingreso, no los dos. Deje uno de ellos a 0."},
        {nullptr, "veinte", "0", "El pago no es un importe válido: veinte"},
        {nullptr, "0", "-3", "El ingreso no puede ser un importe negativo: -3"},
        {"30/02/2001", "5", "0", "La fecha del apunte no es una fecha válida."},
    };
    // Each refused entry shows exactly its message, keeps the panel open and leaves what was typed
    // in the boxes. A case with a null date keeps the panel's own date, which is today.
    for (const auto& r : refused) {
        messages.clear();
        w->inserta_apunte();
        if (r.date)
            w->numero[1]->setText(QString::fromLatin1(r.date));
        w->Text1->setText("MIXTO");
        w->numero[2]->setText(QString::fromUtf8(r.payment));
        w->numero[3]->setText(QString::fromUtf8(r.income));
        w->Aceptar->click();
        EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(r.message)});
        EXPECT_FALSE(w->panel2->isHidden());
        EXPECT_EQ(w->Text1->text(), "MIXTO");
        EXPECT_EQ(w->numero[2]->text(), QString::fromUtf8(r.payment));
        EXPECT_EQ(w->numero[3]->text(), QString::fromUtf8(r.income));
    }
    EXPECT_EQ(entries(), 0);

    // A write the database refuses shows its number and description.
    datos().execute("CREATE TRIGGER NO_CAJA BEFORE INSERT ON CABECERA BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    messages.clear();
    w->inserta_apunte();
    w->Text1->setText("COMPRA");
    w->numero[2]->setText("12");
    w->Aceptar->click();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("Error:")) << prompts()[0].toStdString();
    EXPECT_FALSE(w->panel2->isHidden());
    EXPECT_EQ(entries(), 0);
}

TEST_F(CashBookWindowTest, PrintedBookSplitsAtTheRowLimitAndEndsWithItsTotals)
{
    const QDate day = QDate::currentDate();
    // These three settings become the printout's font, point size and row limit. With a limit of
    // 3, the first page carries two rows.
    setConfig("DIARIO_LETRA", " courier new ");
    setConfig("DIARIO_PUNTOS", "9");
    setConfig("DIARIO_LINEAS", "3");
    document(7, day, "JUAN PEREZ", 121);
    // Document 9 gets a FECHAREAL of another day, and the expected pages leave it out.
    document(9, day, "OTRO DIA", 5, {{"FECHAREAL", 20010101}});
    addRow("CABECERA",
           {{"NUMERO", 42},
            {"FECHA", runtime::Format(day, u"dd/mm/yy")},
            {"FECHAREAL", day.toString("yyyyMMdd").toLongLong()},
            {"CLIENTE", "SALDO INICIAL"},
            {"TOTAL", money(100)}});
    addRow("CABECERA",
           {{"NUMERO", 42},
            {"FECHA", runtime::Format(day, u"dd/mm/yy")},
            {"FECHAREAL", day.toString("yyyyMMdd").toLongLong()},
            {"CLIENTE", "COMPRA"},
            {"TOTAL", money(-25.5)}});
    DIARIODECAJA* w = openBook();
    ASSERT_NE(w, nullptr);

    const QString rule(140, u'=');
    const auto header = [&](const char* page) {
        return QStringList{"DIARIO DE CAJA DEL DIA:" + today(),
                           "TALLER PRUEBA",
                           " ",
                           QString(45, u' ') + "Fecha:" + today(u"dd/mm/yy") + " Página:" + page,
                           "",
                           "NUMERO    FECHA      CONCEPTO                                    IMPORTE  ",
                           rule};
    };
    const auto row = [](const char* number, const QString& date, const char* concepto, const char* amount) {
        return QString::fromLatin1(number).leftJustified(10) + date + " "
            + QString::fromLatin1(concepto).leftJustified(41) + QString::fromLatin1(amount).rightJustified(10);
    };
    // The first run prints through the menu command and the second through CandySphere3. Each run
    // starts again at page 01 and ends a new document, which is why two documents are recorded.
    for (int run = 0; run < 2; ++run) { // F7, then the sphere: both from page 01
        if (run == 0)
            trigger("Imprime");
        else
            w->CandySphere3->click();
        const auto pages = lastPrintout();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0],
                  header("01")
                      + QStringList(
                          {row("7", today(), "JUAN PEREZ", "121,00"), row("42", today(), "SALDO INICIAL", "100,00")}));
        EXPECT_EQ(pages[1],
                  header("02")
                      + QStringList({row("42", today(), "COMPRA", "-25,50"), rule,
                                     "      INGRESOS: 221,00  PAGOS: -25,50  TOTAL: 195,50"}));
    }
    const auto docs = capture.recording().endedDocuments();
    const auto& doc = docs.back();
    EXPECT_EQ(doc.pages[0].orientation, print::Orientation::Portrait);
    // The font name is printed trimmed and upper-cased. The first row, text 7, uses the 9-point
    // size from the settings.
    EXPECT_EQ(doc.pages[0].texts[0].font.name, "COURIER NEW");
    EXPECT_EQ(doc.pages[0].texts[7].font.size, 9);
    EXPECT_EQ(docs.size(), 2u);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CashBookWindowTest, ComingBackToTheWindowShowsTodayAgain)
{
    const QDate day = QDate::currentDate();
    document(7, day, "HOY", 10);
    document(6, day.addDays(-3), "ANTES", 20);
    DIARIODECAJA* w = openBook();
    ASSERT_NE(w, nullptr);
    // An earlier day is shown first, so the reopen check below can see the window go back to
    // today.
    w->numero[0]->setText(runtime::Format(day.addDays(-3), u"dd/mm/yyyy"));
    w->CandySphere1->click();
    ASSERT_EQ(shownRows(w).size(), 1);
    EXPECT_EQ(sums(w)[2], "20,00");

    auto* libro = openFromMenu<zentrafix::LIBRO>("Facturación/Libro de Ingresos y Gastos", "LIBRO");
    ASSERT_NE(libro, nullptr);
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "LIBRO");
    // Opening the window again after LIBRO resets it to today with today's rows and balance.
    openBook();
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "DIARIODECAJA");
    EXPECT_EQ(w->numero[0]->text(), today());
    EXPECT_EQ(shownRows(w), QStringList{"7|HOY|" + today() + "|10,00"});
    EXPECT_EQ(sums(w)[2], "10,00");

    // Closed, the save command opens it again and starts an entry there.
    qobject_cast<QMdiSubWindow*>(libro->parentWidget())->close();
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    // Posted deferred deletes are processed so that the closed subwindows are really gone before
    // the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // Closing every window leaves the active form recorded as DIARIODECAJA. Because of that,
    // "Graba" recreates the cash book window and opens its entry panel.
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "DIARIODECAJA");
    trigger("Graba");
    auto* again = qobject_cast<DIARIODECAJA*>(program().windows().find("DIARIODECAJA"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->panel2->isHidden());
    EXPECT_TRUE(messages.shown().empty());
}
