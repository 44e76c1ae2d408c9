#include "colektra/listados/listado_preparado.h"

#include "colektra/listados/componer_listado.h"
#include "colektra/listados/fuente_filas.h"
#include "platform/db/error.h"
#include "platform/print/pdf_surface.h"
#include "platform/print/system_printer.h"

#include <malloc.h>

namespace colektra {

namespace {

// The PDF writer takes and frees buffers of megabytes for every page it ends; while a
// document is written they stay with the process instead of going back to the system and
// being asked for again at each page, which took a third of a long listing's time.
class MemoriaRetenida {
public:
    MemoriaRetenida()
    {
        mallopt(M_MMAP_THRESHOLD, kRetenida);
        mallopt(M_TRIM_THRESHOLD, kRetenida);
    }
    ~MemoriaRetenida()
    {
        mallopt(M_TRIM_THRESHOLD, kPorDefecto);
        mallopt(M_MMAP_THRESHOLD, kPorDefecto);
        malloc_trim(0);
    }
    MemoriaRetenida(const MemoriaRetenida&) = delete;
    MemoriaRetenida& operator=(const MemoriaRetenida&) = delete;

private:
    static constexpr int kRetenida = 64 * 1024 * 1024;
    static constexpr int kPorDefecto = 128 * 1024;
};

} // namespace

bool imprimirListado(const ListadoPreparado& listado, int copias, QWidget* padre, QString* error,
                     const std::function<void(double)>& progreso)
{
    std::unique_ptr<print::Surface> impresora = print::openPrinter(QStringLiteral("colektra"), print::Language::Spanish, padre);
    try {
        ComposicionListado composicion(listado.definicion, *listado.filas, listado.formulas, *impresora);
        if (DibujarListado(composicion, *impresora, copias, error, progreso))
            return true;
    } catch (const db::Error& e) {
        *error = e.message();
        return false;
    }
    if (*error == impresora->lastError())
        error->clear();
    return false;
}

bool exportarListadoPdf(ComposicionListado& composicion, const QString& titulo, const QString& ruta, QString* error,
                        const std::function<void(double)>& progreso)
{
    const MemoriaRetenida retenida;
    print::PdfSurface pdf(ruta);
    pdf.setTitle(titulo);
    return DibujarListado(composicion, pdf, 1, error, progreso);
}

} // namespace colektra
