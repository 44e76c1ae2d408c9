#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// How a card shows numbers and dates and reads them back from what is typed.
namespace colektra {

// "#0.00" with the regional decimal separator: 2.345 shows "2,35" in Spanish.
QString textoImporte(double valor);
// Plain decimal text with "." and up to 15 significant digits: 0.5 shows ".5".
QString textoNominal(double valor);
// The regional default text of a number: 1500.5 shows "1500,5" in Spanish.
QString textoCantidad(double valor);
// "dd-mmm-yyyy" with the regional month names; empty for an invalid date.
QString textoFecha(const QDate& fecha);

// The date a typed text stands for in the regional settings.
std::optional<QDate> leerFecha(QStringView texto);

// True when the whole text, blanks aside, is one number written with "." as the decimal
// point (sign, digits, one point, an exponent with E or D), or is empty.
bool esNumeroConPunto(QStringView texto);
// The number of such a text (an empty one is 0).
double leerNumeroConPunto(QStringView texto);

// The same for a number written by the regional settings ("1.000", "1500,5").
bool esNumeroRegional(QStringView texto);
double leerNumeroRegional(QStringView texto);

// A number typed with the regional separators, where a dot not followed by exactly three
// digits is the decimal separator: "1.5" and "1,5" are 1.5, "1.000" is 1000 in Spanish.
bool esNumeroTecleado(QStringView texto);
double leerNumeroTecleado(QStringView texto);

enum class Copia;
// Whether the box of a number field of that kind holds a number, and the number: an amount
// reads with "." (its box made every comma a point), a face value or a count as typed.
bool esNumero(Copia copia, QStringView texto);
double leerNumero(Copia copia, QStringView texto);

} // namespace colektra
