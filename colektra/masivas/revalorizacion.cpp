/*
 * Revalues the ValorMercado field of one collection's cards. revalorizarFichas wraps
 * recalcularCampo in a transaction with an enlarged page cache. The Revalorizacion dialog does the
 * rest: it reads a fixed amount or a percentage, asks for confirmation, copies the collection's
 * filter and runs the change through pasadaExclusiva, driving its progress bar from
 * recalcularCampo's callback. Tipo must hold one collection letter before Aplicar is clicked;
 * otherwise tablaColeccion finds no table and nothing runs.
 */
#include "colektra/masivas/revalorizacion.h"

#include "colektra/core/programa.h"
#include "colektra/masivas/pasada_exclusiva.h"
#include "colektra/masivas/recalculo.h"
#include "colektra/masivas/ventana_pasada.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/bulk_change_cache.h"
#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"
#include "platform/runtime/val.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace colektra {

namespace {

// Help context number passed with the help file key in Ayuda_Click.
constexpr int kContextoAyuda = 70;

// Appended to the confirmation question because the pass needs the database opened for exclusive
// use.
const QString kAvisoRed = QStringLiteral(
    "NOTA: Si usted trabaja en red, asegúrese de que es la única persona que está ejecutando el programa en este "
    "momento, ya que si no es así, se producirá un error.");

// Leading and trailing spaces are dropped before the text is converted. Aplicar_Click refuses a
// result of 0.
double cifraDe(const QLineEdit* caja) { return runtime::Val(caja->text().trimmed()); }

} // namespace

int revalorizarFichas(db::Database& base, const QString& tabla, const db::Selection* filtro, bool porcentaje,
                      double cifra, const std::function<void(int, int)>& progreso)
{
    // Declared before the transaction so it is destroyed after it, covering both the updates and
    // the commit.
    const db::BulkChangeCache cache(base, kCacheMasivaKiB);
    // If recalcularCampo throws, commit is never reached and the error passes to the caller with
    // nothing committed.
    db::Transaction transaccion(base);
    // For example, with cifra 10 a value of 200 becomes 210 as Suma and 200 + 200 * 10 / 100 = 220
    // as Porcentaje.
    const Recalculo recalculo{porcentaje ? Recalculo::Forma::Porcentaje : Recalculo::Forma::Suma, cifra};
    const int fichas = recalcularCampo(base, tabla, QStringLiteral("ValorMercado"), filtro, recalculo, progreso);
    transaccion.commit();
    return fichas;
}

// Builds the widgets inside Frame1, lays them out in a seven-row grid, sets the tab order and
// wires the signals. It ends with Form_Load, once every widget exists.
Revalorizacion::Revalorizacion(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Revalorización de piezas"));
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Label1 = new QLabel(
        QStringLiteral(
            "Con esta opción, usted podrá revalorizar su fichero y actualizar el precio de mercado de todas las piezas "
            "de la "
            "base de datos. Para ello, simplemente debe indicar el la cantidad fija o el porcentaje (%) que desea "
            "añadir al "
            "valor de mercado de las piezas. Si tiene alguna duda pulse ahora el botón de ayuda para conocer todas las "
            "posibilidades de esta opción."),
        Frame1);
    Label2 = new QLabel(QStringLiteral("NOTA IMPORTANTE:"), Frame1);
    QFont negrita = Label2->font();
    negrita.setBold(true);
    Label2->setFont(negrita);
    Label4 = new QLabel(
        QStringLiteral(
            "Esta operación se realizará unicamente sobre las fichas que usted ha filtrado, salvo que especifique lo "
            "contrario en la casilla que tiene más abajo, en cuyo caso, la revalorización se efectuará sobre todas las "
            "fichas disponibles en  la base de datos."),
        Frame1);
    // Only the two long texts wrap; the short labels keep one line.
    for (QLabel* l : {Label1, Label4})
        l->setWordWrap(true);
    CantidadFija = new QRadioButton(QStringLiteral("Añadir la cantidad &fija de"), Frame1);
    Porcentaje = new QRadioButton(QStringLiteral("Añadir el p&orcentaje (%)"), Frame1);
    ValorAplicable = {new QLineEdit(Frame1), new QLineEdit(Frame1)};
    MonedaCfg = new QLabel(QStringLiteral("MONEDA"), Frame1);
    Label3 = new QLabel(QStringLiteral("%"), Frame1);
    TodasLasFichas = new QCheckBox(
        QStringLiteral(
            "&Efectuar la revalorización sobre TODAS las fichas del fichero  y no solo sobre las seleccionadas."),
        Frame1);
    Progreso = new QProgressBar(Frame1);
    Progreso->setTextVisible(false);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Aplicar = new QPushButton(QStringLiteral("&Aplicar"), this);

    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(Label1, 0, 0, 1, 3);
    rejilla->addWidget(Label2, 1, 0, 1, 3);
    rejilla->addWidget(Label4, 2, 0, 1, 3);
    rejilla->addWidget(CantidadFija, 3, 0);
    rejilla->addWidget(ValorAplicable[0], 3, 1);
    rejilla->addWidget(MonedaCfg, 3, 2);
    rejilla->addWidget(Porcentaje, 4, 0);
    rejilla->addWidget(ValorAplicable[1], 4, 1);
    rejilla->addWidget(Label3, 4, 2);
    rejilla->addWidget(TodasLasFichas, 5, 0, 1, 3);
    rejilla->addWidget(Progreso, 6, 0, 1, 3);
    colocarVentana(this, Frame1, Ayuda, Cerrar, Aplicar);
    // Tab goes through each option followed by its box, then the checkbox, Aplicar, Cerrar and
    // Ayuda.
    setTabOrder(CantidadFija, ValorAplicable[0]);
    setTabOrder(ValorAplicable[0], Porcentaje);
    setTabOrder(Porcentaje, ValorAplicable[1]);
    setTabOrder(ValorAplicable[1], TodasLasFichas);
    setTabOrder(TodasLasFichas, Aplicar);
    setTabOrder(Aplicar, Cerrar);
    setTabOrder(Cerrar, Ayuda);

    // i is captured by value so each box reports its own index. Typing in a box selects the option
    // beside it.
    for (int i = 0; i < 2; ++i)
        connect(ValorAplicable[size_t(i)], &QLineEdit::textChanged, this, [this, i] { ValorAplicable_Change(i); });
    connect(Aplicar, &QPushButton::clicked, this, &Revalorizacion::Aplicar_Click);
    connect(Cerrar, &QPushButton::clicked, this, &Revalorizacion::Cerrar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &Revalorizacion::Ayuda_Click);
    Form_Load();
}

