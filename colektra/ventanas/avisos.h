#pragma once
#include <QString>

namespace db {
class Error;
}

namespace colektra {

// Shows numbered message `numero` of the program's table with the title "Mensaje" and
// returns when it is closed. A number without a message shows nothing.
void MostrarMensaje(int numero);
// The same followed by the reason of the failure that called for it (mensajeNumerado).
void MostrarMensaje(int numero, const db::Error& motivo);

// A message box with the program's own title (the boxes the program shows "with no title").
int AvisoPrograma(const QString& texto, int estilo);

// A message box titled "Mensaje".
int Aviso(const QString& texto, int estilo);

} // namespace colektra
