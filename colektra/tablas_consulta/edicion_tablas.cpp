/*
 * Lets the user keep the lookup tables of the coin, banknote and stamp collections, plus three
 * common ones. Each radio option carries a numeric index, and tablaDeIndice maps that index to a
 * table name. listar stores that name as the current table and fills the tree with its COD and
 * Nombre columns. Add, rename and delete each reuse a single EdicionTablasAM dialog and write
 * through the filas_consulta functions. After every write they list the table again. Every
 * database step runs inside conBaseDatos, so a db::Error becomes a critical message instead of
 * leaving the dialog.
 */
#include "colektra/tablas_consulta/edicion_tablas.h"

#include "colektra/core/programa.h"
#include "colektra/tablas_consulta/edicion_tablas_am.h"
#include "colektra/tablas_consulta/filas_consulta.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/cargar_lista.h"
#include "colektra/ventanas/listas.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

namespace colektra {

namespace {

// One option of the dialog: its button id, its caption, and the table it lists. The indices must
// be unique across all four arrays, because they key both the button group and Tabla.
struct OpcionTabla {
    int indice;
    const char* titulo;
    const char* tabla;
};

const OpcionTabla kMonedas[] = {{100, "Familias de monedas", "FamiliasM"},
                                {101, "Subfamilias de monedas", "SubFamiliasM"},
                                {102, "Materiales", "Materiales"},
                                {103, "Cantos", "Cantos"}};
const OpcionTabla kBilletes[]
    = {{200, "Familias de billetes", "FamiliasB"}, {201, "Subfamilias de billetes", "SubFamiliasB"}};
const OpcionTabla kSellos[] = {{300, "Familias de sellos", "FamiliasS"},
                               {301, "Subfamilias de sellos", "SubFamiliasS"},
                               {302, "Cancelaciones", "Cancelaciones"},
                               {303, "Colores", "Colores"},
                               {304, "Tipos de impresión", "Impresiones"},
                               {305, "Papeles", "Papeles"},
                               {306, "Perforaciones/Dentados", "PerforacionesDentados"},
                               {307, "Temas", "Temas"}};
const OpcionTabla kComunes[] = {{400, "Cecas", "Cecas"},
                                {401, "Estados de Conservación", "EstadosConservacion"},
                                {402, "Proveedores", "Proveedores"}};

// Returns the table of the option with this index, or an empty string when no option has it. For
// example, 102 gives "Materiales" and 999 gives "". All four arrays are searched and the first
// non-empty result wins; because the indices are unique, at most one can match.
QString tablaDeIndice(int indice)
{
    const auto buscar = [indice](const auto& opciones) -> QString {
        for (const OpcionTabla& o : opciones)
            if (o.indice == indice)
                return QString::fromLatin1(o.tabla);
        return QString();
    };
    for (const QString& t : {buscar(kMonedas), buscar(kBilletes), buscar(kSellos), buscar(kComunes)})
        if (!t.isEmpty())
            return t;
    return QString();
}

} // namespace

void mostrarGestionTablas(QWidget* padre)
{
    EdicionTablas ventana(padre);
    ventana.Form_Load();
    ventana.exec();
}

// Lays out the coin, banknote and stamp options down the left. The list, its buttons and the
// common options sit on the right. The tab order runs through the options in creation order, then
// the list and the buttons.
EdicionTablas::EdicionTablas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gestión de tablas"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    grupo_ = new QButtonGroup(this);

