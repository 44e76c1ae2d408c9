/*
 * Sends a prepared listing to one of two outputs. imprimirListado opens the system printer, lays
 * the listing out against that printer's surface, and draws it with the copies asked for.
 * exportarListadoPdf draws a composition that is already laid out into a PDF file, as a single
 * copy. A row that cannot be read raises db::Error, and its message becomes the error.
 */
#include "colektra/listados/listado_preparado.h"

#include "colektra/listados/componer_listado.h"
#include "colektra/listados/fuente_filas.h"
#include "platform/db/error.h"
#include "platform/print/pdf_surface.h"
#include "platform/print/system_printer.h"

namespace colektra {

bool imprimirListado(const ListadoPreparado& listado, int copias, QWidget* padre, QString* error,
                     const std::function<void(double)>& progreso)
{
    std::unique_ptr<print::Surface> impresora
        = print::openPrinter(QStringLiteral("colektra"), print::Language::Spanish, padre);
    try {
        // The layout is made against the printer's own surface, so the pages fit its paper.
        ComposicionListado composicion(listado.definicion, *listado.filas, listado.formulas, *impresora);
        if (DibujarListado(composicion, *impresora, copias, error, progreso))
            return true;
    } catch (const db::Error& e) {
        *error = e.message();
        return false;
    }
    // The printer reports its own failures. Clearing its message leaves *error empty, so the
    // caller can tell a printer failure from a row failure.
    if (*error == impresora->lastError())
        error->clear();
    return false;
}

bool exportarListadoPdf(ComposicionListado& composicion, const QString& titulo, const QString& ruta, QString* error,
                        const std::function<void(double)>& progreso)
{
    print::PdfSurface pdf(ruta);
    pdf.setTitle(titulo);
    // A PDF always gets a single copy.
    return DibujarListado(composicion, pdf, 1, error, progreso);
}

} // namespace colektra
