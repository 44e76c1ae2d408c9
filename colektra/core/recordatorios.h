#pragma once
#include <QString>

namespace colektra {

// The reminders of the start-up: true when a reminder of `dias` days (0: never) falls due,
// that is when more than `dias` days have passed from the day number `ultima` to `hoy`.
bool tocaRecordatorio(int dias, double ultima, double hoy);

// True when the data version of the configuration is one that the data upgrade takes:
// "1.0", "1.0a", "1.0b", "1.0c" or "1.1" (blanks at either end aside).
bool necesitaActualizacion(const QString& versionDatos);

} // namespace colektra
