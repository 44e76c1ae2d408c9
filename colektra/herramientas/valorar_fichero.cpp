/*
 * Adds up the ValorCompra and ValorMercado fields in one of two ways: walking a recordset row by
 * row (sumarValores), or running one grouped query per field that reads each distinct value once
 * with its card count (sumarTabla). Both feed a Suma, which keeps the scaled Currency amounts in a
 * 128-bit integer and only checks the qint64 range when the total is taken. informar runs either
 * summing function, turns db::Error into a warning, and rejects totals or converted amounts that
 * are invalid. Otherwise it shows the text that informeValoracion builds from the configuration's
 * currencies and factors.
 */
#include "colektra/herramientas/valorar_fichero.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_number.h"

#include <QCoreApplication>
#include <functional>
#include <limits>

namespace colektra {

namespace {

// Window events run every so many records while a large collection is added up.
constexpr int kFichasEntreEventos = 4096;

// Currency-typed columns are taken from their scaled integer form with no trip through double.
// Other kinds go through fromDouble, and a value it rejects (1e300 in the tests) becomes
// Currency::none(), which makes the whole Suma invalid.
runtime::Currency importe(const db::Value& valor)
{
    if (valor.isNull())
        return {};
    if (valor.kind() == db::Value::Currency)
        return runtime::Currency::fromRaw(valor.toCurrencyScaled());
    return runtime::Currency::fromDouble(valor.toDouble()).value_or(runtime::Currency::none());
}

// A total added exactly in a wider integer: it comes out right whenever it fits, whatever
// the order of the values.
class Suma {
public:
    // veces lets a grouped query add a value once per card that holds it, for example 0.1 with a
    // count of 2 adds 0.2. One invalid value spoils the total for good, since cabe_ is never set
    // back to true.
    void anadir(const db::Value& valor, qint64 veces = 1)
    {
        const runtime::Currency c = importe(valor);
        total_ += __int128(c.raw()) * veces;
        cabe_ = cabe_ && c.isValid();
    }
    // Only the final total is range-checked, so tope + tope − tope − tope + 1 still gives 1 even
    // though the running total passes the qint64 limit.
    runtime::Currency total() const
    {
        const bool cabe
            = cabe_ && total_ >= std::numeric_limits<qint64>::min() && total_ <= std::numeric_limits<qint64>::max();
        return cabe ? runtime::Currency::fromRaw(qint64(total_)) : runtime::Currency::none();
    }

private:
    __int128 total_ = 0; // no collection holds the cards that would overflow it
    bool cabe_ = true;
};

// The currency name is trimmed, so "Pts  " prints as "Pts". The amount uses the locale's group and
// decimal separators through runtime::Format.
QString linea(const char* valor, const QString& moneda, const runtime::Currency& importe, const QLocale& regional)
{
    return QString::fromUtf8(valor) + QStringLiteral(" (") + moneda.trimmed() + QStringLiteral("): ")
        + runtime::Format(importe, u"0,0.00", regional);
}

} // namespace

Valoracion sumarValores(db::Recordset& registros)
{
    Suma compras;
    Suma mercados;
    const int compra = registros.fieldIndex(QStringLiteral("ValorCompra"));
    const int mercado = registros.fieldIndex(QStringLiteral("ValorMercado"));
    // A missing column raises ItemNotFound naming the first one absent, checking ValorCompra
    // before ValorMercado.
    if (compra < 0 || mercado < 0)
        db::raise(db::ItemNotFound, compra < 0 ? QStringLiteral("ValorCompra") : QStringLiteral("ValorMercado"));
    // Rows are read by position, a page at a time, without moving the set through them.
    const int filas = registros.recordCount();
    for (int n = 0; n < filas; ++n) {
        const db::ValueList fila = registros.rowAt(n);
        if (fila.empty())
            continue; // a row deleted meanwhile
        compras.anadir(fila[size_t(compra)]);
        mercados.anadir(fila[size_t(mercado)]);
        // Every 4096th row lets queued events run while user input is held back, so the window
        // keeps repainting without letting the user act on the set mid-sum.
        if ((n + 1) % kFichasEntreEventos == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Moving last then next leaves the set at EOF, which the tests check. An empty set is not
    // moved at all.
    if (filas > 0) {
        registros.moveLast();
        registros.moveNext();
    }
    return {compras.total(), mercados.total()};
}

namespace {

// The total of a field over every card of the table, each distinct value read once with the
// number of cards that hold it, through the field's index.
runtime::Currency sumarCampo(db::Database& base, const db::TableDef& tabla, const QString& nombre)
{
    const db::FieldDef* campo = tabla.field(nombre);
    if (!campo)
        db::raise(db::ItemNotFound, nombre);
    // Nulls are filtered out in SQL, so a field of only Nulls gives no rows and a zero total.
    // COUNT(*) supplies each value's multiplier for Suma::anadir.
    db::Recordset valores = base.openRecordset(
        QStringLiteral("SELECT \"%1\", COUNT(*) FROM \"%2\" WHERE \"%1\" IS NOT NULL GROUP BY \"%1\"")
            .arg(campo->name, tabla.name),
        db::RecordsetType::Snapshot);
    Suma suma;
    for (; !valores.eof(); valores.moveNext())
        suma.anadir(valores.value(0), valores.value(1).toInt64());
    valores.close();
    return suma.total();
}

} // namespace

Valoracion sumarTabla(db::Database& base, const QString& tabla)
{
    // The table definition is fetched once and shared by both field lookups. A missing field
    // raises ItemNotFound from sumarCampo.
    const db::TableDef def = base.tableDef(tabla);
    return {sumarCampo(base, def, QStringLiteral("ValorCompra")),
            sumarCampo(base, def, QStringLiteral("ValorMercado"))};
}

QString informeValoracion(const Valoracion& v, const RegistroConfiguracion& c, const QLocale& regional)
{
    const QString separador = QStringLiteral("\r\n\r\n");
    // The second-currency lines are the totals multiplied by CFactorVC or CFactorVM. The
    // first-currency lines print the totals as they are.
    return linea("Valor de compra", c.C1MonedaCompra, v.compra, regional) + separador
        + linea("Valor de compra", c.C2MonedaCompra, v.compra * c.CFactorVC, regional) + separador
        + linea("Valor de mercado", c.C1MonedaMercado, v.mercado, regional) + separador
        + linea("Valor de mercado", c.C2MonedaMercado, v.mercado * c.CFactorVM, regional);
}

namespace {

void informar(const std::function<Valoracion()>& sumar)
{
    Valoracion v;
    try {
        v = sumar();
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("No se han podido leer los valores de las fichas.\r\n\r\n") + textoError(e),
              forms::vbExclamation);
        return;
    }
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    // The products are checked as well as the totals, because a valid total times a large factor
    // can still fall outside what Currency holds.
    if (!v.compra.isValid() || !v.mercado.isValid() || !(v.compra * c.CFactorVC).isValid()
        || !(v.mercado * c.CFactorVM).isValid()) {
        Aviso(QStringLiteral("Los valores de las fichas son demasiado grandes para sumarlos."), forms::vbExclamation);
        return;
    }
    // The report uses the default QLocale of informeValoracion and is parented to the main window.
    forms::MsgBox(informeValoracion(v, c), forms::vbInformation, QStringLiteral("Informe de valoración"),
                  programa().principal);
}

} // namespace

void ValorarFichero(db::Recordset& registros)
{
    // When NumeroFichas reports no cards, nothing is summed or shown.
    if (NumeroFichas(registros) <= 0)
        return;
    // The lambda captures the recordset by reference and is called before informar returns.
    informar([&] { return sumarValores(registros); });
}

void ValorarTabla(db::Database& base, const QString& tabla)
{
    // No emptiness check here: an empty table simply reports zeros.
    informar([&] { return sumarTabla(base, tabla); });
}

} // namespace colektra
