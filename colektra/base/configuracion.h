#pragma once
#include "colektra/base/fichero_configuracion.h"

#include <QString>

namespace colektra {

struct RegistroConfiguracion;

// colektra.cfg in the program folder.
QString ficheroConfiguracion();

// Loads programa().DatosConfiguracion from colektra.cfg, or gives it the defaults of a
// first start and writes them when there is no file. Shows nothing: the start-up words the
// message of a file it cannot use (*error holds the reason).
CargaConfiguracion CargarConfiguracion(QString* error = nullptr);

// Writes programa().DatosConfiguracion whole to colektra.cfg. A failure is shown to the
// user, with its reason, and answers false; the file then stays as it was.
bool GuardarConfiguracion();
// The same for a record that is to become the configuration once it is stored.
bool GuardarConfiguracion(const RegistroConfiguracion& registro);

} // namespace colektra
