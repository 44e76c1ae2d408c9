/*
 * Helpers for a listing run, with no state of their own. They read the number of copies asked for
 * and tell a photo listing by its file extension. They also build the warning shown before a photo
 * listing, with an estimate of the disk space it needs, and the named formulas that templates
 * reach through {@Nombre}.
 */
#include "colektra/listados/ejecucion_listado.h"

#include "colektra/core/registro_configuracion.h"
#include "colektra/core/rutas.h"
#include "colektra/core/version.h"
#include "colektra/listados/plantilla_listado.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/acerca_de.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/val.h"
#include "platform/runtime/whole_number.h"

#include <cmath>

namespace colektra {

std::optional<int> copiasPedidas(const QString& texto)
{
    // A text that is not a finite number is rejected before any rounding.
    const double numero = runtime::Val(texto);
    if (!std::isfinite(numero))
        return std::nullopt;
    const double redondeado = runtime::roundHalfEven(numero);
    // Both the rounded and the raw number must lie in range. "2.5" rounds to 2 and passes. "0.6"
    // rounds to 1 but is rejected, because 0.6 is below 1. "9999.4" rounds to 9999 but is
    // rejected, because it is above 9999.
    if (redondeado < 1 || redondeado > 9999 || numero < 1 || numero > 9999)
        return std::nullopt;
    return int(redondeado);
}

bool listadoConFotos(const QString& ruta)
{
    // The extension is compared in upper case, so "lista.mf" counts as well as "lista.MF".
    const QString extension = ExtensionFichero(ruta).toUpper();
    return extension == QStringLiteral("MF") || extension == QStringLiteral("BF") || extension == QStringLiteral("SF");
}

// The estimate allows 0.65 * 2 Mb per card: 1000 cards give "1300.00". The count is shown grouped
// by the "#,#" pattern. "\r\r" leaves an empty line between paragraphs.
QString preguntaFotos(int fichas)
{
    const QString salto = QStringLiteral("\r\r");
    return QStringLiteral(
               "Los listados que incluyen las fotos de las piezas pueden tardar un tiempo importante en generarse "
               "y pueden requerir bastante espacio en el disco duro (todo dependerá de la cantidad de fichas a "
               "imprimir en el listado).")
        + salto + QStringLiteral("En este caso, usted desea imprimir un total de ")
        + runtime::Format(double(fichas), u"#,#") + QStringLiteral(" fichas y será necesario aproximadamente ")
        + runtime::Format(fichas * 0.65 * 2, u"#0.00")
        + QStringLiteral("Mb libres en el disco duro para procesar el listado.") + salto
        + QStringLiteral("¿Desea continuar con el listado incluyendo fotos?");
}

// Each entry comes from textoFormula with a name and its text. TipoListado carries the
// collection's table name. InfoSoftInternet separates the web address from the mail address with
// 15 spaces. Each currency comes from the configuration, trimmed and put in parentheses: a
// purchase currency of "EUR " gives "(EUR)". The notes are trimmed.
QStringList formulasDelListado(QChar letra, int fichas, const QString& notas,
                               const RegistroConfiguracion& configuracion)
{
    const QString tabla = tablaColeccion(letra);
    return {
        textoFormula(QStringLiteral("TipoListado"), tabla),
        textoFormula(QStringLiteral("InfoSoft"),
                     QStringLiteral("Colektra v") + QString::fromLatin1(kVersion)
                         + QStringLiteral(" (Windows). Gestor de colecciones de monedas, billetes y sellos. "
                                          "Listado preparado por el programa.")),
        textoFormula(QStringLiteral("InfoSoftInternet"),
                     QStringLiteral("Dirección web: ") + QString::fromLatin1(kPaginaWeb) + QString(15, QLatin1Char(' '))
                         + QStringLiteral("Dirección E-mail: ") + QString::fromLatin1(kCorreo)),
        textoFormula(QStringLiteral("NFichas"), QString::number(fichas)),
        textoFormula(QStringLiteral("MonedaCompra"),
                     QLatin1Char('(') + configuracion.C1MonedaCompra.recortado() + QLatin1Char(')')),
        textoFormula(QStringLiteral("MonedaMercado"),
                     QLatin1Char('(') + configuracion.C1MonedaMercado.recortado() + QLatin1Char(')')),
        textoFormula(QStringLiteral("Notas"), notas.trimmed()),
    };
}

} // namespace colektra
