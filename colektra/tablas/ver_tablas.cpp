/*
 * Shows one collection's cards as rows in a tree view backed by ModeloVista, with buttons to add,
 * view, delete, filter, print, close and get help. The first letter of Tipo picks the collection,
 * which sets the window title, the filter from filtroColeccion and the table the card windows work
 * on. A card visit runs in three steps: abrirFichas opens fichas_ under the same filter as the
 * list, a modal card window works on it, and despuesDeFicha refills the list, reselects the card
 * last shown and closes fichas_. Database errors are caught here and shown to the user, and are
 * not passed on.
 */
#include "colektra/tablas/ver_tablas.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/tablas/borrado_fichas.h"
#include "colektra/tablas/modelo_vista.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/listas.h"
#include "colektra/ventanas/ventana_ficha.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace colektra {

namespace {

// Gives the first character of a collection type, or a null QChar for an empty string, which then
// falls to the default branch of each switch on the type.
QChar letra(const QString& tipo) { return tipo.isEmpty() ? QChar() : tipo.at(0); }

// Keeps a window disabled for as long as it lives, whatever happens meanwhile.
class Deshabilitada {
public:
    explicit Deshabilitada(QWidget* ventana) : ventana_(ventana) { ventana_->setEnabled(false); }
    ~Deshabilitada() { ventana_->setEnabled(true); }
    // Copying is deleted so the window is enabled again exactly once, by the one object that
    // disabled it.
    Deshabilitada(const Deshabilitada&) = delete;
    Deshabilitada& operator=(const Deshabilitada&) = delete;

private:
    QWidget* ventana_;
};

// Shows the context sentence, a blank line, then the database error text from textoError, all as
// one exclamation notice.
void avisoBaseDatos(const QString& que, int numero, const QString& descripcion)
{
    Aviso(que + QStringLiteral("\r\n\r\n") + textoError(numero, descripcion), forms::vbExclamation);
}

void avisoBaseDatos(const QString& que, const db::Error& e) { avisoBaseDatos(que, e.number(), e.description()); }

// The card window of the collection; null, after telling the user, when there is none.
VentanaFicha* ventanaDe(QChar tipo)
{
    VentanaFicha* ficha = ventanaFicha(tipo);
    if (!ficha)
        Aviso(QStringLiteral("La ventana de fichas de esta colección no está disponible."), forms::vbExclamation);
    return ficha;
}

} // namespace