    auto* marco = new QGroupBox(QStringLiteral("Tablas"), this);
    auto* rejilla = new QGridLayout(marco);
    auto* izquierda = new QVBoxLayout;
    auto* comunes = new QVBoxLayout;
    QList<QWidget*> orden;
    // Adds a bold heading and one radio button per option. Each button goes into the group under
    // its index, so idClicked reports that index, and into Tabla. It is also appended to the tab
    // order.
    const auto seccion = [&](QVBoxLayout* donde, const char* titulo, const auto& opciones) {
        auto* cabecera = new QLabel(QString::fromUtf8(titulo));
        QFont negrita = cabecera->font();
        negrita.setBold(true);
        cabecera->setFont(negrita);
        donde->addWidget(cabecera);
        for (const OpcionTabla& o : opciones) {
            auto* opcion = new QRadioButton(QString::fromUtf8(o.titulo));
            grupo_->addButton(opcion, o.indice);
            Tabla.insert(o.indice, opcion);
            donde->addWidget(opcion);
            orden << opcion;
        }
        donde->addSpacing(6);
    };
    seccion(izquierda, "Monedas", kMonedas);
    seccion(izquierda, "Billetes", kBilletes);
    seccion(izquierda, "Sellos", kSellos);
    izquierda->addStretch(1);
    seccion(comunes, "Comunes", kComunes);

    Lista = new QTreeWidget;
    Lista->setMinimumSize(380, 300);
    EstiloLista(Lista);
    Agregar = new QPushButton(QStringLiteral("&Agregar"));
    Modificar = new QPushButton(QStringLiteral("&Modificar"));
    Eliminar = new QPushButton(QStringLiteral("&Eliminar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Agregar);
    botones->addWidget(Modificar);
    botones->addWidget(Eliminar);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Lista, 1);
    derecha->addLayout(botones);
    derecha->addLayout(comunes);
    rejilla->addLayout(izquierda, 0, 0);
    rejilla->addLayout(derecha, 0, 1);
    rejilla->setColumnStretch(1, 1);

    Ayuda = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Ay&uda"));
    Aceptar = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Aceptar"));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Ayuda);
    pie->addWidget(Aceptar);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->addWidget(marco);
    cuerpo->addLayout(pie);

    orden << Lista << Agregar << Modificar << Eliminar << Ayuda << Aceptar;
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // This single edit dialog is reused by both add and rename, so its fields and enabled state
    // carry over between uses.
    dialogo_ = new EdicionTablasAM(this);
    shell::setHelpContext(this, 220);
    shell::installHelpKey(this, ficheroAyuda());

    connect(grupo_, &QButtonGroup::idClicked, this, &EdicionTablas::Tabla_Click);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &EdicionTablas::Modificar_Click);
    // Clicking a column header sorts the list by that column.
    connect(Lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarLista(Lista, c); });
    connect(Agregar, &QPushButton::clicked, this, &EdicionTablas::Agregar_Click);
    connect(Modificar, &QPushButton::clicked, this, &EdicionTablas::Modificar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &EdicionTablas::Eliminar_Click);
    connect(Aceptar, &QPushButton::clicked, this, &EdicionTablas::Aceptar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &EdicionTablas::Ayuda_Click);
}

EdicionTablas::~EdicionTablas() = default;

// Only db::Error is caught. When a step throws, the rest of the lambda is skipped, so the list is
// not refreshed after a failed write.
void EdicionTablas::conBaseDatos(const std::function<void()>& orden)
{
    try {
        orden();
    } catch (const db::Error& e) {
        AvisoPrograma(e.message(), forms::vbCritical);
    }
}

void EdicionTablas::Form_Load()
{
    adjustSize();
    // Activating the layout now lets the list get its width before it divides that width among its
    // columns.
    layout()->activate(); // the list has its width before it shares it among its columns
    CentrarFormulario(this);
    // A checked state set from code does not emit idClicked, so the first table is listed by
    // calling Tabla_Click directly.
    Tabla.value(100)->setChecked(true);
    Tabla.value(100)->setFocus();
    Tabla_Click(100);
}

void EdicionTablas::Tabla_Click(int indice) { listar(indice); }

