/*
 * Keeps a card as one text per field of its collection, in the order of Coleccion::campos, and
 * converts between those texts and record values. leer fills the texts from the current record by
 * each field's Copia and remembers, by field name, the text the box took and the raw value.
 * escribir walks the fields again: it stores the remembered value for a box whose text still
 * matches, otherwise the value parsed back from the text. SiNo fields hold no text slot; their
 * state is the si member.
 */
#include "colektra/core/ficha/estado_ficha.h"

#include "colektra/core/procedimientos.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/ficha/textos_ficha.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/val.h"

#include <cmath>

namespace colektra {

namespace {

// A Codigo box keeps at most this many characters; longer text is cut, not refused.
constexpr int kLargoCodigo = 5;

QString textoMostrado(const CampoFicha& campo, const db::Value& v)
{
    // A Null field shows an empty box, and while that box stays empty escribir stores the
    // remembered Null rather than an empty text.
    if (v.isNull())
        return QString();
    switch (campo.copia) {
    case Copia::Importe: return textoImporte(v.toDouble());
    case Copia::Nominal: return textoNominal(v.toDouble());
    case Copia::Cantidad: return textoCantidad(v.toDouble());
    case Copia::Fecha:
    case Copia::FechaEmision: return textoFecha(v.toDate());
    case Copia::TextoEmision: {
        // Free text, shown as a date when it reads as one.
        const QString texto = v.toString();
        // Only the display changes; an unchanged box stores the original string, not the date form
        // shown.
        const std::optional<QDate> fecha = leerFecha(texto);
        return fecha ? textoFecha(*fecha) : texto;
    }
    default: return v.toString();
    }
}

db::Value valorLeido(const CampoFicha& campo, const QString& texto)
{
    switch (campo.copia) {
    case Copia::Importe:
    case Copia::Nominal:
    // An emptied number box reads as 0, so it stores 0, not Null.
    case Copia::Cantidad: return leerNumero(campo.copia, texto);
    case Copia::Fecha:
    case Copia::FechaEmision: {
        const std::optional<QDate> fecha = leerFecha(texto);
        // Text that is no date, empty text included, stores Null instead of failing.
        return fecha ? db::Value(*fecha) : db::Value();
    }
    default: return texto;
    }
}

} // namespace

// textos_ is sized once to the collection's fields, so every index posicion returns is in range.
EstadoFicha::EstadoFicha(const Coleccion& coleccion) : col_(&coleccion), textos_(std::size_t(coleccion.campos.size()))
{}

int EstadoFicha::posicion(Control control, int indice) const
{
    for (int i = 0; i < int(col_->campos.size()); ++i) {
        const CampoFicha& campo = col_->campos[i];
        // SiNo fields are skipped so the yes/no pair never takes a text slot; the first matching
        // field wins.
        if (campo.control == control && campo.indice == indice && campo.copia != Copia::SiNo)
            return i;
    }
    return -1;
}

QString EstadoFicha::texto(Control control, int indice) const
{
    const int i = posicion(control, indice);
    return i < 0 ? QString() : textos_[std::size_t(i)];
}

bool EstadoFicha::ponerTexto(Control control, int indice, const QString& texto)
{
    const int i = posicion(control, indice);
    if (i < 0)
        return false;
    switch (col_->campos[i].copia) {
    case Copia::Codigo: textos_[std::size_t(i)] = texto.left(kLargoCodigo); break;
    // Every comma becomes a point so the amount later reads with "." as the decimal point: "12,50"
    // is kept as "12.50".
    case Copia::Importe: textos_[std::size_t(i)] = ComaAPunto(texto); break;
    default: textos_[std::size_t(i)] = texto; break;
    }
    return true;
}

void EstadoFicha::leer(const db::Recordset& fichas)
{
    // leidos_ starts empty, so a field that fails to read is absent from it and escribir parses
    // its box instead.
    fotosABorrar.clear();
    leidos_.clear();
    for (const CampoFicha& campo : col_->campos) {
        db::Value v;
        try {
            v = fichas.value(campo.campo);
        } catch (const db::Error&) {
            // A field that cannot be read keeps what the card held; the card shows the rest.
            continue;
        }
        if (campo.copia == Copia::SiNo)
            si = v.toBool();
        else
            ponerTexto(campo.control, campo.indice, textoMostrado(campo, v));
        // The text is taken back after ponerTexto, not from textoMostrado, so a cut code or a
        // comma-converted amount still compares equal in escribir.
        leidos_.insert(campo.campo, Leido{texto(campo.control, campo.indice), v});
    }
}

bool EstadoFicha::leido(const CampoFicha& campo) const { return leidos_.contains(campo.campo); }

void EstadoFicha::fijarMostrado()
{
    for (const CampoFicha& campo : col_->campos) {
        // Only fields the last read gave are updated; the others stay absent and go on being
        // parsed.
        const auto leido = leidos_.find(campo.campo);
        if (leido != leidos_.end())
            leido->texto = texto(campo.control, campo.indice);
    }
}

void EstadoFicha::escribir(db::Recordset& fichas) const
{
    for (const CampoFicha& campo : col_->campos) {
        if (campo.copia == Copia::SiNo) {
            // The yes/no option is always written from si, whether or not it changed.
            fichas.setValue(campo.campo, db::Value(si));
            continue;
        }
        const QString actual = texto(campo.control, campo.indice);
        const auto leido = leidos_.constFind(campo.campo);
        // An unchanged box stores the value it showed, not its rounded or formatted text.
        if (leido != leidos_.cend() && leido->texto == actual)
            fichas.setValue(campo.campo, leido->valor);
        else
            fichas.setValue(campo.campo, valorLeido(campo, actual));
    }
}

void EstadoFicha::limpiar()
{
    for (QString& t : textos_)
        t.clear();
    si = false;
    fotosABorrar.clear();
    // With nothing read, escribir parses every box.
    leidos_.clear();
}

void EstadoFicha::quitarFoto(int indice, bool borrarFichero)
{
    const QString nombre = texto(Control::Foto, indice);
    if (nombre.isEmpty())
        return;
    // A name chosen twice is listed once; a side with no photo returns early and changes nothing.
    if (borrarFichero && !fotosABorrar.contains(nombre))
        fotosABorrar << nombre;
    ponerTexto(Control::Foto, indice, QString());
}

QString EstadoFicha::segundaMoneda(Control valor, const RegistroConfiguracion& c) const
{
    const bool compra = valor == Control::ValorCompra;
    // ValorCompra takes CFactorVC and C2MonedaCompra; any other control takes the market pair.
    return textoSegundaMoneda(texto(valor), (compra ? c.CFactorVC : c.CFactorVM).toDouble(),
                              (compra ? c.C2MonedaCompra : c.C2MonedaMercado).texto().trimmed());
}

QString textoSegundaMoneda(const QString& importe, double factor, const QString& moneda)
{
    // Val reads "." as the decimal point, which ponerTexto ensured for amounts: "10" with factor
    // 166.386 gives 1663.86, shown "(1.663,86 Pts)" for currency "Pts".
    const double valor = runtime::Val(importe);
    const double producto = valor * factor;
    if (!std::isfinite(valor) || !std::isfinite(producto))
        return QString(); // too large to convert: no amount rather than the one of an earlier text
    if (valor == 0)
        return QStringLiteral("(0 ") + moneda + QLatin1Char(')');
    return QLatin1Char('(') + runtime::Format(producto, u"#,##.00") + QLatin1Char(' ') + moneda + QLatin1Char(')');
}

} // namespace colektra
