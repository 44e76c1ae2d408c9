#pragma once
#include <QString>

namespace colektra {

// Shows numbered message `numero` of the program's table with the title "Mensaje" and
// returns when it is closed. A number without a message shows nothing.
void MostrarMensaje(int numero);

// The text and style of a numbered message; false when the number has none.
bool mensajeNumerado(int numero, QString* texto, int* estilo);

// A message box with the program's own title (the boxes the program shows "with no title").
int AvisoPrograma(const QString& texto, int estilo);

// A message box titled "Mensaje".
int Aviso(const QString& texto, int estilo);

} // namespace colektra
