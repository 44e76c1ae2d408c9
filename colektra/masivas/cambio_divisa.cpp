/*
 * Converts the stored purchase or market values of every coin, banknote and stamp card to a new
 * currency, and provides the dialog that asks for it. cambiarDivisa works inside one transaction
 * with a bulk-change cache: it multiplies the chosen field table by table through recalcularCampo,
 * reports progress, records the new currency name with anotarMonedaNueva and commits only at the
 * end. The dialog checks the factor and name, asks for confirmation and runs the change under
 * pasadaExclusiva. Only after the values are committed does it copy the name into the
 * configuration with completarCambioDivisa.
 */
#include "colektra/masivas/cambio_divisa.h"

#include "colektra/core/configuracion.h"
#include "colektra/core/divisa_pendiente.h"
#include "colektra/core/programa.h"
#include "colektra/masivas/pasada_exclusiva.h"
#include "colektra/masivas/recalculo.h"
#include "colektra/masivas/ventana_pasada.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/bulk_change_cache.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"
#include "platform/runtime/val.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace colektra {

namespace {

constexpr int kContextoAyuda = 240;
// Longest currency name the NuevaMoneda field accepts.
constexpr int kLargoMoneda = 5;

} // namespace

int cambiarDivisa(db::Database& base, bool mercado, double factor, const QString& anterior, const QString& nombre,
                  const std::function<void(const QString&, int, int)>& progreso)
{
    const QString campo = mercado ? QStringLiteral("ValorMercado") : QStringLiteral("ValorCompra");
    // The cache is declared before the transaction, so it outlives both the commit and any
    // rollback.
    const db::BulkChangeCache cache(base, kCacheMasivaKiB);
    db::Transaction transaccion(base);
    int fichas = 0;
    for (const char* tabla : {"Monedas", "Billetes", "Sellos"}) {
        const QString nombreTabla = QString::fromLatin1(tabla);
        // A call with zero counts announces each table before its first card is done.
        if (progreso)
            progreso(nombreTabla, 0, 0);
        // Producto multiplies each card's value by factor, so with a factor of 0.5 a value of 30
        // becomes 15; the cards counted in each table are added to fichas.
        fichas += recalcularCampo(base, nombreTabla, campo, nullptr, {Recalculo::Forma::Producto, factor},
                                  [&](int hechas, int total) {
                                      if (progreso)
                                          progreso(nombreTabla, hechas, total);
                                  });
    }
    // The new name is noted in the same transaction, so values and name are committed together or
    // not at all.
    anotarMonedaNueva(base, mercado, anterior, nombre);
    // Reached only after all three tables; an exception from any earlier step skips the commit.
    transaccion.commit();
    return fichas;
}

CambioDivisa::CambioDivisa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cambio de la divisa de tasación de las piezas"));
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::Box);
    Label2 = new QLabel(
        QStringLiteral(
            "A través de esta ventana usted puede cambiar la divisa con la que tasa sus piezas (tanto el valor de "
            "compra, "
            "como el valor de mercado). Para ello, sólo debe introducir el texto que identifica a la nueva moneda y el "
            "factor de conversión con respecto a la moneda actual. Si tiene alguna duda, por favor pulse la tecla de "
            "ayuda "
            "para conocer todas las posibilidades."),
        Frame2);
    Label2->setWordWrap(true);
    DivisaCompra = new QRadioButton(QStringLiteral("Divisa del valor de &compra"), Frame2);
    Label4 = new QLabel(QStringLiteral("Texto identificativo de la nueva moneda"), Frame2);
    NuevaMoneda = new QLineEdit(Frame2);
    DivisaMercado = new QRadioButton(QStringLiteral("Divisa del valor de &mercado"), Frame2);
    Label5 = new QLabel(QStringLiteral("Factor de conversión con la moneda actual"), Frame2);
    FactorConversion = new QLineEdit(Frame2);
    Info = new QLabel(QStringLiteral("Información del fichero con el que se está trabajando..."), Frame2);
    Progreso = new QProgressBar(Frame2);
    Progreso->setTextVisible(false);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Aplicar = new QPushButton(QStringLiteral("&Aplicar"), this);

    auto* rejilla = new QGridLayout(Frame2);
    rejilla->addWidget(Label2, 0, 0, 1, 3);
    rejilla->addWidget(DivisaCompra, 1, 0);
    rejilla->addWidget(Label4, 1, 1);
    rejilla->addWidget(NuevaMoneda, 1, 2);
    rejilla->addWidget(DivisaMercado, 2, 0);
    rejilla->addWidget(Label5, 2, 1);
    rejilla->addWidget(FactorConversion, 2, 2);
    rejilla->addWidget(Info, 3, 0, 1, 3);
    rejilla->addWidget(Progreso, 4, 0, 1, 3);
    colocarVentana(this, Frame2, Ayuda, Cerrar, Aplicar);
    setTabOrder(DivisaCompra, NuevaMoneda);
    setTabOrder(NuevaMoneda, DivisaMercado);
    setTabOrder(DivisaMercado, FactorConversion);
    setTabOrder(FactorConversion, Aplicar);
    setTabOrder(Aplicar, Cerrar);
    setTabOrder(Cerrar, Ayuda);

    connect(DivisaCompra, &QRadioButton::clicked, this, &CambioDivisa::DivisaCompra_Click);
    connect(DivisaMercado, &QRadioButton::clicked, this, &CambioDivisa::DivisaMercado_Click);
    connect(FactorConversion, &QLineEdit::textChanged, this, &CambioDivisa::FactorConversion_Change);
    connect(Aplicar, &QPushButton::clicked, this, &CambioDivisa::Aplicar_Click);
    connect(Cerrar, &QPushButton::clicked, this, &CambioDivisa::Cerrar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &CambioDivisa::Ayuda_Click);
    Form_Load();
}

