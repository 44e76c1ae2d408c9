#pragma once
#include <QString>

namespace colektra {

// The help pages of the program: the folder colektra.hlp in the program folder, one HTML
// page a context number.
QString ficheroAyuda();

// Shows help: the command "&H1" (1) opens the topic of the context number. A missing help
// folder, or a topic that cannot be shown, is reported in a warning; the caller goes on.
void MostrarAyuda(const QString& comando, int contexto);

} // namespace colektra
