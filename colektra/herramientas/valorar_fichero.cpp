#include "colektra/herramientas/valorar_fichero.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_number.h"

#include <QCoreApplication>

namespace colektra {

namespace {

// Window events run every so many records while a large collection is added up.
constexpr int kFichasEntreEventos = 4096;

runtime::Currency importe(const db::Value& valor)
{
    if (valor.isNull())
        return {};
    if (valor.kind() == db::Value::Currency)
        return runtime::Currency::fromRaw(valor.toCurrencyScaled());
    return runtime::Currency::fromDouble(valor.toDouble()).value_or(runtime::Currency::none());
}

QString linea(const char* valor, const QString& moneda, const runtime::Currency& importe, const QLocale& regional)
{
    return QString::fromUtf8(valor) + QStringLiteral(" (") + moneda.trimmed() + QStringLiteral("): ")
           + runtime::Format(importe, u"0,0.00", regional);
}

} // namespace

Valoracion sumarValores(db::Recordset& registros)
{
    Valoracion v;
    const int compra = registros.fieldIndex(QStringLiteral("ValorCompra"));
    const int mercado = registros.fieldIndex(QStringLiteral("ValorMercado"));
    if (compra < 0 || mercado < 0)
        db::raise(db::ItemNotFound, compra < 0 ? QStringLiteral("ValorCompra") : QStringLiteral("ValorMercado"));
    // Rows are read by position, a page at a time, without moving the set through them.
    const int filas = registros.recordCount();
    for (int n = 0; n < filas; ++n) {
        const db::ValueList fila = registros.rowAt(n);
        if (fila.empty())
            continue;  // a row deleted meanwhile
        v.compra += importe(fila[size_t(compra)]);
        v.mercado += importe(fila[size_t(mercado)]);
        if ((n + 1) % kFichasEntreEventos == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (filas > 0) {
        registros.moveLast();
        registros.moveNext();
    }
    return v;
}

QString informeValoracion(const Valoracion& v, const RegistroConfiguracion& c, const QLocale& regional)
{
    const QString separador = QStringLiteral("\r\n\r\n");
    return linea("Valor de compra", c.C1MonedaCompra, v.compra, regional) + separador
           + linea("Valor de compra", c.C2MonedaCompra, v.compra * c.CFactorVC, regional) + separador
           + linea("Valor de mercado", c.C1MonedaMercado, v.mercado, regional) + separador
           + linea("Valor de mercado", c.C2MonedaMercado, v.mercado * c.CFactorVM, regional);
}

void ValorarFichero(db::Recordset& registros)
{
    if (NumeroFichas(registros) <= 0)
        return;
    Valoracion v;
    try {
        v = sumarValores(registros);
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("No se han podido leer los valores de las fichas.\r\n\r\n") + textoError(e),
              forms::vbExclamation);
        return;
    }
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    if (!v.compra.isValid() || !v.mercado.isValid() || !(v.compra * c.CFactorVC).isValid()
        || !(v.mercado * c.CFactorVM).isValid()) {
        Aviso(QStringLiteral("Los valores de las fichas son demasiado grandes para sumarlos."), forms::vbExclamation);
        return;
    }
    forms::MsgBox(informeValoracion(v, c), forms::vbInformation, QStringLiteral("Informe de valoración"),
                  programa().principal);
}

} // namespace colektra