VerTablas::VerTablas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ver datos en forma de tabla"));
    // The model and the widgets are children of the dialog, so Qt deletes them with the window.
    modelo_ = new ModeloVista(this);
    TablaDatos = new QTreeView(this);
    TablaDatos->setModel(modelo_);
    // ExtendedSelection lets Eliminar remove several rows at once, while Detalles opens only one
    // of them.
    TablaDatos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EstiloLista(TablaDatos);
    // Headers are clickable only so that TablaDatos_ColumnClick can explain how to order the
    // cards; no sorting is connected.
    TablaDatos->header()->setSectionsClickable(true);
    TablaDatos->header()->setDefaultSectionSize(forms::twipsToPixels(1440));

    Altas = new QPushButton(QStringLiteral("Alta&s"), this);
    Detalles = new QPushButton(QStringLiteral("&Ver detalles"), this);
    Eliminar = new QPushButton(QStringLiteral("&Eliminar"), this);
    Filtro = new QPushButton(QStringLiteral("&Filtrar"), this);
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    const struct {
        QPushButton* boton;
        QStyle::StandardPixmap dibujo;
    } dibujos[] = {{Altas, QStyle::SP_FileIcon},
                   {Detalles, QStyle::SP_FileDialogContentsView},
                   {Eliminar, QStyle::SP_TrashIcon},
                   {Filtro, QStyle::SP_FileDialogListView},
                   {Imprimir, QStyle::SP_DialogSaveButton},
                   {Aceptar, QStyle::SP_DialogOkButton},
                   {Ayuda, QStyle::SP_DialogHelpButton}};
    auto* botones = new QHBoxLayout;
    for (const auto& d : dibujos) {
        d.boton->setIcon(style()->standardIcon(d.dibujo));
        // Without auto-default, a focused button is not pressed by Enter as the dialog's default.
        d.boton->setAutoDefault(false);
        botones->addWidget(d.boton);
    }
    // Index 5 puts the stretch before the sixth button, Aceptar, so Aceptar and Ayuda sit at the
    // right edge and the other five at the left.
    botones->insertStretch(5);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 6);
    capa->addWidget(TablaDatos);
    capa->addLayout(botones);
    resize(forms::twipsToPixels(11000, 6500));

    connect(Altas, &QPushButton::clicked, this, &VerTablas::Altas_Click);
    connect(Detalles, &QPushButton::clicked, this, &VerTablas::Detalles_Click);
    connect(Eliminar, &QPushButton::clicked, this, &VerTablas::Eliminar_Click);
    connect(Filtro, &QPushButton::clicked, this, &VerTablas::Filtro_Click);
    connect(Imprimir, &QPushButton::clicked, this, &VerTablas::Imprimir_Click);
    connect(Aceptar, &QPushButton::clicked, this, &VerTablas::Aceptar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &VerTablas::Ayuda_Click);
    // A double click runs Detalles_Click, which reads the current and selected rows itself rather
    // than the clicked index.
    connect(TablaDatos, &QTreeView::doubleClicked, this, &VerTablas::Detalles_Click);
    connect(TablaDatos->header(), &QHeaderView::sectionClicked, this, &VerTablas::TablaDatos_ColumnClick);
    connect(modelo_, &ModeloVista::lecturaFallida, this, [](int numero, const QString& descripcion) {
        avisoBaseDatos(QStringLiteral("No se han podido leer más fichas."), numero, descripcion);
    });
}

VerTablas::~VerTablas() = default;

void VerTablas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every showing, so a Tipo changed between showings also changes the
    // title.
    Form_Activate();
}

void VerTablas::Form_Activate()
{
    QString coleccion;
    // For a letter other than M, B or S the title ends in "de " with nothing after it.
    switch (letra(Tipo).unicode()) {
    case 'M': coleccion = QStringLiteral(" MONEDAS"); break;
    case 'B': coleccion = QStringLiteral(" BILLETES"); break;
    case 'S': coleccion = QStringLiteral(" SELLOS"); break;
    default: break;
    }
    setWindowTitle(QStringLiteral("Acceso al fichero de ") + coleccion);
}

bool VerTablas::rellenar()
{
    const QChar tipo = letra(Tipo);
    const db::Selection* filtro = filtroColeccion(tipo);
    // An unknown Tipo has no filter: the list is emptied and false is returned without a notice.
    if (!filtro) {
        modelo_->vaciar();
        return false;
    }
    try {
        modelo_->cargar(programa().BaseDatos, tipo, *filtro);
        return true;
    } catch (const db::Error& e) {
        // The list is emptied before the notice, so rows from an earlier load do not stay on
        // screen.
        modelo_->vaciar();
        avisoBaseDatos(QStringLiteral("No se han podido leer las fichas."), e);
        return false;
    }
}

bool VerTablas::rellenarConEspera()
{
    // rellenar catches database errors itself, so the wait cursor is always reset after it
    // returns.
    PunteroEspera(1, this);
    const bool hecho = rellenar();
    PunteroEspera(0, this);
    return hecho;
}

bool VerTablas::abrirFichas()
{
    const QChar tipo = letra(Tipo);
    const db::Selection* filtro = filtroColeccion(tipo);
    if (!filtro)
        return false;
    try {
        // The whole collection table under the list's own filter, so the card window moves through
        // the same cards that the list shows.
        AbrirConsulta(programa().BaseDatos, consultaFichas(tipo), *filtro, fichas_);
        return true;
    } catch (const db::Error& e) {
        avisoBaseDatos(QStringLiteral("No se han podido leer las fichas."), e);
        return false;
    }
}

