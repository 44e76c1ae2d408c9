#pragma once
#include "colektra/listados/documento_listado.h"

#include <QList>
#include <QMap>

namespace colektra {

struct DefinicionListado;
class FilaListado;

// Lays a listing out in pages for the printable area of `medida` (turned as the definition
// asks), measuring texts in its fonts: the heading, the page number and the foot on every
// page; the column titles over the rows of each page, or one block a card with its pictures;
// the totals and the closing lines after the last card.
DocumentoListado ComponerListado(const DefinicionListado& definicion, const QList<FilaListado>& filas,
                                 const QMap<QString, QString>& formulas, print::Surface& medida);

} // namespace colektra
