#pragma once
#include <QString>

namespace letrix {

// The NIF of a DNI number: the number, a dash and its control letter (the remainder of the
// number divided by 23 picks a letter of TRWAGMYFPDXBNJZSQVHLCKE). A negative number has a
// remainder of 0 or less; only 0 has a letter, so such a NIF ends with the dash.
QString nifFromDni(qint32 dni);

} // namespace letrix