void VerTablas::seleccionarFila(int fila)
{
    TablaDatos->clearSelection();
    // A negative row means the card is not in the list: the selection is only cleared.
    if (fila < 0)
        return;
    const QModelIndex indice = modelo_->index(fila, 0);
    TablaDatos->setCurrentIndex(indice);
    TablaDatos->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TablaDatos->scrollTo(indice);
    TablaDatos->setFocus();
}

void VerTablas::despuesDeFicha(bool mostrada)
{
    // The list is reloaded first so that the row found for the bookmark matches the current data.
    rellenarConEspera();
    try {
        // The row comes from the bookmark of the card fichas_ is on when the card window closes;
        // an empty recordset has none, so nothing is selected.
        if (mostrada && fichas_.recordCount() >= 1)
            seleccionarFila(modelo_->fila(fichas_.bookmark()));
    } catch (const db::Error&) {
        // The card last shown is gone (deleted in the card window): nothing to select.
        TablaDatos->clearSelection();
    }
    // Reached after a selection failure as well, so fichas_ stays open only while a card window is
    // shown.
    fichas_.close();
}

void VerTablas::Altas_Click()
{
    const QChar tipo = letra(Tipo);
    VentanaFicha* ficha = ventanaDe(tipo);
    // The card window is checked before fichas_ is opened, so a missing window leaves nothing
    // open.
    if (!ficha || !abrirFichas())
        return;
    const QString l(tipo);
    ficha->LimpiarFicha();
    ficha->ponerModo(ModoFicha::Alta);
    ficha->HabilitarFicha(l + QStringLiteral("AM"));
    ficha->ColocarBotones(l + QStringLiteral("AM"));
    ficha->ColocarBotones(QStringLiteral("0"));
    ficha->habilitarProxRef(true);
    // Modal: control comes back here only after the card window closes, and then the list is
    // refreshed.
    ficha->mostrarModal(fichas_);
    despuesDeFicha(true);
}

void VerTablas::Detalles_Click()
{
    const QChar tipo = letra(Tipo);
    VentanaFicha* ficha = ventanaDe(tipo);
    if (!ficha)
        return;
    const QModelIndexList elegidas = TablaDatos->selectionModel()->selectedRows();
    const QModelIndex actual = TablaDatos->currentIndex();
    // The current row counts only while it is selected; otherwise the first of selectedRows is
    // used. Example: rows 3 and 7 selected with the current index on 7 gives 7; current on an
    // unselected row 2 gives the first row that selectedRows reports.
    const int fila = actual.isValid() && TablaDatos->selectionModel()->isRowSelected(actual.row())
        ? actual.row()
        : (elegidas.isEmpty() ? -1 : elegidas.first().row());
    // The row is read before fichas_ is opened, because opening and the notices that may follow
    // must not change the selection used.
    if (!abrirFichas())
        return;
    // An empty collection under the filter is reported by message 5 before the selection is looked
    // at.
    if (fichas_.recordCount() == 0) {
        MostrarMensaje(5);
        fichas_.close();
        return;
    }
    if (fila < 0) {
        Aviso(QStringLiteral("Seleccione en la lista la ficha que desea ver."), forms::vbInformation);
        fichas_.close();
        return;
    }
    // Column 0 is Referencia in every view, and it identifies the card in fichas_.
    const QString referencia = modelo_->texto(fila, 0);
    try {
        fichas_.findFirst(db::eq(QStringLiteral("Referencia"), referencia));
    } catch (const db::Error& e) {
        avisoBaseDatos(QStringLiteral("No se ha podido buscar la ficha ") + referencia + QLatin1Char('.'), e);
        fichas_.close();
        return;
    }
    // No match means the card was deleted or no longer passes the filter since the list was
    // filled, so the list is reloaded.
    if (fichas_.noMatch()) {
        Aviso(QStringLiteral("La ficha ") + referencia
                  + QStringLiteral(" ya no existe o no cumple el filtro establecido. La lista se actualiza ahora."),
              forms::vbInformation);
        fichas_.close();
        rellenarConEspera();
        return;
    }
    const QString l(tipo);
    ficha->HabilitarFicha(l + QLatin1Char('N'));
    ficha->ColocarBotones(l + QLatin1Char('N'));
    // The card is loaded into the window before the mode is set to Consulta.
    ficha->MostrarFicha(fichas_);
    ficha->ponerModo(ModoFicha::Consulta);
    ficha->mostrarModal(fichas_);
    despuesDeFicha(true);
}

