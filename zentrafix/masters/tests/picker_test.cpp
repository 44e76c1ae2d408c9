/*
 * Tests the record Picker dialogs, one per PickerId, against rows that the tests add to CLIENTES,
 * CABECERA, ENTRADAS and ARTICULOS. A picker comes either from open, which shows it and lets the
 * test drive it, or from Picker::choose, with a whenModal callback that presses a button while it
 * runs. The tests cover captions and columns, and the type-ahead that moves the list to a match.
 * They also cover the two-step pickers, whose second grid lists the chosen party's documents, and
 * how a pick or a cancel sets result() and program().DATO_ELEGIDO.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/masters/picker.h"

#include "platform/forms/recordset_model.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace zentrafix_test;
using zentrafix::Picker;
using zentrafix::PickerId;

namespace {

// Each helper adds one row with only the fields that the pickers read or show.
class PickerTest : public ZentrafixTest {
protected:
    static void client(const QString& name, const QString& phone = {}, const QString& dni = {})
    {
        addRow("CLIENTES", {{"CLIENTE", name}, {"TELEFONOS", phone}, {"DNI", dni}});
    }
    // NUMERO is the number the grid shows; key goes to FRAREAL, which is what a pick hands back.
    static void invoice(const QString& client, int number, int key, bool factura = true)
    {
        addRow("CABECERA",
               {{"CLIENTE", client},
                {"NUMERO", number},
                {"FRAREAL", key},
                {"FACTURA", factura},
                {"FECHA", "05/03/2000"},
                {"TOTAL", 116.0}});
    }
    // NUMERO is shown and NUMEROREAL is the key that is picked. The serial number is built from
    // the key, so key 30 gives "S30".
    static void ticket(const QString& client, int number, int key, bool invoiced = false, bool out = false,
                       const QString& appliance = "TELEVISOR")
    {
        addRow("ENTRADAS",
               {{"CLIENTE", client},
                {"NUMERO", number},
                {"NUMEROREAL", key},
                {"FACTURADO", invoiced},
                {"SALIDA", out},
                {"APARATO", appliance},
                {"NUMEROSERIE", QString("S%1").arg(key)},
                {"FECHA", QDate(2000, 3, 5)}});
    }

    // Opens a picker as its caller does, without waiting on it.
    std::unique_ptr<Picker> open(PickerId id)
    {
        auto p = std::make_unique<Picker>(id);
        p->show();
        return p;
    }

    static void typeAhead(Picker& p, const QString& text)
    {
        p.Text1->setText(text);
        QTest::keyClick(p.Text1, Qt::Key_Return);
    }

    // Reads the list recordset's current row, which is where a successful type-ahead leaves it.
    static QString listValue(const Picker& p, const QString& field)
    {
        return p.listRecordset().value(field).toString();
    }
};

} // namespace

TEST_F(PickerTest, TheTenPickersAsTheUserSeesThem)
{
    // Each row gives a picker's caption, list headers, option labels and document-grid headers. An
    // empty list means that the picker has no such part or that the part has no columns.
    const struct {
        PickerId id;
        const char* caption;
        QStringList listColumns;
        QStringList options;
        QStringList documentColumns;
    } expected[] = {
        {PickerId::BUSCACLIENTES, "Buca Clientes", {"CLIENTE", "TELEFONO"}, {"&Nombre", "&Teléfono"}, {}},
        {PickerId::buscaproveedores, "Buca Proveedores", {"NOMBRE", "FISCAL"}, {"&Nombre", "Fiscal"}, {}},
        {PickerId::BUSCAARTICULOS, "Buca Artículos", {"DESCRIPCION", "CODIGO"}, {"&Descripción", "&Código"}, {}},
        {PickerId::BUSCASALIDAS, "Buca Entradas Taller", {"CLIENTE", "APARATO"}, {"&Nombre", "&Aparato"}, {}},
        {PickerId::BUSCAFACTURAS, "Buca Facturas", {"CLIENTE"}, {}, {"NUMERO", "FECHA", "FRA/ALB", "TOTAL"}},
        {PickerId::BUSCAPEDIDOS,
         "Buca Pedidos",
         {"NOMBRE", "TELEFONOS"},
         {"&Nombre", "&Teléfono"},
         {"NUMERO", "FECHA", "FRA/ALB", "TOTAL"}},
        {PickerId::BUSCAPRESUPUESTOS,
         "Buca Presupuestos",
         {"CLIENTE", "TELEFONOS"},
         {"&Nombre", "&Teléfono"},
         {"NUMERO", "FECHA", "FRA/ALB", "TOTAL"}},
        {PickerId::BUSCAENTRADAS,
         "Busca entradas",
         {"CLIENTE", "TELEFONOS", "DNI"},
         {"&Nombre", "&Teléfonos", "&D.N.I."},
         {"NUMERO", "FECHA", "APARATO", "NUMEROSERIE", "PRESUPUESTO"}},
        {PickerId::FACTURAPRESUPUESTOS, "Presupuestos de:GARCIA", {}, {}, {"NUMERO", "FECHA", "FRA/ALB", "TOTAL"}},
        {PickerId::FACTURAENTRADAS, "Entrada de:GARCIA", {}, {}, {"NUMERO", "FECHA", "APARATO", "NUMEROSERIE"}},
    };
    // A picker without that grid gives an empty header list, which matches the empty entries
    // above.
    auto headers = [](QTableView* grid) {
        QStringList out;
        if (!grid)
            return out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    for (const auto& e : expected) {
        // This is set before each picker because the two pickers that fill a document put it into
        // their caption, as "Entrada de:GARCIA".
        program().DATO_ELEGIDO = "GARCIA";
        auto p = open(e.id);
        EXPECT_EQ(p->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_EQ(headers(p->list1), e.listColumns) << e.caption;
        QStringList options;
        for (QRadioButton* o : p->Option1)
            options << o->text();
        EXPECT_EQ(options, e.options) << e.caption;
        // Only pickers with options have the frame, and their first option starts checked.
        if (!e.options.isEmpty()) {
            EXPECT_EQ(p->Frame1->title(), "Búsqueda por:");
            EXPECT_TRUE(p->Option1.first()->isChecked());
        }
        EXPECT_EQ(headers(p->DBGrid1), e.documentColumns) << e.caption;
        EXPECT_EQ(p->Aceptar->toolTip(), "Carga el dato seleccionado");
        EXPECT_EQ(p->Cancelar->toolTip(), "Abandona sin seleccionar");
        EXPECT_TRUE(p->isModal());
        EXPECT_FALSE(p->windowFlags() & Qt::WindowMinMaxButtonsHint);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PickerTest, TypeAheadFindsTheFirstMatchInStoredOrderWhateverTheSort)
{
    client("PEREZ", "555");
    client("GARRIDO", "333");
    client("GARCIA", "111");
    client("  garbo", "999");
    auto p = open(PickerId::BUSCACLIENTES);
    ASSERT_EQ(p->listRecordset().recordCount(), 4);
    // The leading blanks make "  garbo" sort first, so the row numbers below count from it.
    EXPECT_EQ(column(p->listRecordset(), "CLIENTE"), (QStringList{"  garbo", "GARCIA", "GARRIDO", "PEREZ"}));

    // "gar" finds GARRIDO, the first client stored that begins so, though GARCIA sorts first.
    typeAhead(*p, " gar ");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "GARRIDO");
    // On a match the box is cleared and focus goes to the list. GARRIDO is row 2 of the sorted
    // list.
    EXPECT_TRUE(p->Text1->text().isEmpty());
    EXPECT_EQ(p->list1->currentIndex().row(), 2);
    EXPECT_EQ(p->focusWidget(), p->list1);

    // A text that begins no name leaves the list where it was and the text in the box.
    typeAhead(*p, "zz");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "GARRIDO");
    EXPECT_EQ(p->Text1->text(), "zz");

    // Blanks at the start of a stored name do not hide it; an empty box finds the first stored.
    typeAhead(*p, "GARB");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "  garbo");
    typeAhead(*p, "");
    // PEREZ was stored first, so empty text lands on it even though it sorts last.
    EXPECT_EQ(listValue(*p, "CLIENTE"), "PEREZ");

    // The second option sorts and searches by the telephone.
    p->Option1[1]->click();
    EXPECT_EQ(column(p->listRecordset(), "TELEFONOS"), (QStringList{"111", "333", "555", "999"}));
    // With the list sorted by telephone, GARRIDO's "333" is row 1.
    typeAhead(*p, "3");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "GARRIDO");
    EXPECT_EQ(p->list1->currentIndex().row(), 1);

    // Enter in the list picks the row.
    QTest::keyClick(p->list1, Qt::Key_Return);
    // Enter in the list accepts it, so the result's key and DATO_ELEGIDO both become the client
    // name.
    ASSERT_TRUE(p->result());
    EXPECT_EQ(p->result()->key, db::Value("GARRIDO"));
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value("GARRIDO"));
}

// Names that begin with the same letters but other accents sort among the matches: the search
// goes past them, and accents and ñ still count in what begins as typed.
TEST_F(PickerTest, TypeAheadComparesAccentsAndGoesPastNamesThatSortAmongTheMatches)
{
    for (const char* name : {"Øla", "GARCÍA LOPEZ", "garcia perez", "PEÑA", "PENA", "OLE", "Ólafo"})
        client(QString::fromUtf8(name));
    auto p = open(PickerId::BUSCACLIENTES);
    // "GARCÍA LOPEZ" is stored before "garcia perez", so finding the second for "garci" shows that
    // Í is not matched as I. In the same way "pen" skips "PEÑA", and "ol" skips "Øla" and "Ólafo".
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"garci", "garcia perez"}, {"GARCÍ", "GARCÍA LOPEZ"}, {"peñ", "PEÑA"}, {"pen", "PENA"}, {"ol", "OLE"},
        {"Óla", "Ólafo"},
    };
    for (const auto& c : cases) {
        typeAhead(*p, QString::fromUtf8(c.typed));
        EXPECT_EQ(listValue(*p, "CLIENTE"), QString::fromUtf8(c.found)) << c.typed;
    }
}

// Where hundreds of names begin as typed, the first stored is still the one found.
TEST_F(PickerTest, TypeAheadAmongManyMatchesFindsTheFirstStored)
{
    client("ZAPATA");
    // Stores the 300 names "GARCIA 500" to "GARCIA 799" out of order: i*7 mod 300 takes every
    // value once, because 7 and 300 share no factor. i=0 stores "GARCIA 500" first. Among names
    // that begin "GARCIA 57", i=10 gives 570, while 571, for example, comes from i=53.
    datos().execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                    "INSERT INTO CLIENTES (CLIENTE) SELECT 'GARCIA ' || ((i * 7) % 300 + 500) FROM n");
    auto p = open(PickerId::BUSCACLIENTES);
    typeAhead(*p, "gar");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "GARCIA 500");
    typeAhead(*p, "GARCIA 57");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "GARCIA 570");
}

// A search that cannot read its table says why, and is not taken for a name nobody has.
TEST_F(PickerTest, ATypeAheadThatCannotReadItsTableSaysSo)
{
    client("GARCIA");
    auto p = open(PickerId::BUSCACLIENTES);
    // The table is renamed between opening and searching, so the search cannot read it. It is
    // renamed back before the checks.
    datos().execute("ALTER TABLE CLIENTES RENAME TO APARTE");
    typeAhead(*p, "GAR");
    datos().execute("ALTER TABLE APARTE RENAME TO CLIENTES");
    // Exactly one prompt names the table, and the typed text stays in the box, as it does when
    // nothing matches.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains("CLIENTES")) << prompts()[0].toStdString();
    EXPECT_EQ(p->Text1->text(), "GAR");
}

TEST_F(PickerTest, QuotesAndWildcardsInATypedNameAreJustText)
{
    client("O'BRIEN");
    client("OBRADOR");
    client("O*NEIL");
    client("OA");
    auto p = open(PickerId::BUSCACLIENTES);
    typeAhead(*p, "o'b");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "O'BRIEN");
    // "O*" finds only "O*NEIL", not "OBRADOR" or "OA", so the star is compared as a plain
    // character.
    typeAhead(*p, "O*");
    EXPECT_EQ(listValue(*p, "CLIENTE"), "O*NEIL");
    typeAhead(*p, "o?");
    EXPECT_EQ(p->Text1->text(), "o?"); // no name begins with a question mark
    // The failed "o?" left the list on "O*NEIL", so accepting picks that name.
    p->Aceptar->click();
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value("O*NEIL"));

    // A party whose name has a quote shows its own documents, and only those.
    invoice("O'BRIEN", 7, 70);
    invoice("OBRADOR", 8, 80);
    invoice("O'BRIEN", 9, 90);
    auto f = open(PickerId::BUSCAFACTURAS);
    // "O'" moves the list to "O'BRIEN" and loads its invoices 7 and 9, without OBRADOR's 8.
    typeAhead(*f, "O'");
    EXPECT_EQ(listValue(*f, "CLIENTE"), "O'BRIEN");
    EXPECT_EQ(column(f->documentRecordset(), "NUMERO"), (QStringList{"7", "9"}));
    program().DATO_ELEGIDO = "O'BRIEN";
    // No rows exist for "O'BRIEN" here, and the quote in the name still gives an empty grid and no
    // message.
    auto fp = open(PickerId::FACTURAPRESUPUESTOS);
    EXPECT_EQ(fp->documentRecordset().recordCount(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PickerTest, ACancelledPickerHandsBackNothingChosen)
{
    addRow("ARTICULOS", {{"CODIGO", "A1"}, {"DESCRIPCION", "TORNILLO"}});
    addRow("ARTICULOS", {{"CODIGO", "B2"}, {"DESCRIPCION", "ARANDELA"}});

    // choose opens the picker modally, and the callback accepts the current row. Articles sort by
    // DESCRIPCION, so that row is ARANDELA.
    whenModal([](QWidget* w) { static_cast<Picker*>(w)->Aceptar->click(); });
    auto first = Picker::choose(PickerId::BUSCAARTICULOS);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->key, db::Value("B2")); // ARANDELA sorts first
    EXPECT_EQ(first->field("DESCRIPCION"), db::Value("ARANDELA"));
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value("B2"));

    // Cancelling afterwards: the earlier code is not handed back again.
    whenModal([](QWidget* w) { static_cast<Picker*>(w)->Cancelar->click(); });
    EXPECT_FALSE(Picker::choose(PickerId::BUSCAARTICULOS));
    EXPECT_TRUE(program().DATO_ELEGIDO.isNull());

    // Closing the window is a cancel too.
    program().DATO_ELEGIDO = "B2";
    whenModal([](QWidget* w) { w->close(); });
    EXPECT_FALSE(Picker::choose(PickerId::BUSCAARTICULOS));
    EXPECT_TRUE(program().DATO_ELEGIDO.isNull());

    // And so is a pick with no current row.
    db::Recordset all = datos().openRecordset("ARTICULOS");
    all.moveFirst();
    all.remove();
    all.moveFirst();
    all.remove();
    program().DATO_ELEGIDO = "B2";
    whenModal([](QWidget* w) { static_cast<Picker*>(w)->Aceptar->click(); });
    EXPECT_FALSE(Picker::choose(PickerId::BUSCAARTICULOS));
    EXPECT_TRUE(program().DATO_ELEGIDO.isNull());
}

TEST_F(PickerTest, TwoStepPickersShowTheChosenPartysDocumentsOnTheHighestNumber)
{
    client("GARCIA");
    client("PEREZ");
    invoice("GARCIA", 12, 120);
    invoice("GARCIA", 30, 300, false);
    invoice("PEREZ", 40, 400);
    invoice("GARCIA", 25, 250);

    auto p = open(PickerId::BUSCAFACTURAS);
    EXPECT_EQ(p->documentRecordset().recordCount(), 0); // empty until a client is chosen
    EXPECT_EQ(column(p->listRecordset(), "CLIENTE"), (QStringList{"GARCIA", "PEREZ"}));

    // Double-clicking GARCIA loads its documents in ascending NUMERO, including 30, whose FACTURA
    // is false, and puts the current row on the highest number, row 2.
    p->list1->setCurrentIndex(p->listModel()->index(0, 0));
    p->list1_DblClick();
    EXPECT_EQ(column(p->documentRecordset(), "NUMERO"), (QStringList{"12", "25", "30"}));
    EXPECT_EQ(p->documentRecordset().value("NUMERO"), db::Value(30));
    EXPECT_EQ(p->DBGrid1->currentIndex().row(), 2);
    // The cells are formatted: FACTURA false shows as "No", and TOTAL 116 shows as "116,00" with a
    // decimal comma.
    EXPECT_EQ(p->documentModel()->data(p->documentModel()->index(2, 1)).toString(), "05/03/2000");
    EXPECT_EQ(p->documentModel()->data(p->documentModel()->index(2, 2)).toString(), "No");
    EXPECT_EQ(p->documentModel()->data(p->documentModel()->index(2, 3)).toString(), "116,00");

    // Double-click on a document picks its key.
    p->DBGrid1->setCurrentIndex(p->documentModel()->index(0, 0));
    emit p->DBGrid1->doubleClicked(p->documentModel()->index(0, 0));
    ASSERT_TRUE(p->result());
    // Row 0 is invoice 12, so its FRAREAL of 120 becomes DATO_ELEGIDO.
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value(120));

    // Typing a party's name shows its documents as well.
    auto q = open(PickerId::BUSCAFACTURAS);
    typeAhead(*q, "pe");
    EXPECT_EQ(column(q->documentRecordset(), "NUMERO"), QStringList{"40"});
    // After a type-ahead in a two-step picker, focus goes to the document grid rather than to the
    // list.
    EXPECT_EQ(q->focusWidget(), q->DBGrid1);
}

TEST_F(PickerTest, TicketPickers)
{
    client("GARCIA", "333", "14-Z");
    client("ALVAREZ", "111");
    ticket("GARCIA", 1, 10, true, true, "RADIO");
    ticket("ALVAREZ", 2, 20, false, false, "VIDEO");
    ticket("GARCIA", 3, 30, false, false, "LAVADORA");
    ticket("GARCIA", 4, 40, true, false, "NEVERA");

    // Release: only the tickets still in the workshop; the second option is the appliance.
    auto salidas = open(PickerId::BUSCASALIDAS);
    // Ticket 1 has SALIDA set and is left out. Ticket 4 is invoiced, but it is still offered.
    EXPECT_EQ(column(salidas->listRecordset(), "NUMERO"), (QStringList{"2", "3", "4"}));
    salidas->Option1[1]->click();
    EXPECT_EQ(column(salidas->listRecordset(), "APARATO"), (QStringList{"LAVADORA", "NEVERA", "VIDEO"}));
    typeAhead(*salidas, "nev");
    EXPECT_EQ(listValue(*salidas, "NUMERO"), "4");
    typeAhead(*salidas, "rad"); // released: not offered
    EXPECT_EQ(listValue(*salidas, "NUMERO"), "4");
    salidas->Aceptar->click();
    // Accepting hands back the ticket's NUMEROREAL: 40 for ticket 4, not its shown number.
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value(40));

    // Ticket search: clients in stored order until an option is chosen.
    auto entradas = open(PickerId::BUSCAENTRADAS);
    EXPECT_EQ(column(entradas->listRecordset(), "CLIENTE"), (QStringList{"GARCIA", "ALVAREZ"}));
    // The third option sorts by DNI, and ALVAREZ's empty DNI sorts before "14-Z".
    entradas->Option1[2]->click();
    EXPECT_EQ(column(entradas->listRecordset(), "CLIENTE"), (QStringList{"ALVAREZ", "GARCIA"}));
    // "14" matches GARCIA's DNI. All of GARCIA's tickets show, released and invoiced ones too, and
    // the current row is on the highest number.
    typeAhead(*entradas, "14");
    EXPECT_EQ(column(entradas->documentRecordset(), "NUMERO"), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(entradas->documentRecordset().value("NUMERO"), db::Value(4));
    entradas->Aceptar->click();
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value(40));

    // Invoicing a ticket: the client's tickets not yet invoiced; the pick leaves DATO_ELEGIDO.
    program().DATO_ELEGIDO = "GARCIA";
    auto factura = open(PickerId::FACTURAENTRADAS);
    // Ticket 3 is the only GARCIA ticket that is not invoiced; ticket 2 belongs to ALVAREZ.
    EXPECT_EQ(column(factura->documentRecordset(), "NUMERO"), QStringList{"3"});
    factura->Aceptar->click();
    // The result holds the fields of the picked row, including ones the grid does not show, such
    // as NUMEROREAL.
    ASSERT_TRUE(factura->result());
    EXPECT_EQ(factura->result()->field("APARATO"), db::Value("LAVADORA"));
    EXPECT_EQ(factura->result()->field("NUMEROSERIE"), db::Value("S30"));
    EXPECT_EQ(factura->result()->field("NUMEROREAL"), db::Value(30));
    EXPECT_EQ(program().DATO_ELEGIDO, db::Value("GARCIA"));

    // A client whose tickets are all invoiced: an empty grid, and "Aceptar" writes nothing.
    addRow("ENTRADAS", {{"CLIENTE", "ALVAREZ"}, {"NUMERO", 5}, {"NUMEROREAL", 50}, {"FACTURADO", true}});
    // Ticket 20 is marked invoiced as well, so ALVAREZ has no ticket left for this picker.
    db::Recordset t = datos().openRecordset("ENTRADAS");
    ASSERT_TRUE(t.findFirst(db::eq("NUMEROREAL", 20)));
    t.edit();
    t["FACTURADO"] = true;
    t.update();
    program().DATO_ELEGIDO = "ALVAREZ";
    auto empty = open(PickerId::FACTURAENTRADAS);
    EXPECT_EQ(empty->documentRecordset().recordCount(), 0);
    empty->Aceptar->click();
    // The empty grid gives no result, but Aceptar still closes the picker.
    EXPECT_FALSE(empty->result());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

// A picker opens on its rows' values whole: a long name and telephones are not cut short.
TEST_F(PickerTest, ALongNameAndItsTelephonesShowWhole)
{
    client("TALLERES Y REPARACIONES ELECTRODOMESTICOS GOMEZ SL", "91 555 01 02 - 600 12 34 56", "12345678-Z");
    auto p = open(PickerId::BUSCACLIENTES);
    // Lets the picker lay out and size its columns before the widths are read.
    QCoreApplication::processEvents();
    const QTableView* grid = p->list1;
    // Each cell's text must fit in its column width minus one pixel and minus the focus-frame
    // margin plus one on each side. elidedText returning the text unchanged means that it fits.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString text = grid->model()->data(grid->model()->index(0, c)).toString();
        EXPECT_EQ(grid->fontMetrics().elidedText(text, Qt::ElideRight, grid->columnWidth(c) - 1 - 2 * margin), text);
    }
}
