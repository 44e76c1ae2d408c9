#pragma once
#include <QString>

namespace colektra {

// Starts the program file at `ruta` in a normal window without waiting for it. False when
// there is no file there (an empty path included) or it could not be started.
bool EjecutarPrograma(const QString& ruta);

// Starts the scanner program of the configuration; message 31 when none is set or its file
// is missing, message 4 when it could not be started.
void EjecutarEscaner();

} // namespace colektra
