#pragma once
#include "colektra/listados/definicion_listado.h"

#include <QMap>
#include <functional>
#include <memory>

class QWidget;

namespace colektra {

class ComposicionListado;
class FuenteFilas;

// A listing with all it prints: its definition, the rows it reads as its pages are laid
// out, and the formulas of the run.
struct ListadoPreparado {
    QString titulo;
    DefinicionListado definicion;
    std::shared_ptr<FuenteFilas> filas;
    QMap<QString, QString> formulas;
};

// Prints `copias` copies on the program's printer, laid out for its paper; `progreso`
// hears the share done. False, with the reason in *error, when a row could not be read
// (*error is empty when the printer failed: the printer reports its own failures).
bool imprimirListado(const ListadoPreparado& listado, int copias, QWidget* padre, QString* error,
                     const std::function<void(double)>& progreso = {});
// Writes a laid-out listing as a PDF file, page by page as it is drawn; the file appears
// whole or not at all. False, with the reason in *error, when it was not written.
bool exportarListadoPdf(ComposicionListado& composicion, const QString& titulo, const QString& ruta, QString* error,
                        const std::function<void(double)>& progreso = {});

} // namespace colektra
