/*
 * Checks VerTablas, the list window of a collection, with a FakeCard registered as the card window
 * for M, B and S, so that FakeCard records every call the list makes. The cases cover: the columns
 * each view's query gives; the order set by the filter, which a header click does not change;
 * opening one card; adding a card, including one past the rows read; a read that fails; deleting
 * cards and their photos; and the filter and listing windows. Message boxes come from the
 * fixture's script, which supplies the answers and records every prompt.
 */
#include "colektra/core/mensajes.h"
#include "colektra/tablas/modelo_vista.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "colektra/tablas/ver_tablas.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/cargar_lista.h"
#include "colektra/ventanas/ventana_ficha.h"
#include "platform/db/recordset.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTreeView>
#include <functional>

using namespace colektra;
using namespace colektra_test;

namespace {

// A card window that records what the table view asks of it.
class FakeCard : public VentanaFicha {
public:
    // One entry per overridden call, in call order. The tests compare whole sequences.
    QStringList calls;
    // ponerModo writes "Modo " followed by letter plus "A" for Alta or "M" otherwise, or by
    // nothing for Consulta.
    QString letter; // the collection, as the calls name the mode
    // Runs inside mostrarModal on the recordset the list passed, so a test can act as the user of
    // the card window would.
    std::function<void(db::Recordset&)> onShow;
    // Points at the recordset of the last mostrarModal call. A test reads it after the visit to
    // see whether the list closed it.
    db::Recordset* shown = nullptr; // the cards of the last visit

    void LimpiarFicha() override { calls << "LimpiarFicha"; }
    void HabilitarFicha(const QString& d) override { calls << "HabilitarFicha " + d; }
    void ColocarBotones(const QString& d) override { calls << "ColocarBotones " + d; }
    void MostrarFicha(db::Recordset& f) override { calls << "MostrarFicha " + f.value("Referencia").toString(); }
    void ponerModo(ModoFicha m) override
    {
        calls << "Modo " + (m == ModoFicha::Consulta ? QString() : letter + (m == ModoFicha::Alta ? "A" : "M"));
    }
    void habilitarProxRef(bool si) override { calls << QString("ProxRef ") + (si ? "1" : "0"); }
    void mostrarModal(db::Recordset& f) override
    {
        calls << "mostrar";
        shown = &f;
        if (onShow)
            onShow(f);
    }
};

class VerTablasTest : public ColeccionTest {
protected:
    // One FakeCard serves all three collections. The destructor registers nullptr again, so no
    // registration outlives card_.
    VerTablasTest()
    {
        for (QChar t : {QChar('M'), QChar('B'), QChar('S')})
            registrarVentanaFicha(t, &card_);
    }
    ~VerTablasTest() override
    {
        for (QChar t : {QChar('M'), QChar('B'), QChar('S')})
            registrarVentanaFicha(t, nullptr);
    }