// With an unknown index, the stored table and the checked option stay as they were, and the
// current table is simply listed again. For example, 999 after Cecas reloads Cecas.
void EdicionTablas::listar(int indice)
{
    const QString tabla = tablaDeIndice(indice);
    if (!tabla.isEmpty()) {
        tablaActual_ = tabla;
        Tabla.value(indice)->setChecked(true);
    }
    conBaseDatos([this] {
        // The name comes from the fixed options only.
        db::Recordset registros = programa().BaseDatos.openRecordset(
            QStringLiteral("SELECT %1.COD AS Código,%1.Nombre AS Descripción FROM %1")
                .arg(tablaDeConsulta(tablaActual_)),
            db::RecordsetType::Snapshot);
        CargarLista(registros, Lista, true);
        registros.close();
        // Selecting the first row gives Modificar and Eliminar a current item without the user
        // having to click.
        if (Lista->topLevelItemCount() > 0)
            Lista->setCurrentItem(Lista->topLevelItem(0));
    });
}

int EdicionTablas::indiceSeleccionado() const { return grupo_->checkedId(); }

void EdicionTablas::Agregar_Click()
{
    // The fields are cleared only once, before the loop. A refused code therefore reappears with
    // what the user typed, ready to be corrected.
    conBaseDatos([this] {
        dialogo_->Codigo->clear();
        dialogo_->Dato->clear();
        // The index is read before the dialog opens, so the option that was checked is focused
        // again after the list reloads.
        const int indice = indiceSeleccionado();
        for (;;) {
            // The previous pass leaves the dialog's outcome in Resultado. It has to be set back to
            // the table name each time, so that the dialog checks lengths against this table.
            dialogo_->Resultado = tablaActual_;
            dialogo_->mostrarModal();
            if (dialogo_->Resultado != DialogoEntrada::kAceptado)
                return;
            // A code already in the table shows a warning and the dialog opens again. Cancelling
            // at any pass returns without writing anything.
            if (!codigoUsado(programa().BaseDatos, tablaActual_, dialogo_->Codigo->text()))
                break;
            AvisoPrograma(QStringLiteral("El código asignado ya existe en el fichero."), forms::vbExclamation);
        }
        agregarFila(programa().BaseDatos, tablaActual_, dialogo_->Codigo->text(), dialogo_->Dato->text());
        listar(indice);
        if (QRadioButton* opcion = Tabla.value(indice))
            opcion->setFocus();
    });
}

void EdicionTablas::Modificar_Click()
{
    if (Lista->topLevelItemCount() == 0 || !Lista->currentItem())
        return;
    conBaseDatos([this] {
        const QString codigo = Lista->currentItem()->text(0);
        dialogo_->Codigo->setText(codigo);
        dialogo_->Dato->setText(Lista->currentItem()->text(1));
        // Only the name can change. The code field is enabled again afterwards, because the same
        // dialog is reused for adding, which needs it.
        dialogo_->Codigo->setEnabled(false);
        const int indice = indiceSeleccionado();
        dialogo_->Resultado = tablaActual_;
        dialogo_->mostrarModal();
        dialogo_->Codigo->setEnabled(true);
        if (dialogo_->Resultado != DialogoEntrada::kAceptado)
            return;
        // The key is the code read from the list before the dialog opened. renombrarFila's result
        // is ignored; the list is reloaded either way.
        renombrarFila(programa().BaseDatos, tablaActual_, codigo, dialogo_->Dato->text());
        listar(indice);
        if (QRadioButton* opcion = Tabla.value(indice))
            opcion->setFocus();
    });
}

void EdicionTablas::Eliminar_Click()
{
    if (Lista->topLevelItemCount() == 0 || !Lista->currentItem())
        return;
    // The confirmation defaults to No, and only an explicit Yes goes on to delete.
    if (AvisoPrograma(QStringLiteral("¿Esta seguro que desea eliminar el elemento seleccionado?"),
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2)
        != forms::vbYes)
        return;
    conBaseDatos([this] {
        // The list is reloaded only when a row was actually deleted.
        if (eliminarFila(programa().BaseDatos, tablaActual_, Lista->currentItem()->text(0)))
            listar(indiceSeleccionado());
    });
}

void EdicionTablas::Aceptar_Click() { accept(); }

// Help topic 220, the same context the constructor registers for the help key.
void EdicionTablas::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 220); }

} // namespace colektra
