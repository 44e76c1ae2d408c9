/*
 * Computes a NIF text from a DNI number and a table lookup of the control letter.
 */
#include "letrix/nif.h"

namespace letrix {

QString nifFromDni(qint32 dni)
{
    static const QString letters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    const qint32 quotient = dni / 23; // truncates toward zero
    // Truncating division makes this zero or negative for negative numbers: -5 gives quotient 0
    // and remainder -5, so no letter.
    const double remainder = double(dni) - double(quotient) * 23.0;
    QString letter;
    if (remainder >= 0 && remainder <= 22)
        letter = letters.at(static_cast<qsizetype>(remainder));
    return QString::number(dni) + QLatin1Char('-') + letter;
}

} // namespace letrix
