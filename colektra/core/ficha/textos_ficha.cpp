/*
 * Gives the text forms of numbers and dates a card shows, and the checks and parsers that read
 * typed text back, on top of runtime helpers that follow the regional settings. Amounts differ
 * from the other numbers: they are checked by a regular expression and read with Val, which uses
 * ".", while face values and counts go through keypadDecimals and CDbl. esNumero and leerNumero
 * choose the pair by Copia, so a check and the store step read a box the same way.
 */
#include "colektra/core/ficha/textos_ficha.h"

#include "colektra/core/ficha/coleccion_ficha.h"

#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/keypad_decimals.h"
#include "platform/runtime/regional_number.h"
#include "platform/runtime/val.h"

#include <QRegularExpression>
#include <cmath>

namespace colektra {

namespace {

// Drops spaces, tabs and line breaks anywhere in the text, not only at its ends: "1 000.5" becomes
// "1000.5" before matching.
QString sinBlancos(QStringView texto)
{
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar ch : texto)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            limpio.append(ch);
    return limpio;
}

} // namespace

QString textoImporte(double valor) { return runtime::Format(valor, u"#0.00"); }

QString textoNominal(double valor) { return runtime::Str(valor).trimmed(); }

QString textoCantidad(double valor) { return runtime::CStr(valor); }

QString textoFecha(const QDate& fecha) { return runtime::Format(fecha, u"dd-mmm-yyyy"); }

std::optional<QDate> leerFecha(QStringView texto)
{
    // A blank text is no date, rather than whatever CDate makes of it.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return runtime::CDate(texto);
}

bool esNumeroConPunto(QStringView texto)
{
    // The pattern takes a sign, digits with at most one point ("5." and ".5" too) and an E or D
    // exponent. isfinite then refuses text such as "1e999", which matches but overflows.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    const QString limpio = sinBlancos(texto);
    // Empty or all-blank text counts as a number and reads as 0.
    return limpio.isEmpty() || (numero.match(limpio).hasMatch() && std::isfinite(runtime::Val(limpio)));
}

double leerNumeroConPunto(QStringView texto) { return runtime::Val(texto); }

bool esNumeroRegional(QStringView texto) { return texto.trimmed().isEmpty() || runtime::CDbl(texto).has_value(); }

double leerNumeroRegional(QStringView texto) { return runtime::CDbl(texto).value_or(0.0); }

// keypadDecimals runs before CDbl, so "1.5" reads as 1.5 while "1.000" stays a thousands group.
bool esNumeroTecleado(QStringView texto) { return esNumeroRegional(runtime::keypadDecimals(texto.toString())); }

double leerNumeroTecleado(QStringView texto) { return leerNumeroRegional(runtime::keypadDecimals(texto.toString())); }

bool esNumero(Copia copia, QStringView texto)
{
    // Any kind other than Importe takes the typed-number path.
    return copia == Copia::Importe ? esNumeroConPunto(texto) : esNumeroTecleado(texto);
}

double leerNumero(Copia copia, QStringView texto)
{
    return copia == Copia::Importe ? leerNumeroConPunto(texto) : leerNumeroTecleado(texto);
}

} // namespace colektra
