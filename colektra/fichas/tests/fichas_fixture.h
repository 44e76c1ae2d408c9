#pragma once
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/fichas/ficha.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"
#include "platform/runtime/currency.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace colektra_test {

// Second currencies as the values tests know them: purchases 166.386 "Pts", market 2.5 "Euros".
inline void segundasMonedas(colektra::RegistroConfiguracion& c)
{
    c.CFactorVC = runtime::Currency::fromRaw(1663860);
    c.C2MonedaCompra = QStringLiteral("Pts  ");
    c.CFactorVM = runtime::Currency::fromRaw(25000);
    c.C2MonedaMercado = QStringLiteral("Euros");
}

// A program folder with colektra.dat holding two countries and their currencies, the card
// set open on one collection as the table view opens it, and that collection's card window.
class FichaTest : public ::testing::Test {
protected:
    FichaTest()
    {
        colektra::programa().reiniciar();
        colektra::crearBaseDatos(home.file("colektra.dat"), colektra::claveBaseDatos(), colektra::tablasColecciones(),
                                 true);
        EXPECT_TRUE(colektra::AbrirBaseDatos(base(), home.file("colektra.dat"), false));
        base().execute("INSERT INTO Paises (COD, Nombre) VALUES ('ES', 'España'), ('FR', 'Francia')");
        base().execute("INSERT INTO MonedasNacionales (COD, Nombre, COD_PAIS, EsMonNac) VALUES "
                       "('PTA', 'Peseta', 'ES', -1), ('CTS', 'Céntimo', 'ES', 0), ('FRF', 'Franco', 'FR', -1)");
        base().execute("INSERT INTO Cecas (COD, Nombre) VALUES ('MAD', 'Madrid')");
        QDir().mkpath(home.file("Fotos"));
        colektra::programa().DatosConfiguracion.CarpetaFotos = home.file("Fotos") + QLatin1Char('/');
    }
    ~FichaTest() override
    {
        ficha.reset();
        registros.close();
        colektra::programa().reiniciar();
    }

    static db::Database& base() { return colektra::programa().BaseDatos; }
    db::Recordset& fichas() { return registros; }

    // Opens the card set of the collection as the table view does, under the card filter
    // given, and its window.
    colektra::Ficha& abrir(char letra, const db::Selection& filtro = {})
    {
        const colektra::Coleccion* c = colektra::coleccion(QChar::fromLatin1(letra));
        colektra::AbrirConsulta(base(), QStringLiteral("SELECT * FROM ") + c->tabla + QLatin1Char(' '), filtro,
                                fichas());
        if (!ficha)
            ficha = std::make_unique<colektra::Ficha>(*c);
        ficha->usarFichas(&registros);
        return *ficha;
    }

    // The table view's detail command: the card of that reference, browsing.
    void verFicha(const QString& referencia)
    {
        const QString l = ficha->letra();
        ficha->HabilitarFicha(l + QLatin1Char('N'));
        ficha->ColocarBotones(l + QLatin1Char('N'));
        ASSERT_TRUE(fichas().findFirst(db::eq(QStringLiteral("Referencia"), referencia))) << referencia.toStdString();
        ficha->MostrarFicha(fichas());
        ficha->ponerModo(colektra::ModoFicha::Consulta);
    }

    // The table view's add command.
    void nuevaFicha()
    {
        const QString l = ficha->letra();
        ficha->LimpiarFicha();
        ficha->ponerModo(colektra::ModoFicha::Alta);
        ficha->HabilitarFicha(l + QStringLiteral("AM"));
        ficha->ColocarBotones(l + QStringLiteral("AM"));
        ficha->ColocarBotones(QStringLiteral("0"));
        ficha->habilitarProxRef(true);
    }

    db::Value campo(const QString& tabla, const QString& referencia, const QString& nombre)
    {
        return base().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Referencia = ?").arg(nombre, tabla),
                             {db::Value(referencia)});
    }
    qint64 cuenta(const QString& tabla)
    {
        return base().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt64();
    }

    QStringList prompts() const { return script.prompts(); }

    testing_support::TempHome home{"colektra"};
    forms::MessageScript script;
    db::Recordset registros;
    std::unique_ptr<colektra::Ficha> ficha;
};

} // namespace colektra_test
