#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/ejecucion_listado.h"
#include "colektra/listados/filas_impresion.h"
#include "colektra/listados/informes_distribuidos.h"
#include "colektra/listados/listado_preparado.h"
#include "colektra/listados/listados.h"
#include "colektra/listados/vista_previa.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/forms/messages.h"
#include "platform/print/system_printer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>

// The listing run of the listings window: checks, the copy of the collection's cards into
// the print work database, the listing, and the clean-up.

namespace colektra {

namespace {

constexpr int kPrimerasFichas = 256;

// What the run must undo however it ends once the fill has begun.
class Limpieza {
public:
    Limpieza(Listados* ventana, QProgressBar* barra) : ventana_(ventana), barra_(barra)
    {
        ventana_->setEnabled(false);
        if (programa().principal)
            PunteroEspera(1, programa().principal);
    }
    ~Limpieza()
    {
        barra_->setValue(barra_->minimum());
        ventana_->setEnabled(true);
        if (programa().principal)
            PunteroEspera(0, programa().principal);
    }
    Limpieza(const Limpieza&) = delete;
    Limpieza& operator=(const Limpieza&) = delete;

private:
    Listados* ventana_;
    QProgressBar* barra_;
};

// The first column a definition uses that its table lacks; empty when it has them all.
QString campoQueFalta(const DefinicionListado& definicion, const db::TableDef& tabla)
{
    for (const QString& campo : definicion.camposUsados())
        if (tabla.fieldIndex(campo) < 0)
            return campo;
    return QString();
}

} // namespace

void Listados::Imprimir_Click()
{
    const QChar letra = Tipo.size() == 1 ? Tipo.front() : QChar();
    const QString tabla = tablaColeccion(letra);
    if (tabla.isEmpty())
        return;
    const bool enPantalla = VerListado->isChecked() || Exportar->isChecked();
    // The preview and the export need no printer; printing straight away does.
    if (!enPantalla && !print::hasPrinter()) {
        Aviso(QStringLiteral("No hay ninguna impresora instalada en el sistema. Instale una e inténtelo de nuevo."),
              forms::vbExclamation);
        return;
    }
    const QString prn = RutaPrograma() + QStringLiteral("colektra.prn");
    if (!QFileInfo(prn).isFile()) {
        Aviso(QStringLiteral("El fichero auxiliar para realizar las impresiones de los listados (")
                  + NombreFichero(prn).toUpper() + QStringLiteral(") no existe."),
              forms::vbCritical);
        return;
    }
    if (!ListaInformes->currentItem()) {
        Aviso(QStringLiteral("Debe seleccionar un informe para proceder con la impresión."), forms::vbExclamation);
        return;
    }
    const QString ruta = CarpetaInformes() + QLatin1Char('/') + ListaInformes->currentItem()->text();
    const QString nombre = NombreFichero(ruta).toUpper();
    if (!QFileInfo(ruta).isFile()) {
        Aviso(QStringLiteral("El fichero que contiene el informe que ha solicitado (") + nombre
                  + QStringLiteral(") no existe."),
              forms::vbCritical);
        return;
    }
    const std::optional<int> copias = copiasPedidas(NCopias->text());
    if (!copias) {
        AvisoPrograma(QStringLiteral("El rango de copias debe estar entre 1 y 9999."), forms::vbOKOnly);
        NCopias->setFocus();
        return;
    }
    QString error;
    const std::optional<DefinicionListado> definicion = cargarDefinicionListado(ruta, &error);
    if (!definicion) {
        Aviso(QStringLiteral("El informe (") + nombre + QStringLiteral(") no se puede leer: ") + error,
              forms::vbCritical);
        return;
    }
    const bool conFotos = listadoConFotos(ruta);

    db::Database impresion;
    if (std::optional<db::Error> fallo; !AbrirBaseDatos(impresion, prn, false, &fallo)) {
        Aviso(QStringLiteral("Se produjo un error abriendo el fichero auxiliar para realizar la impresión del "
                             "listado.\r\n\r\n")
                  + textoError(*fallo),
              forms::vbCritical);
        return;
    }
    ListadoPreparado listado;
    listado.titulo = QStringLiteral("Listado del fichero de  ") + tabla;
    listado.definicion = *definicion;
    std::shared_ptr<FilasImpresion> filas;
    try {
        const QString falta = campoQueFalta(*definicion, impresion.tableDef(definicion->tabla));
        if (!falta.isEmpty()) {
            Aviso(QStringLiteral("El informe (%1) usa el campo %2, que no tiene la tabla %3 del fichero auxiliar.")
                      .arg(nombre, falta, definicion->tabla),
                  forms::vbCritical);
            return;
        }
        // Nothing the rows write is seen by others, and all of it is rolled back when the
        // run ends, however it ends.
        filas = std::make_shared<FilasImpresion>(std::move(impresion), letra, conFotos, programa().BaseDatos,
                                                 *filtroColeccion(letra), definicion->camposUsados());
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("Se produjo un error preparando el listado. ") + e.message(), forms::vbCritical);
        return;
    }
    // The print work database is closed however the run ends from here on; with photos it
    // is compacted, which gives back the room the photos took (a copy of the program that
    // has the file open keeps it from being compacted now, and the next listing with photos
    // tries again).
    bool llenada = false;
    const auto cerrar = qScopeGuard([&] {
        db::Database usada;
        try {
            usada = filas->terminar();
        } catch (const db::Error& e) {
            Aviso(QStringLiteral("Se produjo un error vaciando el fichero auxiliar de los listados. ") + e.message(),
                  forms::vbCritical);
        }
        filas.reset();
        CerrarBaseDatos(usada);
        if (conFotos && llenada)
            CompactarBaseDatos(prn);
    });
    if (filas->total() == 0) {
        Aviso(QStringLiteral("No existen fichas para imprimir en el listado. Realice primero una selección a través de "
                             "la ventana de filtros."),
              forms::vbExclamation);
        return;
    }
    if (conFotos
        && Aviso(preguntaFotos(filas->total()), forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2)
            != forms::vbYes)
        return;

    llenada = true;
    {
        Limpieza limpieza(this, BarraProgreso);
        BarraProgreso->setRange(0, 1000);
        BarraProgreso->setValue(0);
        try {
            // The first cards, so that a card the listing cannot show is told before anything is.
            filas->copiarHasta(kPrimerasFichas);
        } catch (const db::Error& e) {
            Aviso(QStringLiteral("Se produjo un error preparando el listado. ") + e.message(), forms::vbCritical);
            return;
        }
        listado.filas = filas;
        listado.formulas
            = leerFormulas(formulasDelListado(letra, filas->total(), Notas->text(), programa().DatosConfiguracion));
        if (!VerListado->isChecked() && !Exportar->isChecked()) {
            QString error;
            const bool impreso = imprimirListado(listado, *copias, this, &error, [this](double parte) {
                BarraProgreso->setValue(int(parte * 1000));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            if (!impreso && !error.isEmpty())
                Aviso(QStringLiteral("Se produjo un error preparando el listado. ") + error, forms::vbCritical);
            return;
        }
    }
    VistaPreviaListado vista(listado, *copias, this);
    vista.exec();
}

} // namespace colektra
