#pragma once
#include "pivola/group_record.h"

class QComboBox;
class QListWidget;

namespace pivola {

// The operations on pivola.dat that the windows call, with their messages and status line.

// True when a group of that name exists; false (silently) when pivola.dat is missing.
bool ExisteGrupo(const QString& name);

// Stores the group, replacing the one of the same trimmed name or appending it; creates
// pivola.dat when missing. False, after telling the user why, when nothing was stored.
bool GrabarGrupo(const GrupoAplicaciones& record);

// Refills the list with the group names in file order (a sorted list box sorts them);
// a combo box also loses its text. A missing pivola.dat is created and announced.
void CargarGrupos(QComboBox* list);
void CargarGrupos(QListWidget* list);

// The group of that name; a record with a blank name when there is none.
GrupoAplicaciones LeerGrupo(const QString& name);

// Removes every group of that trimmed name. False, after telling the user, on failure.
bool EliminarGrupo(const QString& name);

} // namespace pivola
