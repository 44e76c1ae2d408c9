/*
 * Converts dates to day numbers counted from kDiaCero, and back; an invalid date maps to 0, the
 * number of kDiaCero itself.
 */
#include "colektra/core/numero_de_dia.h"

#include <cmath>

namespace colektra {

namespace {
const QDate kDiaCero(1899, 12, 30);
}

double numeroDeDia(const QDate& fecha) { return fecha.isValid() ? double(kDiaCero.daysTo(fecha)) : 0.0; }

QDate fechaDeNumero(double numero)
{
    if (!std::isfinite(numero) || std::fabs(numero) > 3.0e6)
        return {};
    // trunc goes toward zero: 1.75 gives 31 December 1899, and -1.5 gives 29 December 1899.
    return kDiaCero.addDays(qint64(std::trunc(numero)));
}

} // namespace colektra
