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

} // namespace colektra
