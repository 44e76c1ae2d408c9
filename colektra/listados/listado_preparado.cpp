#include "colektra/listados/listado_preparado.h"

#include "colektra/listados/componer_listado.h"
#include "platform/print/pdf_surface.h"
#include "platform/print/system_printer.h"

namespace colektra {

bool imprimirListado(const ListadoPreparado& listado, int copias, QWidget* padre)
{
    std::unique_ptr<print::Surface> impresora = print::openPrinter(QStringLiteral("colektra"), print::Language::Spanish, padre);
    const DocumentoListado documento = ComponerListado(listado.definicion, listado.filas, listado.formulas, *impresora);
    QString error;
    return DibujarListado(documento, *impresora, copias, &error);
}

bool exportarListadoPdf(const ListadoPreparado& listado, const QString& ruta, QString* error)
{
    print::PdfSurface pdf(ruta);
    pdf.setTitle(listado.titulo);
    const DocumentoListado documento = ComponerListado(listado.definicion, listado.filas, listado.formulas, pdf);
    return DibujarListado(documento, pdf, 1, error);
}

} // namespace colektra
