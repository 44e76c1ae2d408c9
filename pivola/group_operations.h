#pragma once
#include "pivola/group_record.h"

class QComboBox;
class QListWidget;

namespace pivola {

// The operations on pivola.dat that the windows call, with their messages and status line.

// True when a group of that name exists; false (silently) when pivola.dat is missing.
bool ExisteGrupo(const QString& name);

// Stores the group, replacing the one of the same trimmed name or appending it; creates
// pivola.dat when missing. False when nothing was stored: after telling the user why, or
// when the user chose to keep a damaged file as it is rather than drop its stray bytes.
bool GrabarGrupo(const GrupoAplicaciones& record);

// Refills the list with the group names in file order (a sorted list box sorts them);
// a combo box also loses its text. A missing pivola.dat is created and announced, and so
// are bytes after its last whole record (a damaged file).
void CargarGrupos(QComboBox* list);
void CargarGrupos(QListWidget* list);

// The group of that name; a record with a blank name when there is none. With
// reportDamage, a damaged pivola.dat is announced too (where no list was shown before).
GrupoAplicaciones LeerGrupo(const QString& name, bool reportDamage = false);

// Removes every group of that trimmed name. False when nothing was removed, as for
// GrabarGrupo.
bool EliminarGrupo(const QString& name);

} // namespace pivola
