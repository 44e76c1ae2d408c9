#pragma once
#include "colektra/core/fichero_configuracion.h"

#include <QString>

namespace colektra {

// colektra.cfg in the program folder.
QString ficheroConfiguracion();

// Loads programa().DatosConfiguracion from colektra.cfg, or gives it the defaults of a
// first start and writes them when there is no file. Shows nothing: the start-up words the
// message of a file it cannot use (*error holds the reason).
CargaConfiguracion CargarConfiguracion(QString* error = nullptr);

} // namespace colektra
