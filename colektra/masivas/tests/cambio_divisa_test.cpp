#include "colektra/core/configuracion.h"
#include "colektra/masivas/cambio_divisa.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "colektra/ventanas/guardar_configuracion.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace colektra;
using namespace colektra_test;

namespace {

class CambioDivisaTest : public ColeccionTest {
protected:
    CambioDivisaTest()
    {
        EXPECT_TRUE(GuardarConfiguracion());
        card("Monedas", "M1", {"ValorCompra", "ValorMercado"}, {100.0, 10.0});
        card("Monedas", "M2", {"ValorCompra"}, {2.5});
        card("Billetes", "B1", {"ValorCompra", "ValorMercado"}, {-4.0, 1000.0});
        programa().FiltroMonedas = db::Selection{db::eq("Referencia", QString("M2")), {}};
    }
    // Purchase and market values of every card, Null as the text "-".
    QStringList valores()
    {
        QStringList v;
        for (const char* t : {"Monedas", "Billetes", "Sellos"}) {
            db::Recordset rs = base().openRecordset(QString("SELECT Referencia, ValorCompra, ValorMercado FROM ") + t
                                                    + " ORDER BY Referencia");
            for (; !rs.eof(); rs.moveNext())
                for (const char* f : {"ValorCompra", "ValorMercado"})
                    v << (rs[f].isNull() ? QString("-") : QString::number(rs[f].toDouble(), 'f', 4));
        }
        return v;
    }
    // The configuration as colektra.cfg holds it.
    RegistroConfiguracion guardada()
    {
        const RegistroConfiguracion enMemoria = programa().DatosConfiguracion;
        CargarConfiguracion();
        const RegistroConfiguracion leida = programa().DatosConfiguracion;
        programa().DatosConfiguracion = enMemoria;
        return leida;
    }
    bool aplicar(CambioDivisa& ventana)
    {
        script.clear();
        script.answer(forms::vbYes);
        ventana.Aplicar_Click();
        return prompts().value(1) == "Operación realizada con éxito.";
    }
};

} // namespace

TEST_F(CambioDivisaTest, MultipliesTheChosenValueOfEveryCardAndRenamesItsCurrency)
{
    const struct {
        bool mercado;
        const char* nombre;
        QStringList esperado;
        const char* compra;
        const char* mercadoGuardado;
    } casos[] = {
        {true, "Pts", {"100.0000", "1663.8600", "2.5000", "-", "-4.0000", "166386.0000", "7.0000", "-"}, "Euro ", "Pts  "},
        {false, "Dolar", {"16638.6000", "1663.8600", "415.9650", "-", "-665.5440", "166386.0000", "1164.7020", "-"},
         "Dolar", "Pts  "},
    };
    card("Sellos", "S1", {"ValorCompra"}, {7.0});
    for (const auto& c : casos) {
        CambioDivisa ventana;
        (c.mercado ? ventana.DivisaMercado : ventana.DivisaCompra)->click();
        ventana.NuevaMoneda->setText(c.nombre);
        ventana.FactorConversion->setText("166,386");
        EXPECT_EQ(ventana.FactorConversion->text(), "166.386");
        EXPECT_TRUE(aplicar(ventana)) << prompts().join("|").toStdString();
        EXPECT_EQ(valores(), c.esperado) << c.nombre;
        const RegistroConfiguracion r = guardada();
        EXPECT_EQ(QString(r.C1MonedaCompra), c.compra);
        EXPECT_EQ(QString(r.C1MonedaMercado), c.mercadoGuardado);
        EXPECT_EQ(QString(r.C2MonedaCompra), QString(programa().DatosConfiguracion.C2MonedaCompra));
        EXPECT_EQ(r.CFactorVM, programa().DatosConfiguracion.CFactorVM);
        EXPECT_EQ(base().mode(), db::OpenMode::Shared);
    }
}

TEST_F(CambioDivisaTest, RefusesABadFactorOrAnEmptyName)
{
    const struct {
        const char* factor;
        const char* nombre;
        const char* mensaje;
    } casos[] = {
        {"", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"0", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"-1", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"abc", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"2", "", "Debe especificar el nombre de la nueva moneda."},
    };
    const QStringList antes = valores();
    for (const auto& c : casos) {
        CambioDivisa ventana;
        ventana.NuevaMoneda->setText(c.nombre);
        ventana.FactorConversion->setText(c.factor);
        script.clear();
        ventana.Aplicar_Click();
        EXPECT_EQ(prompts(), QStringList{QString(c.mensaje)}) << c.factor;
    }
    EXPECT_EQ(valores(), antes);
}

TEST_F(CambioDivisaTest, TheOptionsBringTheirCurrencyNames)
{
    programa().DatosConfiguracion.C1MonedaMercado = QString("Pts");
    CambioDivisa ventana;
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Euro");
    EXPECT_EQ(ventana.NuevaMoneda->maxLength(), 5);
    EXPECT_TRUE(ventana.FactorConversion->text().isEmpty());
    EXPECT_TRUE(ventana.Info->text().isEmpty());
    ventana.NuevaMoneda->setText("XX");
    ventana.DivisaMercado->click();
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Pts");
    ventana.DivisaCompra->click();
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Euro");
}

TEST_F(CambioDivisaTest, AFailureInTheLastTableUndoesEveryTableAndKeepsTheName)
{
    card("Sellos", "S1", {"ValorMercado"}, {1.5e308});
    const QStringList antes = valores();
    CambioDivisa ventana;
    ventana.DivisaMercado->click();
    ventana.NuevaMoneda->setText("Pts");
    ventana.FactorConversion->setText("10");
    EXPECT_FALSE(aplicar(ventana));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].style, forms::vbCritical);
    EXPECT_EQ(valores(), antes);
    EXPECT_EQ(QString(guardada().C1MonedaMercado), "Euro ");
    EXPECT_EQ(QString(programa().DatosConfiguracion.C1MonedaMercado), "Euro ");
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_EQ(base().mode(), db::OpenMode::Shared);
}
