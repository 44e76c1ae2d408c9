/*
 * Exercises the LIBRO window of the income and expense book through its menu, keys, buttons and
 * printing. march seeds documents around March 2001, a delivery note and a cash entry, so that
 * period bounds, ordering by number and blank columns can be checked. The expected printout is
 * compared line by line, with a shared heading and rows padded the same way as the book's text
 * lines. The LIBRO_LETRA, LIBRO_PUNTOS and LIBRO_LINEAS settings are set in CONFIGURACION to shape
 * the printed pages.
 */
#include "book_windows_fixture.h"

#include "zentrafix/ledger/libro.h"

#include "platform/forms/data_control.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using ledger_test::BookWindowsTest;
using zentrafix::LIBRO;

namespace {

class IncomeBookWindowTest : public BookWindowsTest {
protected:
    LIBRO* openBook() { return openFromMenu<LIBRO>("Facturación/Libro de Ingresos y Gastos", "LIBRO"); }

    // Every cell of one grid row as displayed text, so blank amounts compare as empty strings.
    static QStringList cells(const LIBRO* w, int row)
    {
        QStringList out;
        const QAbstractItemModel* m = w->DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->index(row, c).data().toString();
        return out;
    }

    // The seven heading lines each printed page starts with; the date is today's because printing
    // happens now.
    static QStringList header(const QString& period, const char* page)
    {
        return {"    LIBRO INGRESOS GASTOS",
                "   PERIODO: " + period,
                "       TALLER PRUEBA",
                QString(44, u' ') + "Fecha: " + today() + " Página: " + page,
                "",
                "    NUMERO            FECHA      CLIENTE                        CIF/NIF              NETO 1      NETO "
                "2      "
                "NETO 3      RECARGO     IVA 1       IVA 2       IVA 3       TOTAL",
                "   " + QString(210, u'=')};
    }

    // March 2001 and its neighbours: documents, a delivery note and a cash entry.
    static void march()
    {
        document(1, QDate(2001, 2, 28), "FEBRERO", 10);
        document(30, QDate(2001, 3, 1), "PRIMER DIA", 30);
        document(5, QDate(2001, 3, 31), "ULTIMO DIA", 50,
                 {{"CIF", "B1234567"}, {"NETO", money(41.32)}, {"IIVA", money(8.68)}, {"NETO2", money(0)}});
        document(12, QDate(2001, 3, 15), "ALBARAN", 12, {{"FACTURA", false}});
        document(2, QDate(2001, 4, 1), "ABRIL", 20);
        // A cash entry written straight into CABECERA: no FACTURA field, a two-digit year in FECHA
        // and a negative total.
        addRow("CABECERA",
               {{"NUMERO", 42},
                {"FECHA", "20/03/01"},
                {"FECHAREAL", 20010320},
                {"CLIENTE", "COMPRA"},
                {"TOTAL", money(-25)}});
    }
};

} // namespace

