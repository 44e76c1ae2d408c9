/*
 * Tests the code fields of a card window. Each Tabla button offers codes from a lookup table, and
 * the chosen code fills Codigos while its name fills InfoTabla. The tests either drive the real
 * ConsultasParciales picker through alMostrarse, or replace it by setting elegirCodigo. They check
 * that a cancelled or closed picker, or an empty table, leaves the code as it was.
 */
#include "colektra/fichas/tests/fichas_fixture.h"
#include "colektra/ventanas/consultas_parciales.h"
#include "colektra/ventanas/tests/al_mostrarse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace colektra;
using colektra_test::alMostrarse;
using colektra_test::FichaTest;

namespace {

class CodigosFicha : public FichaTest {
protected:
    // Lists a combo's items in order, so whole currency lists can be compared.
    QStringList combo(const QComboBox* c) const
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(CodigosFicha, TheRealPickerWritesTheChosenCodeAndItsNamesFollow)
{
    // A code containing a quote checks that both the picker's list and the name lookup treat it as
    // data.
    base().execute("INSERT INTO Cecas (COD, Nombre) VALUES ('O''B', 'Con comilla')");
    Ficha& f = abrir('M');
    nuevaFicha();
    QStringList ofrecidos;
    // Runs when the picker window shows: it records each offered row as code=name, then chooses
    // O'B and accepts.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<ConsultasParciales*>(w);
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < v->Consulta->topLevelItemCount(); ++i)
            ofrecidos << v->Consulta->topLevelItem(i)->text(0) + "=" + v->Consulta->topLevelItem(i)->text(1);
        v->Consulta->setCurrentItem(v->Consulta->findItems("O'B", Qt::MatchExactly, 0).value(0));
        v->Aceptar->click();
    });
    f.Tabla[1]->click();
    EXPECT_EQ(ofrecidos, QStringList({"MAD=Madrid", "O'B=Con comilla"}));
    EXPECT_EQ(f.Codigos[1]->text(), "O'B");
    EXPECT_EQ(f.InfoTabla[1]->text(), "Con comilla");

    // Closed from its title bar: the code stays.
    alMostrarse([](QWidget* w) { w->close(); });
    f.Tabla[1]->click();
    EXPECT_EQ(f.Codigos[1]->text(), "O'B");
}

TEST_F(CodigosFicha, PickingACountryRefillsItsCurrenciesAndCancellingChangesNothing)
{
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        Ficha& f = abrir(letra);
        nuevaFicha();
        QString tablaOfrecida;
        // Stands in for the picker: it records the names of the first two columns offered and
        // answers ES.
        f.elegirCodigo = [&](QWidget*, db::Recordset& filas) -> std::optional<QString> {
            tablaOfrecida = filas.fieldInfo(0).name + "," + filas.fieldInfo(1).name;
            return QStringLiteral("ES");
        };
        f.Tabla_Click(0);
        EXPECT_EQ(tablaOfrecida, QString::fromUtf8("Código,Descripción")) << letra;
        EXPECT_EQ(f.Codigos[0]->text(), "ES") << letra;
        EXPECT_EQ(f.InfoTabla[0]->text(), QString::fromUtf8("España")) << letra;
        EXPECT_EQ(f.MonNac->text(), "Peseta") << letra;
        EXPECT_EQ(combo(f.CODMonFra), QStringList({"PTA", "CTS"})) << letra;
        EXPECT_EQ(f.InfoMonFra->text(), "Peseta") << letra;

        // An empty optional stands for a cancelled choice.
        f.elegirCodigo = [](QWidget*, db::Recordset&) { return std::optional<QString>(); };
        f.Tabla_Click(0);
        EXPECT_EQ(f.Codigos[0]->text(), "ES") << letra;
        EXPECT_EQ(f.MonNac->text(), "Peseta") << letra;
    }
}

TEST_F(CodigosFicha, AnEmptyTableIsReportedAndNoPickerShows)
{
    // With no rows, a message replaces the picker. The name shows "No disponible" while the code
    // keeps XX.
    base().execute("DELETE FROM EstadosConservacion");
    Ficha& f = abrir('S');
    nuevaFicha();
    f.Codigos[2]->setText("XX");
    bool mostrado = false;
    f.elegirCodigo = [&](QWidget*, db::Recordset&) {
        mostrado = true;
        return std::optional<QString>(QStringLiteral("YY"));
    };
    f.Tabla_Click(2);
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(prompts(), QStringList{"No existen datos para mostrar."});
    EXPECT_EQ(f.Codigos[2]->text(), "XX");
    EXPECT_EQ(f.InfoTabla[2]->text(), "No disponible");
}

} // namespace