void VerTablas::Eliminar_Click()
{
    if (modelo_->rowCount() == 0) {
        MostrarMensaje(15);
        return;
    }
    QList<int> filas;
    for (const QModelIndex& i : TablaDatos->selectionModel()->selectedRows())
        filas << i.row();
    // Sorted so that the bookmarks are passed in list order, whatever order the rows were selected
    // in.
    std::sort(filas.begin(), filas.end());
    if (filas.isEmpty()) {
        Aviso(
            QStringLiteral("No hay ninguna ficha seleccionada. Seleccione en la lista las fichas que desea eliminar."),
            forms::vbInformation);
        return;
    }
    // vbDefaultButton2 makes No the default answer to both questions, so pressing Enter deletes
    // nothing.
    const int estilo = forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2;
    if (Aviso(QStringLiteral("¿Esta seguro de que desea eliminar el/los registro(s) selecionado(s)?"), estilo)
        != forms::vbYes)
        return;
    // The question about photos is asked only once the deletion has been confirmed.
    const bool conFotos
        = Aviso(QStringLiteral("¿Desea eliminar las fotos asociadas a esta pieza?"), estilo) == forms::vbYes;

    ResultadoBorrado resultado;
    {
        // The window stays disabled during the deletion and the reload; the block ends before the
        // photo notice, and the early return also ends it, so the window is enabled again in both
        // cases.
        const Deshabilitada deshabilitada(this);
        try {
            QList<db::Bookmark> marcas;
            // All bookmarks are taken before any deletion, while the rows still match the model.
            for (const int fila : std::as_const(filas))
                marcas << modelo_->marca(fila);
            resultado = EliminarFichas(programa().BaseDatos, letra(Tipo), marcas, conFotos,
                                       programa().DatosConfiguracion.CarpetaFotos);
        } catch (const db::Error& e) {
            avisoBaseDatos(QStringLiteral("No se ha eliminado ninguna ficha."), e);
            // The list is reloaded after a failure too, so it shows what is really left in the
            // database.
            rellenar();
            return;
        }
        rellenar();
    }
    // A photo that could not be removed is only reported: the cards are already gone.
    if (!resultado.fotosNoBorradas.isEmpty())
        Aviso(QStringLiteral("Las fichas se han eliminado, pero no se han podido borrar estas fotos:\r\n")
                  + resultado.fotosNoBorradas.join(QStringLiteral("\r\n")),
              forms::vbExclamation);
}

void VerTablas::Filtro_Click()
{
    // abrirFiltro may be unset; the list is reloaded either way, so it follows the current filter.
    if (abrirFiltro)
        abrirFiltro(this, letra(Tipo));
    rellenar();
}

void VerTablas::Imprimir_Click()
{
    // An empty list is answered with message 15 and no listings window.
    if (modelo_->rowCount() < 1) {
        MostrarMensaje(15);
        return;
    }
    if (abrirListados)
        abrirListados(this, letra(Tipo));
}

// Hidden rather than closed, so the dialog and its settings remain for the next showing.
void VerTablas::Aceptar_Click() { hide(); }

void VerTablas::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 60); }

void VerTablas::TablaDatos_ColumnClick()
{
    Aviso(QStringLiteral("Si desea ordenar las fichas con algún criterio, utilice la ventana de establecimiento de "
                         "filtros en los datos."),
          forms::vbInformation);
}

} // namespace colektra