TEST_F(IncomeBookWindowTest, AfterActivationTheListIsEmptyAndPrintsItsHeaderAlone)
{
    const QDate day = QDate::currentDate();
    document(3, day, "HOY", 10);
    LIBRO* w = openBook();
    ASSERT_NE(w, nullptr);
    // The form lives inside an MDI subwindow.
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    EXPECT_EQ(w->windowTitle(), "Libro Ingresos y Gastos");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "LIBRO");
    // The default period runs from the first of the current month to today.
    EXPECT_EQ(w->numero[0]->text(), "01/" + runtime::Format(day, u"mm/yyyy"));
    EXPECT_EQ(w->numero[1]->text(), today());
    EXPECT_EQ(w->CABECERA->recordset().recordCount(), 0);
    EXPECT_EQ(w->CandyHCommand1->text(), "Listar F2");
    EXPECT_EQ(w->CandyHCommand2->toolTip(), "Saca una copia impresa del listado en pantalla");

    QStringList headers;
    for (int c = 0; c < w->DBGrid1->model()->columnCount(); ++c)
        headers << w->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{"NUMERO", "FECHA", "CLIENTE", "CIF/NIF", "I.NETO 1", "I.NETO 2", "I.NETO 3 ", "I.RECARGO",
                           "IVA 1", "IVA 2", "IVA 3", "TOTAL"}));

    // With the list still empty, printing gives one landscape page with the heading alone.
    trigger("Imprime");
    const auto pages = lastPrintout();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], header(w->numero[0]->text() + " - " + today(), "001"));
    EXPECT_EQ(capture.recording().endedDocuments().back().pages[0].orientation, print::Orientation::Landscape);

    // The month's document is there once the list is built.
    trigger("Nuevo");
    // The document dated today falls inside the default period.
    EXPECT_EQ(column(w->CABECERA->recordset(), "CLIENTE"), QStringList{"HOY"});
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(IncomeBookWindowTest, ThePeriodListsItsRowsBothDaysIncludedByNumberAndPrintsThemPageByPage)
{
    march();
    setConfig("LIBRO_LETRA", " Courier New ");
    setConfig("LIBRO_PUNTOS", "7");
    // Four lines per page leave room for three rows, so the fourth row moves to page 002.
    setConfig("LIBRO_LINEAS", "4");
    LIBRO* w = openBook();
    ASSERT_NE(w, nullptr);
    w->numero[0]->setText("01/03/2001");
    w->numero[1]->setText("31/03/2001");
    // F2 in the end-date box builds the list.
    QTest::keyClick(w->numero[1], Qt::Key_F2);
    EXPECT_EQ(column(w->CABECERA->recordset(), "NUMERO"), (QStringList{"5", "12", "30", "42"}));
    // NETO2 set to 0 shows 0,00, while fields never set stay blank.
    EXPECT_EQ(
        cells(w, 0),
        (QStringList{"5", "31/03/2001", "ULTIMO DIA", "B1234567", "41,32", "0,00", "", "", "8,68", "", "", "50,00"}));
    // A cash entry fills only the number, date, concept and total.
    EXPECT_EQ(cells(w, 3), (QStringList{"42", "20/03/2001", "COMPRA", "", "", "", "", "", "", "", "", "-25,00"}));

    const QString period = "01/03/2001 - 31/03/2001";
    const auto line = [](const char* number, const char* date, const char* client, const char* cif,
                         const QStringList& amounts) {
        QString s = "    " + QString::fromLatin1(number).leftJustified(18) + QString::fromLatin1(date).leftJustified(11)
            + QString::fromLatin1(client).leftJustified(31) + QString::fromLatin1(cif).leftJustified(21);
        for (const QString& a : amounts)
            s += a.rightJustified(11);
        return s;
    };
    const QStringList firstPage{
        line("5", "31/03/2001", "ULTIMO DIA", "B1234567", {"41,32", "0,00", "", "", "8,68", "", "", "50,00"}),
        line("12", "15/03/2001", "ALBARAN", "", {"", "", "", "", "", "", "", "12,00"}),
        line("30", "01/03/2001", "PRIMER DIA", "", {"", "", "", "", "", "", "", "30,00"})};
    const QStringList secondPage{line("42", "20/03/2001", "COMPRA", "", {"", "", "", "", "", "", "", "-25,00"})};
    for (int run = 0; run < 2; ++run) { // the button, then F7: both numbered from 001
        if (run == 0)
            w->CandyHCommand2->click();
        else
            QTest::keyClick(w->DBGrid1, Qt::Key_F7);
        const auto pages = lastPrintout();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0], header(period, "001") + firstPage);
        EXPECT_EQ(pages[1], header(period, "002") + secondPage);
    }
    // The heading font takes the configured name with its blanks trimmed. Index 7, the first row,
    // takes size 7 from LIBRO_PUNTOS.
    const auto docs = capture.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 2u);
    const auto& page = docs.back().pages[0];
    EXPECT_EQ(page.orientation, print::Orientation::Landscape);
    EXPECT_EQ(page.texts[0].font.name, "Courier New");
    EXPECT_EQ(page.texts[7].font.size, 7);

    // One day only: its first and last moments are the same day.
    w->numero[0]->setText("15/03/2001");
    w->numero[1]->setText("15/03/2001");
    w->genera();
    EXPECT_EQ(column(w->CABECERA->recordset(), "CLIENTE"), QStringList{"ALBARAN"});
    // The single day gives ALBARAN alone and raises no message.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(IncomeBookWindowTest, AnUnreadablePeriodIsReportedAndFiltersNothing)
{
    march();
    LIBRO* w = openBook();
    ASSERT_NE(w, nullptr);
    w->numero[0]->setText("01/03/2001");
    w->numero[1]->setText("31/03/2001");
    w->genera();
    ASSERT_EQ(w->CABECERA->recordset().recordCount(), 4);

    const struct {
        const char* first;
        const char* last;
        const char* message;
    } cases[] = {
        {"  /  /    ", "31/03/2001", "La fecha inicial del periodo no es una fecha válida."},
        {"01/03/2001", "32/03/2001", "La fecha final del periodo no es una fecha válida."},
    };
    for (const auto& c : cases) {
        messages.clear();
        w->numero[0]->setText(QString::fromLatin1(c.first));
        w->numero[1]->setText(QString::fromLatin1(c.last));
        w->CandyHCommand1->click();
        EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w->CABECERA->recordset().recordCount(), 4); // the list built before stays
        // firstDay keeps the last period that could be read.
        EXPECT_EQ(w->firstDay(), QDate(2001, 3, 1));
    }
}

TEST_F(IncomeBookWindowTest, RowsOfOneNumberAreListedAndPrintedInTheOrderTheyWereStored)
{
    // A cash entry may share its number with a document: neither name nor date orders them.
    document(7, QDate(2001, 3, 20), "ZETA", 20);
    addRow("CABECERA",
           {{"NUMERO", 7}, {"FECHA", "02/03/01"}, {"FECHAREAL", 20010302}, {"CLIENTE", "ALFA"}, {"TOTAL", money(-5)}});
    document(3, QDate(2001, 3, 25), "TERCERO", 30);
    // FUERA falls in April and must be neither listed nor printed.
    document(8, QDate(2001, 4, 2), "FUERA", 40);
    LIBRO* w = openBook();
    ASSERT_NE(w, nullptr);
    w->numero[0]->setText("01/03/2001");
    w->numero[1]->setText("31/03/2001");
    w->genera();
    const QStringList listed{"TERCERO", "ZETA", "ALFA"};
    EXPECT_EQ(column(w->CABECERA->recordset(), "CLIENTE"), listed);

    trigger("Imprime");
    const auto pages = lastPrintout();
    ASSERT_EQ(pages.size(), 1u);
    QStringList printed;
    // Collects names in the order they appear on the page, so the printed order can be compared
    // with the listed one.
    for (const QString& line : pages[0])
        for (const char* name : {"TERCERO", "ZETA", "ALFA", "FUERA"})
            if (line.contains(QLatin1String(name)))
                printed << QString::fromLatin1(name);
    EXPECT_EQ(printed, listed);
    EXPECT_TRUE(messages.shown().empty());
}