    // Sets the collection on both the view and the fake, then reloads. Tests call it again after
    // changing a filter.
    VerTablas& open(const QString& tipo)
    {
        view.Tipo = tipo;
        card_.letter = tipo;
        EXPECT_TRUE(view.rellenar());
        return view;
    }
    QStringList column(int c = 0)
    {
        QStringList out;
        for (int r = 0; r < view.modelo()->rowCount(); ++r)
            out << view.modelo()->texto(r, c);
        return out;
    }
    // Rows are matched by their reference in column 0. A reference the list does not hold selects
    // nothing.
    void select(const QStringList& refs)
    {
        view.TablaDatos->clearSelection();
        for (int r = 0; r < view.modelo()->rowCount(); ++r)
            if (refs.contains(view.modelo()->texto(r, 0)))
                view.TablaDatos->selectionModel()->select(view.modelo()->index(r, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selected()
    {
        QStringList out;
        for (const QModelIndex& i : view.TablaDatos->selectionModel()->selectedRows())
            out << view.modelo()->texto(i.row(), 0);
        return out;
    }

    FakeCard card_;
    VerTablas view;
};

} // namespace

TEST_F(VerTablasTest, EachViewShowsWhatItsQueryGives)
{
    lookup("Paises", "ES", "España");
    lookup("Paises", "FR", "Francia");
    lookup("MonedasNacionales", "PTA", "Peseta");
    lookup("Cecas", "MA", "Madrid");
    lookup("FamiliasM", "F1", "Antiguas");
    lookup("Colores", "RO", "Rojo");
    // Country "es" is lower case, while the lookup holds "ES". The check at the end shows that the
    // join ignores case.
    card("Monedas", "M1",
         {"COD_Pais", "COD_MFraccion", "Valor", "FechaAdquisicion", "Repetida", "COD_Ceca", "COD_Familia"},
         {"es", "PTA", 2.5, QDate(1999, 2, 1), true, "MA", "F1"});
    card("Monedas", "M2", {"COD_Pais", "Emision"}, {"XX", "1975"}); // a code no country has
    card("Monedas", "M3");
    card("Billetes", "B1", {"COD_Pais", "FechaEmision", "Repetido"}, {"FR", QDate(1980, 5, 6), false});
    card("Sellos", "S1", {"COD_Pais", "COD_Moneda", "Emitido", "COD_Color", "Cantidad"},
         {"ES", "PTA", true, "RO", 3.0});

    const struct {
        const char* tipo;
        int columns;
    } cases[] = {{"M", 25}, {"B", 22}, {"S", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        open(c.tipo);
        const QChar tipo = QLatin1Char(c.tipo[0]);
        // The expected rows come from the view's own query, ordered by reference, which is also
        // the insertion order here.
        db::Recordset rs
            = base().openRecordset(consultaVista(tipo) + "ORDER BY Referencia", db::RecordsetType::Snapshot);
        ASSERT_EQ(rs.fieldCount(), c.columns);
        ASSERT_EQ(view.modelo()->columnCount(), c.columns);
        int row = 0;
        for (; !rs.eof(); rs.moveNext(), ++row) {
            ASSERT_LT(row, view.modelo()->rowCount());
            for (int k = 0; k < rs.fieldCount(); ++k) {
                // Column 0 uses textoValor and the others use textoColumna, keyed by the field
                // name.
                const QString expected
                    = k == 0 ? textoValor(rs.value(k)) : textoColumna(rs.fieldInfo(k).name, rs.value(k));
                EXPECT_EQ(view.modelo()->texto(row, k), expected) << rs.fieldInfo(k).name.toStdString();
                EXPECT_EQ(view.modelo()->headerData(k, Qt::Horizontal).toString(), rs.fieldInfo(k).name);
            }
        }
        EXPECT_EQ(row, view.modelo()->rowCount());
    }
    open("M");
    EXPECT_EQ(view.modelo()->texto(0, 1), "España"); // codes join whatever their case
    // M2's code "XX" has no country, so its name shows empty.
    EXPECT_EQ(view.modelo()->texto(1, 1), "");
}

TEST_F(VerTablasTest, TheListFollowsTheFilterAndNeverSortsByHeader)
{
    // Values 5, 50 and 500. Valor > 10 keeps C and B, and descending reference order shows C
    // before B.
    card("Monedas", "A", {"Valor"}, {5.0});
    card("Monedas", "C", {"Valor"}, {50.0});
    card("Monedas", "B", {"Valor"}, {500.0});
    programa().FiltroMonedas.where = db::gt("Monedas.Valor", 10.0);
    programa().FiltroMonedas.order = {{"Referencia", true}};
    open("M");
    EXPECT_EQ(column(), QStringList({"C", "B"}));
    // A header click only tells the user to sort through the filter window. The rows keep their
    // order.
    view.TablaDatos_ColumnClick();
    EXPECT_EQ(script.lastPrompt(),
              "Si desea ordenar las fichas con algún criterio, utilice la ventana de "
              "establecimiento de filtros en los datos.");
    EXPECT_EQ(column(), QStringList({"C", "B"}));
    view.Form_Activate();
    // The title, including its double space, is compared exactly.
    EXPECT_EQ(view.windowTitle(), "Acceso al fichero de  MONEDAS");
}

TEST_F(VerTablasTest, DetailsOpensOnlyTheCardThatMatched)
{
    card("Monedas", "M1");
    card("Monedas", "M2");
    open("M");
    select({"M2"});
    view.Detalles_Click();
    // The card is opened for consultation, so the mode is "Modo " with no letter. The sequence
    // ends with the modal visit.
    EXPECT_EQ(card_.calls,
              QStringList({"HabilitarFicha MN", "ColocarBotones MN", "MostrarFicha M2", "Modo ", "mostrar"}));
    EXPECT_EQ(selected(), QStringList({"M2"}));
    ASSERT_NE(card_.shown, nullptr);
    // The list closes the recordset it passed once the card window returns.
    EXPECT_FALSE(card_.shown->isOpen());

    // The card went since the list was read: nothing opens, the user is told.
    card_.calls.clear();
    // The card is deleted behind the list's back. The list notices this when asked to open it, and
    // reloads without it.
    base().execute("DELETE FROM Monedas WHERE Referencia = 'M2'");
    view.Detalles_Click();
    EXPECT_TRUE(card_.calls.isEmpty());
    EXPECT_TRUE(script.lastPrompt().startsWith("La ficha M2 ya no existe"));
    EXPECT_EQ(column(), QStringList({"M1"}));

    // Rows but none selected: the user is asked to pick one.
    view.TablaDatos->clearSelection();
    view.Detalles_Click();
    EXPECT_TRUE(card_.calls.isEmpty());
    EXPECT_EQ(script.lastPrompt(), "Seleccione en la lista la ficha que desea ver.");

    // A filter that keeps nothing: message 5.
    programa().FiltroMonedas.where = db::eq("Monedas.Referencia", "nada");
    open("M");
    view.Detalles_Click();
    EXPECT_TRUE(card_.calls.isEmpty());
    QString text;
    int style = 0;
    ASSERT_TRUE(mensajeNumerado(5, &text, &style));
    EXPECT_EQ(script.lastPrompt(), text);
}

TEST_F(VerTablasTest, ANewCardShowsSelectedWhenTheCardWindowCloses)
{
    card("Billetes", "B1");
    open("B");
    // Acts as the card window saving a new card: it adds B9 and moves the set to it. The list then
    // selects that card when the window closes.
    card_.onShow = [](db::Recordset& f) {
        f.addNew();
        f.setValue("Referencia", QString("B9"));
        f.update();
        f.setBookmark(f.lastModified());
    };
    view.Altas_Click();
    EXPECT_EQ(card_.calls,
              QStringList({"LimpiarFicha", "Modo BA", "HabilitarFicha BAM", "ColocarBotones BAM", "ColocarBotones 0",
                           "ProxRef 1", "mostrar"}));
    // B9 sorts after B1.
    EXPECT_EQ(column(), QStringList({"B1", "B9"}));
    EXPECT_EQ(selected(), QStringList({"B9"}));
}

TEST_F(VerTablasTest, ACardBeyondTheRowsReadShowsSelectedAndAFailedReadIsTold)
{
    // Cards M0001..M1500 take values 1..1500. Valor > 10 keeps the 1490 cards from M0011 on, in
    // ascending reference order.
    base().execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1500) "
                   "INSERT INTO Monedas (Referencia, Valor) SELECT printf('M%04d', x), x FROM n");
    programa().FiltroMonedas = {db::gt("Monedas.Valor", 10.0), {{"Referencia", false}}};
    open("M");
    ASSERT_LT(view.modelo()->rowCount(), 1490);
    card_.onShow = [](db::Recordset& f) {
        f.addNew();
        // M9999 has value 20, so the filter keeps it. It sorts after all 1490 rows, at row 1490.
        // Reaching it makes the list read to it, giving 1491 rows.
        f.setValue("Referencia", QString("M9999"));
        f.setValue("Valor", 20.0);
        f.update();
        f.setBookmark(f.lastModified());
    };
    view.Altas_Click();
    EXPECT_EQ(selected(), QStringList({"M9999"}));
    EXPECT_EQ(view.modelo()->rowCount(), 1491);
    EXPECT_EQ(view.TablaDatos->currentIndex().row(), 1490);

    // More rows cannot be read: the user hears why, and the list keeps what it shows.
    open("M");
    const int shown = view.modelo()->rowCount();
    // Renaming the table makes the next read fail. The model stops fetching and keeps its rows,
    // and the view reports the failure.
    base().execute("ALTER TABLE Monedas RENAME TO Otras");
    script.clear();
    view.modelo()->fetchMore({});
    EXPECT_TRUE(script.lastPrompt().startsWith("No se han podido leer más fichas."))
        << script.lastPrompt().toStdString();
    EXPECT_FALSE(view.modelo()->canFetchMore({}));
    EXPECT_EQ(view.modelo()->rowCount(), shown);
}

TEST_F(VerTablasTest, DeletingRemovesTheSelectedCardsAndOnlyTheirOwnPhotos)
{
    // This file lies outside the photo folder. Only M2's name "../fuera.jpg", which contains a
    // folder, points at it, so no case may delete it.
    const QString outside = home.file("fuera.jpg");
    QFile(outside).open(QIODevice::WriteOnly);
    const QString front = photo("m1a.jpg");
    const QString shared = photo("compartida.jpg");
    const QString back = photo("m2r.jpg");
    card("Monedas", "M1", {"FotoAnverso", "FotoReverso"}, {"m1a.jpg", "compartida.jpg"});
    card("Monedas", "M2", {"FotoAnverso", "FotoReverso"}, {"../fuera.jpg", "m2r.jpg"});
    card("Monedas", "M3", {"FotoAnverso"}, {"m1a.jpg"});
    card("Sellos", "S1", {"Foto"}, {"compartida.jpg"});
    card("Monedas", "M4");

    const QString sure = "¿Esta seguro de que desea eliminar el/los registro(s) selecionado(s)?";
    const QString withPhotos = "¿Desea eliminar las fotos asociadas a esta pieza?";
    const QStringList both{sure, withPhotos};
    const struct {
        const char* name;
        QStringList chosen;
        int confirm;
        int photos;
        QStringList told;
        QStringList left;
        QStringList gone;
        QStringList kept;
    } cases[] = {
        {"refused", {"M1"}, forms::vbNo, forms::vbYes, {sure}, {"M1", "M2", "M3", "M4"}, {}, {front, shared, back}},
        {"nothing selected",
         {},
         forms::vbYes,
         forms::vbYes,
         {"No hay ninguna ficha seleccionada. Seleccione en la lista las fichas que desea eliminar."},
         {"M1", "M2", "M3", "M4"},
         {},
         {front, shared, back}},
        {"photos kept",
         {"M4", "M2"},
         forms::vbYes,
         forms::vbNo,
         both,
         {"M1", "M3"},
         {},
         {front, shared, back, outside}},
        {"photos named elsewhere stay", {"M1"}, forms::vbYes, forms::vbYes, both, {"M3"}, {}, {front, shared, outside}},
        {"the last one names it", {"M3"}, forms::vbYes, forms::vbYes, both, {}, {front}, {shared, outside}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("M");
        select(c.chosen);
        // Answers left over from a case that asked fewer questions are dropped, and two fresh
        // answers are queued.
        script.clear();
        script.answer(c.confirm);
        script.answer(c.photos);
        view.Eliminar_Click();
        EXPECT_EQ(prompts(), c.told);
        EXPECT_EQ(column(), c.left);
        EXPECT_TRUE(view.isEnabled());
        for (const QString& f : c.gone)
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        for (const QString& f : c.kept)
            EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    }
    // Sellos was never touched, so S1 remains.
    EXPECT_EQ(count("Sellos"), 1);

    // An empty list: message 15 and no question.
    script.clear();
    view.Eliminar_Click();
    QString text;
    int style = 0;
    ASSERT_TRUE(mensajeNumerado(15, &text, &style));
    EXPECT_EQ(prompts(), QStringList({text}));
}

TEST_F(VerTablasTest, ADeletionThatFailsDeletesNothingAndLeavesTheWindowEnabled)
{
    card("Monedas", "M1");
    card("Monedas", "M2");
    // The trigger aborts any delete of M2. Both deletes share one transaction, so M1 must survive
    // too, whichever of them is tried first.
    base().execute("CREATE TRIGGER guarda BEFORE DELETE ON Monedas WHEN old.Referencia = 'M2' "
                   "BEGIN SELECT RAISE(ABORT, 'protegida'); END");
    open("M");
    select({"M1", "M2"});
    script.answer(forms::vbYes);
    script.answer(forms::vbNo);
    view.Eliminar_Click();
    EXPECT_TRUE(view.isEnabled());
    EXPECT_EQ(count("Monedas"), 2);
    EXPECT_EQ(column(), QStringList({"M1", "M2"}));
    EXPECT_TRUE(script.lastPrompt().startsWith("No se ha eliminado ninguna ficha."))
        << script.lastPrompt().toStdString();
}

TEST_F(VerTablasTest, FilterAndListingsGoThroughTheirWindows)
{
    card("Sellos", "S1", {"Cantidad"}, {1.0});
    card("Sellos", "S2", {"Cantidad"}, {2.0});
    open("S");
    QStringList opened;
    // Stands in for the filter window by changing the stamp filter. Filtro_Click then reloads the
    // list, so only S2 (Cantidad 2) remains.
    view.abrirFiltro = [&](QWidget*, QChar t) {
        opened << QString("filtro ") + t;
        programa().FiltroSellos.where = db::gt("Sellos.Cantidad", 1.5);
    };
    view.abrirListados = [&](QWidget*, QChar t) { opened << QString("listados ") + t; };
    view.Filtro_Click();
    EXPECT_EQ(column(), QStringList({"S2"}));
    view.Imprimir_Click();
    EXPECT_EQ(opened, QStringList({"filtro S", "listados S"}));

    // This filter keeps nothing. Imprimir_Click then opens no listing and shows numbered message
    // 15.
    programa().FiltroSellos.where = db::gt("Sellos.Cantidad", 10.0);
    open("S");
    view.Imprimir_Click();
    EXPECT_EQ(opened.size(), 2);
    QString text;
    int style = 0;
    ASSERT_TRUE(mensajeNumerado(15, &text, &style));
    EXPECT_EQ(script.lastPrompt(), text);
}
