/*
 * Tests the partial-query selector and the date picker. The helpers fill a selector with three
 * coded rows, read back the code column and find a row by exact code. The modal windows are driven
 * through alMostrarse, which acts inside exec and reports a window left open. The date picker
 * tests check that each pick opens on the date chosen last, and that closing chooses nothing and
 * keeps the earlier date.
 */
#include "colektra/ventanas/calendario.h"
#include "colektra/ventanas/consultas_parciales.h"
#include "colektra/ventanas/tests/al_mostrarse.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace colektra;
using colektra_test::alMostrarse;

namespace {

void cargar(ConsultasParciales& v)
{
    v.Consulta->setHeaderLabels({QString::fromUtf8("Código"), QString::fromUtf8("Descripción")});
    for (const auto& [codigo, nombre] : {std::pair{"ES", "España"}, {"FR", "Francia"}, {"AD", "Zona"}})
        v.Consulta->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf8(codigo), QString::fromUtf8(nombre)}));
}

QStringList codigos(const QTreeWidget* lista)
{
    QStringList out;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        out << lista->topLevelItem(i)->text(0);
    return out;
}

QTreeWidgetItem* fila(const QTreeWidget* lista, const char* codigo)
{
    // value(0) yields null when no row has the code.
    return lista->findItems(QString::fromLatin1(codigo), Qt::MatchExactly, 0).value(0);
}

} // namespace

TEST(ConsultasParciales, EachHeaderClickTurnsTheOneSortOrderRound)
{
    ConsultasParciales v;
    cargar(v);
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Seleccione una opción"));
    // Loaded as ES, FR, AD: the first click sorts descending, the second ascending, and the column
    // 1 click sorts descending by name (Zona, Francia, España).
    v.Consulta_ColumnClick(0);
    EXPECT_EQ(codigos(v.Consulta), QStringList({"FR", "ES", "AD"}));
    v.Consulta_ColumnClick(0);
    EXPECT_EQ(codigos(v.Consulta), QStringList({"AD", "ES", "FR"}));
    v.Consulta_ColumnClick(1); // by name, the other way round
    EXPECT_EQ(codigos(v.Consulta), QStringList({"AD", "FR", "ES"}));
}

TEST(ConsultasParciales, OnlyAChosenRowIsAnAnswer)
{
    struct Caso {
        const char* como;
        const char* fila; // selected before the action, or null
        std::function<void(ConsultasParciales&)> accion;
        std::optional<QString> valor;
    } casos[] = {
        {"Aceptar", "FR", [](ConsultasParciales& v) { v.Aceptar->click(); }, QStringLiteral("FR")},
        {"double click", "AD", [](ConsultasParciales& v) { v.Consulta_DblClick(); }, QStringLiteral("AD")},
        {"Cancelar", "FR", [](ConsultasParciales& v) { v.Cancelar->click(); }, std::nullopt},
        {"close box", "FR", [](ConsultasParciales& v) { v.close(); }, std::nullopt},
        {"Aceptar without a row", nullptr, [](ConsultasParciales& v) { v.Aceptar->click(); }, std::nullopt},
    };
    // Each case gets a fresh selector, so no answer carries over.
    for (const Caso& caso : casos) {
        ConsultasParciales v;
        cargar(v);
        if (caso.fila)
            v.Consulta->setCurrentItem(fila(v.Consulta, caso.fila));
        else
            v.Consulta->setCurrentItem(nullptr);
        // Runs inside exec below; the action must close the window or the helper reports it.
        alMostrarse([&](QWidget* w) {
            ASSERT_EQ(w, &v) << caso.como;
            caso.accion(v);
        });
        v.exec();
        EXPECT_FALSE(v.isVisible()) << caso.como;
        // The selector counts as cancelled exactly when no value is expected, and then the chosen
        // value is empty.
        EXPECT_EQ(v.cancelada(), !caso.valor) << caso.como;
        EXPECT_EQ(v.ValorSeleccionado, caso.valor.value_or(QString())) << caso.como;
    }
}

TEST(Calendario, StartsTodayWithWeeksFromMonday)
{
    Calendario v;
    EXPECT_EQ(v.windowTitle(), "Calendario");
    EXPECT_EQ(v.Calendar1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(v.Calendar1->firstDayOfWeek(), Qt::Monday);
}

TEST(Calendario, EveryPickStartsAtTheDateChosenLastAndClosingChoosesNothing)
{
    const QDate primera(2001, 2, 3);
    const QDate segunda(1999, 12, 31);
    // The first pick opens on today and returns the date set before Aceptar.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<Calendario*>(w);
        ASSERT_NE(v, nullptr);
        v->Calendar1->setSelectedDate(primera);
        v->Aceptar->click();
    });
    EXPECT_EQ(ElegirFecha(nullptr), primera);

    QDate inicial;
    // The second pick must open on the date the first one returned.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<Calendario*>(w);
        ASSERT_NE(v, nullptr);
        inicial = v->Calendar1->selectedDate();
        v->Calendar1->setSelectedDate(segunda);
        emit v->Calendar1->activated(segunda); // a double click on the day
    });
    EXPECT_EQ(ElegirFecha(nullptr), segunda);
    EXPECT_EQ(inicial, primera);

    // Closing gives no date and does not store the selection made before closing.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<Calendario*>(w);
        ASSERT_NE(v, nullptr);
        v->Calendar1->setSelectedDate(primera);
        v->close();
    });
    EXPECT_EQ(ElegirFecha(nullptr), std::nullopt);

    // The next pick still opens on the last accepted date, not on the one selected before the
    // close.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<Calendario*>(w);
        ASSERT_NE(v, nullptr);
        inicial = v->Calendar1->selectedDate();
        v->Aceptar->click();
    });
    EXPECT_EQ(ElegirFecha(nullptr), segunda);
    EXPECT_EQ(inicial, segunda);
}
