#pragma once

namespace colektra {

struct RegistroConfiguracion;

// Writes programa().DatosConfiguracion whole to colektra.cfg. A failure is shown to the
// user, with its reason, and answers false; the file then stays as it was.
bool GuardarConfiguracion();
// The same for a record that is to become the configuration once it is stored.
bool GuardarConfiguracion(const RegistroConfiguracion& registro);

} // namespace colektra
