#pragma once
#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/plantilla_listado.h"

#include <QList>
#include <QMap>

class QWidget;

namespace colektra {

// A listing with all it prints: its definition, the rows read from the print work
// database and the formulas of the run. It no longer needs the database.
struct ListadoPreparado {
    QString titulo;
    DefinicionListado definicion;
    QList<FilaListado> filas;
    QMap<QString, QString> formulas;
};

// Prints `copias` copies on the program's printer; the printer reports its own failures.
bool imprimirListado(const ListadoPreparado& listado, int copias, QWidget* padre);
// Writes the listing as a PDF file. False, with the reason in *error, when it was not written.
bool exportarListadoPdf(const ListadoPreparado& listado, const QString& ruta, QString* error);

} // namespace colektra