void Revalorizacion::Form_Load()
{
    CantidadFija->setChecked(true);
    MonedaCfg->setText(programa().DatosConfiguracion.C1MonedaMercado);
    // A 0..1 range at 0 shows an empty bar until avanzarProgreso sets the real range.
    Progreso->setRange(0, 1);
    Progreso->setValue(0);
    resize(560, sizeHint().height());
    CentrarFormulario(this);
}

// Runs Form_Activate on every show, so a Tipo set after construction still reaches the title.
void Revalorizacion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void Revalorizacion::Form_Activate()
{
    // An empty Tipo passes a null QChar. The title changes only for a one-letter Tipo whose table
    // is known; otherwise it keeps the constructor's title.
    const QString tabla = tablaColeccion(Tipo.isEmpty() ? QChar() : Tipo[0]);
    if (Tipo.size() == 1 && !tabla.isEmpty())
        setWindowTitle(QStringLiteral("Revalorización del fichero (") + tabla.toUpper() + QLatin1Char(')'));
}

// The checked option follows the box typed in; the box is then handed to comaAPuntoEnCaja.
void Revalorizacion::ValorAplicable_Change(int index)
{
    (index == 0 ? CantidadFija : Porcentaje)->setChecked(true);
    comaAPuntoEnCaja(ValorAplicable[size_t(index)]);
}

void Revalorizacion::Aplicar_Click()
{
    // The checked option, not the box last edited, decides which box is read.
    const bool porcentaje = Porcentaje->isChecked();
    const double cifra = cifraDe(ValorAplicable[porcentaje ? 1 : 0]);
    // Only exactly 0 is refused; negative amounts and percentages go through.
    if (cifra == 0) {
        Aviso(porcentaje
                  ? QStringLiteral("El % a añadir al valor de mercado de cada ficha no puede ser 0.")
                  : QStringLiteral("La cantidad fija a añadir al valor de mercado de cada ficha no puede ser 0."),
              forms::vbExclamation);
        return;
    }
    // A Tipo that is not one character gives a null QChar, and then an empty table name makes the
    // click do nothing, with no message.
    const QChar tipo = Tipo.size() == 1 ? Tipo[0] : QChar();
    const QString tabla = tablaColeccion(tipo);
    if (tabla.isEmpty())
        return;
    // vbDefaultButton2 makes No the default, and any answer but Yes stops here.
    if (Aviso(QStringLiteral("¿Está seguro de que desea aplicar la revalorización?\r\n\r\nSi no está seguro pulse NO y "
                             "consulte la ayuda, ya que esta es una operación irreversible.\r\n\r\n")
                  + kAvisoRed,
              forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2)
        != forms::vbYes)
        return;

    // The filter is copied: the pass must not depend on what the filter window does meanwhile.
    const db::Selection* filtroActual = filtroColeccion(tipo);
    // nullopt asks for every card, chosen either by the checkbox or by the lack of a filter. A
    // filter with an empty where also reaches every card inside recalcularCampo.
    const std::optional<db::Selection> filtro
        = TodasLasFichas->isChecked() || !filtroActual ? std::nullopt : std::optional<db::Selection>(*filtroActual);
    // Stays -1 unless the pass runs; it is read only after Hecha.
    int fichas = -1;
    QString fallo;
    const Pasada pasada = pasadaExclusiva(
        this,
        [&] {
            // Runs synchronously inside pasadaExclusiva, so capturing locals by reference is
            // enough. Each block done moves the bar.
            fichas = revalorizarFichas(programa().BaseDatos, tabla, filtro ? &*filtro : nullptr, porcentaje, cifra,
                                       [this](int hechas, int total) { avanzarProgreso(Progreso, hechas, total); });
        },
        &fallo);
    // pasadaExclusiva has already shown message 16, so nothing more is said.
    if (pasada == Pasada::SinExclusiva)
        return;
    if (pasada == Pasada::Fallida) {
        // The bar is cleared because the failed transaction committed nothing, as the notice
        // states.
        Progreso->setValue(0);
        Aviso(
            QStringLiteral("No se ha podido llevar a cabo la revalorización: no se ha cambiado ninguna ficha.\r\n\r\n")
                + fallo,
            forms::vbCritical);
        return;
    }
    // Zero cards gives message 15 instead of the success notice. The window closes either way.
    if (fichas == 0)
        MostrarMensaje(15);
    else
        Aviso(QStringLiteral("La revalorización se ha llevado a cabo con éxito."), forms::vbInformation);
    Cerrar_Click();
}

// Closes through reject(), even after a successful pass.
void Revalorizacion::Cerrar_Click() { reject(); }

// Opens help key "&H1" with this window's context number.
void Revalorizacion::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), kContextoAyuda); }

} // namespace colektra
