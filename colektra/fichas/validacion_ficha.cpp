/*
 * Checks a card's texts against its collection's rules and returns the first broken rule as a
 * message, or an empty string. The check order is reference, codes, main value, the collection's
 * own length list, the other numeric fields, then the text fields. The core reglaIncumplida reads
 * texts and declared sizes through two functions, so it runs without widgets or a database.
 * ValidarFicha supplies sizes from the program database's table definition and shows any failure
 * in a critical message box.
 */
#include "colektra/fichas/validacion_ficha.h"

#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/ficha/estado_ficha.h"
#include "colektra/core/ficha/textos_ficha.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_number.h"

#include <cmath>

namespace colektra {

namespace {

// Converts UTF-8 literals so accented messages are kept.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// For example caracteres(20) gives " 20 caracteres.", the tail of every length message.
QString caracteres(int tamano) { return QLatin1Char(' ') + QString::number(tamano) + QStringLiteral(" caracteres."); }

// What a failure names a field by, for the checks beyond the collection's own list.
QString nombreDe(const Coleccion& c, const CampoFicha& campo)
{
    // A code takes its name from the collection's list by index; any control not listed falls back
    // to its field name in capitals.
    switch (campo.control) {
    case Control::Codigos: return c.nombresCodigos.value(campo.indice);
    case Control::CODMonFra: return u("MONEDA O FRACCION");
    case Control::ValorCompra: return u("VALOR DE COMPRA");
    case Control::ValorMercado: return u("VALOR DE MERCADO");
    case Control::Diametro: return u("DIAMETRO");
    case Control::Peso: return u("PESO");
    case Control::TiradaPrevista: return u("TIRADA PREVISTA");
    case Control::TiradaReal: return u("TIRADA REAL");
    case Control::Cantidad: return u("CANTIDAD");
    case Control::Foto:
        // With one photo the name has no side; otherwise index 0 is the obverse and any other
        // index is the reverse.
        if (c.numeroFotos() == 1)
            return u("FOTO");
        return campo.indice == 0 ? u("FOTO DEL ANVERSO") : u("FOTO DEL REVERSO");
    default: return campo.campo.toUpper();
    }
}

// Kinds whose length is checked against the declared size; Importe and Cantidad are checked as
// numbers instead.
bool esTexto(Copia copia)
{
    return copia == Copia::Texto || copia == Copia::Codigo || copia == Copia::TextoEmision || copia == Copia::Moneda
        || copia == Copia::Foto;
}

} // namespace

QString reglaIncumplida(const Coleccion& c, const TextoDeControl& texto, const TamanoDeCampo& tamano)
{
    const QString referencia = texto(Control::Referencia, 0);
    const int tamanoReferencia = tamano(QStringLiteral("Referencia"));
    // Emptiness uses the trimmed text but length the untrimmed one, so surrounding spaces count
    // toward the limit. A size of 0 turns the length check off.
    if (referencia.trimmed().isEmpty() || (tamanoReferencia > 0 && referencia.size() > tamanoReferencia))
        return u("El campo REFERENCIA está vacio o es más largo de") + caracteres(tamanoReferencia);

    // Codes are held to 5 characters whatever the table declares; an empty code passes.
    for (int i = 0; i < c.numeroCodigos(); ++i)
        if (texto(Control::Codigos, i).size() > 5)
            return u("El campo ") + c.nombresCodigos[i] + u(" está vacio o es más largo de") + caracteres(5);

    // The result of campoDe is used unchecked, so every collection validated must have a Valor
    // field.
    const CampoFicha* valor = c.campoDe(Control::Valor);
    const QString textoValor = texto(Control::Valor, 0);
    // Valor must be wholly a number of its field's kind and not zero, so "0.00" fails and "-2"
    // passes.
    if (!esNumero(valor->copia, textoValor) || leerNumero(valor->copia, textoValor) == 0)
        return u("El campo VALOR está vacio o contiene datos incorrectos.");

    // The collection's own list is checked first, each entry at index 0, and reports with that
    // entry's prefix.
    for (const LongitudValidada& l : c.longitudes) {
        const int maximo = tamano(l.campo);
        if (maximo > 0 && texto(l.control, 0).size() > maximo)
            return l.prefijo + caracteres(maximo);
    }

    // Valor was checked above, so it is skipped. Purchase and market values must also lie within
    // plus or minus kImporteMaximo, printed with #,##0 grouping; "1e300" parses but fails here.
    for (const CampoFicha& campo : c.campos) {
        const bool numero = campo.copia == Copia::Importe || campo.copia == Copia::Cantidad;
        if (!numero || campo.control == Control::Valor)
            continue;
        const QString t = texto(campo.control, campo.indice);
        if (!esNumero(campo.copia, t))
            return u("El campo ") + nombreDe(c, campo) + u(" contiene datos incorrectos.");
        const bool valoracion = campo.control == Control::ValorCompra || campo.control == Control::ValorMercado;
        if (valoracion && std::abs(leerNumero(campo.copia, t)) > kImporteMaximo) {
            const QString maximo = runtime::Format(kImporteMaximo, u"#,##0");
            return u("El campo ") + nombreDe(c, campo) + u(" admite importes entre -") + maximo + u(" y ") + maximo
                + QLatin1Char('.');
        }
    }

    // The reference was checked first and is skipped. Where a field's size is 0 its text passes at
    // any length.
    for (const CampoFicha& campo : c.campos) {
        if (!esTexto(campo.copia) || campo.control == Control::Referencia)
            continue;
        const int maximo = tamano(campo.campo);
        if (maximo > 0 && texto(campo.control, campo.indice).size() > maximo)
            return u("El campo ") + nombreDe(c, campo) + u(" es más largo de") + caracteres(maximo);
    }
    return QString();
}

// Reads each text from the card state, so validation sees exactly what the controls hold.
QString reglaIncumplida(const EstadoFicha& ficha, const TamanoDeCampo& tamano)
{
    return reglaIncumplida(
        ficha.coleccion(), [&ficha](Control control, int indice) { return ficha.texto(control, indice); }, tamano);
}

bool ValidarFicha(const EstadoFicha& ficha)
{
    const Coleccion& c = ficha.coleccion();
    // tamano raises ItemNotFound for a field the table lacks, so every field the collection names
    // must exist in its table.
    const db::TableDef tabla = programa().BaseDatos.tableDef(c.tabla);
    const auto tamano = [&tabla](const QString& campo) {
        const db::FieldDef* f = tabla.field(campo);
        if (!f)
            db::raise(db::ItemNotFound, campo);
        return f->size;
    };
    const QString mensaje = reglaIncumplida(ficha, tamano);
    if (mensaje.isEmpty())
        return true;
    // Only the message box is shown; the card's texts are left as typed.
    Aviso(mensaje, forms::vbOKOnly | forms::vbCritical);
    return false;
}

} // namespace colektra
