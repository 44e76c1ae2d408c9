#pragma once
#include <QDate>

namespace colektra {

// Dates as the configuration record keeps them: days counted from 30 December 1899 (day 0).
double numeroDeDia(const QDate& fecha);
// The day of a day number (its fraction, a time of day, is dropped).
QDate fechaDeNumero(double numero);

} // namespace colektra