void CambioDivisa::Form_Load()
{
    DivisaCompra->setChecked(true);
    // Purchase is the default choice, so the field starts with the configured purchase currency
    // name, trimmed.
    NuevaMoneda->setText(QString(programa().DatosConfiguracion.C1MonedaCompra).trimmed());
    // A range of 0–1 at value 0 shows an empty bar until the first progress arrives.
    Progreso->setRange(0, 1);
    Progreso->setValue(0);
    // Set after the text, so a preloaded name longer than five characters is cut to five.
    NuevaMoneda->setMaxLength(kLargoMoneda);
    Info->clear();
    // 600 pixels wide, with the height the layout asks for.
    resize(600, sizeHint().height());
    CentrarFormulario(this);
}

void CambioDivisa::DivisaCompra_Click()
{
    // Choosing a field replaces whatever name was typed with that field's current name.
    NuevaMoneda->setText(QString(programa().DatosConfiguracion.C1MonedaCompra).trimmed());
}

void CambioDivisa::DivisaMercado_Click()
{
    NuevaMoneda->setText(QString(programa().DatosConfiguracion.C1MonedaMercado).trimmed());
}

void CambioDivisa::FactorConversion_Change() { comaAPuntoEnCaja(FactorConversion); }

void CambioDivisa::Aplicar_Click()
{
    // The factor is parsed from the trimmed text after comaAPuntoEnCaja has edited it on each
    // change.
    const double factor = runtime::Val(FactorConversion->text().trimmed());
    // Written as !(factor > 0) so that zero, negatives and NaN are all rejected; any comparison
    // with NaN is false.
    if (!(factor > 0)) {
        Aviso(QStringLiteral("El factor de conversión a la nueva divisa debe ser mayor que 0."), forms::vbExclamation);
        return;
    }
    if (NuevaMoneda->text().isEmpty()) {
        Aviso(QStringLiteral("Debe especificar el nombre de la nueva moneda."), forms::vbExclamation);
        return;
    }
    // The second button, No, is the default; any answer but Yes leaves everything as it was.
    if (Aviso(QStringLiteral(
                  "¿Está seguro de que desea aplicar el cambio de divisa (El cambio afectará a todas las fichas "
                  "de Monedas, Billetes y Sellos)?\r\n\r\nSi no está seguro pulse NO y consulte la ayuda, ya que "
                  "esta es una operación irreversible.\r\n\r\nNOTA: Si usted trabaja en red, asegúrese de que es "
                  "la única persona que está ejecutando el programa en este momento, ya que si no es así, se "
                  "producirá un error."),
              forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2)
        != forms::vbYes)
        return;

    // The field converted comes from the radio at this moment, not from the name typed.
    const bool mercado = DivisaMercado->isChecked();
    Programa& p = programa();
    // The current name of that field, passed so the note records which currency is being replaced.
    const QString anterior = mercado ? p.DatosConfiguracion.C1MonedaMercado : p.DatosConfiguracion.C1MonedaCompra;
    QString fallo;
    const Pasada pasada = pasadaExclusiva(
        this,
        [&] {
            // The progress callback shows the table being converted and advances the bar for it.
            cambiarDivisa(p.BaseDatos, mercado, factor, anterior, NuevaMoneda->text(),
                          [this](const QString& tabla, int hechas, int total) {
                              Info->setText(tabla + QStringLiteral("..."));
                              avanzarProgreso(Progreso, hechas, total);
                          });
        },
        &fallo);
    // No exclusive access: the dialog returns with nothing shown and nothing changed.
    if (pasada == Pasada::SinExclusiva)
        return;
    if (pasada == Pasada::Fallida) {
        // The bar and text are cleared because the transaction was never committed.
        Progreso->setValue(0);
        Info->clear();
        Aviso(QStringLiteral("No se ha podido cambiar la divisa: no se ha cambiado ninguna ficha ni el nombre de la "
                             "moneda.\r\n\r\n")
                  + fallo,
              forms::vbCritical);
        return;
    }
    // Without its database the program is ending; its next start names the currency.
    if (p.terminado())
        return;
    // The name follows the values: from the note of the pass to colektra.cfg.
    if (QString motivo; !completarCambioDivisa(p.BaseDatos, ficheroConfiguracion(), p.DatosConfiguracion, &motivo)) {
        // The values are already converted, so the window closes rather than offer another Aplicar
        // that would multiply them a second time.
        Aviso(QStringLiteral("Las fichas ya están en la nueva divisa, pero su nombre no se ha podido guardar en el "
                             "fichero COLEKTRA.CFG (%1). Se guardará la próxima vez que se inicie el programa.")
                  .arg(motivo),
              forms::vbExclamation);
        Cerrar_Click();
        return;
    }
    Aviso(QStringLiteral("Operación realizada con éxito."), forms::vbInformation);
    Cerrar_Click();
}

// Closing always rejects, after a successful change too.
void CambioDivisa::Cerrar_Click() { reject(); }

void CambioDivisa::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), kContextoAyuda); }

} // namespace colektra
