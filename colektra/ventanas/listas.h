#pragma once
#include <QString>

class QTreeView;
class QTreeWidget;

namespace colektra {

// The look of the program's report lists: rows that cannot be edited in place, grid lines,
// column headers that can be dragged into another order, whole rows selected.
void EstiloLista(QTreeView* lista);

// What a click on column `columna` (from 0) of a list does: the list's one sort order is
// turned round (ascending becomes descending, anything else ascending), and the rows are
// sorted by that column's texts. The first click on a new list so sorts descending.
void OrdenarLista(QTreeWidget* lista, int columna);

// Selects the first row whose text is `texto`, scrolls to it and gives the list the focus;
// without such a row the list is left with no row selected.
void SeleccionarElemento(QTreeWidget* lista, const QString& texto);

} // namespace colektra
