/*
 * Runs the filter dialog for one collection's cards: up to three field/operator/value rows with
 * joiners, a sort field and direction, and a count of matching cards. mostrarModal sets Tipo and
 * runs exec. Every showing calls Form_Activate, which refills the field lists from the table
 * definition only when Tipo differs from preparado_, the collection prepared last. Choosing a
 * field sets up its value button through Campo_Click, and the button fills the value from a yes/no
 * box, the date picker or a lookup table's code list. Aplicar_Click passes the rows to
 * construirFiltro, stores the result as the collection's filter and counts the cards it selects.
 */
#include "colektra/filtro/filtrar.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/programa.h"
#include "colektra/filtro/condicion_filtro.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/calendario.h"
#include "colektra/ventanas/consultas_parciales.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace colektra {

namespace {

// Any letter but M, B or S keeps the generic title that the constructor sets.
QString titulo(QChar tipo)
{
    switch (tipo.unicode()) {
    case 'M': return QStringLiteral("Filtro de fichas (MONEDAS)");
    case 'B': return QStringLiteral("Filtro de fichas (BILLETES)");
    case 'S': return QStringLiteral("Filtro de fichas (SELLOS)");
    default: return QStringLiteral("Consulta selectiva de fichas");
    }
}

// An empty Tipo gives a null letter instead of reading past the end.
QChar letra(const QString& tipo) { return tipo.isEmpty() ? QChar() : tipo.at(0); }

} // namespace

Filtrar::Filtrar(QWidget* parent) : QDialog(parent), elegirFecha(ElegirFecha), elegirCodigo(ElegirCodigo)
{
    setWindowTitle(QStringLiteral("Consulta selectiva de fichas"));

    auto* parametros = new QGroupBox(QStringLiteral("Parámetros de la consulta"), this);
    // Row 0 holds the headings and rows 1 to 3 hold the conditions. A joiner sits in column 0 of
    // rows 2 and 3 only, so Ademas[i - 1] joins condition i to the one above it.
    auto* rejilla = new QGridLayout(parametros);
    rejilla->addWidget(new QLabel(QStringLiteral("Campo"), parametros), 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Operador"), parametros), 0, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Valor"), parametros), 0, 3);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            Ademas[i - 1] = new QComboBox(parametros);
            Ademas[i - 1]->addItems({QString(), QStringLiteral("Y"), QStringLiteral("O")});
            rejilla->addWidget(Ademas[i - 1], i + 1, 0);
        }
        Campo[i] = new QComboBox(parametros);
        Campo[i]->setMinimumContentsLength(16);
        Operador[i] = new QComboBox(parametros);
        // The leading empty entry lets index 0 mean no operator, which leaves the row incomplete.
        Operador[i]->addItems({QString(), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                               QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")});
        Valor[i] = new QLineEdit(parametros);
        AccesoTablas[i] = new QPushButton(QStringLiteral("Tabla"), parametros);
        AccesoTablas[i]->setEnabled(false);
        rejilla->addWidget(Campo[i], i + 1, 1);
        rejilla->addWidget(Operador[i], i + 1, 2);
        rejilla->addWidget(Valor[i], i + 1, 3);
        rejilla->addWidget(AccesoTablas[i], i + 1, 4);
        // QComboBox::activated is emitted only for a user's choice, not for setCurrentIndex, so
        // code that changes a field must call Campo_Click itself.
        connect(Campo[i], &QComboBox::activated, this, [this, i] { Campo_Click(i); });
        connect(AccesoTablas[i], &QPushButton::clicked, this, [this, i] { AccesoTablas_Click(i); });
    }
    rejilla->setColumnStretch(3, 1);

    auto* orden = new QGroupBox(QStringLiteral("Orden de la consulta"), this);
    auto* filaOrden = new QHBoxLayout(orden);
    filaOrden->addWidget(new QLabel(QStringLiteral("Ordenado por"), orden));
    Indice = new QComboBox(orden);
    Indice->setMinimumContentsLength(16);
    filaOrden->addWidget(Indice);
    Ascendente = new QRadioButton(QStringLiteral("&Ascendente (A-Z)"), orden);
    Descendente = new QRadioButton(QStringLiteral("&Descendente (Z-A)"), orden);
    Ascendente->setChecked(true);
    filaOrden->addWidget(Ascendente);
    filaOrden->addWidget(Descendente);
    MostrarSentencia = new QCheckBox(QStringLiteral("Mostrar la sentencia S&QL"), orden);
    filaOrden->addWidget(MostrarSentencia);
    filaOrden->addStretch();

    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(new QLabel(QStringLiteral("Fichas seleccionadas"), this));
    FichasSeleccionadas = new QLineEdit(this);
    FichasSeleccionadas->setReadOnly(true);
    FichasSeleccionadas->setMaximumWidth(120);
    cuenta->addWidget(FichasSeleccionadas);
    cuenta->addStretch();

    SeleccionarTodo = new QPushButton(QStringLiteral("&Seleccionar todas las fichas"), this);
    Aplicar = new QPushButton(QStringLiteral("A&plicar filtro"), this);
    Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    for (QPushButton* b : {SeleccionarTodo, Aplicar, Cerrar, Ayuda}) {
        // No button becomes the default, so Enter in a value box presses none of them.
        b->setAutoDefault(false);
        cuenta->addWidget(b);
    }

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(parametros);
    capa->addWidget(orden);
    capa->addLayout(cuenta);

    connect(SeleccionarTodo, &QPushButton::clicked, this, &Filtrar::SeleccionarTodo_Click);
    connect(Aplicar, &QPushButton::clicked, this, &Filtrar::Aplicar_Click);
    connect(Cerrar, &QPushButton::clicked, this, &Filtrar::Cerrar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &Filtrar::Ayuda_Click);
    CentrarFormulario(this);
}

// Tipo is set before exec so that the showEvent it causes prepares the window for this collection.
void Filtrar::mostrarModal(const QString& tipo)
{
    Tipo = tipo;
    exec();
}

void Filtrar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void Filtrar::Form_Activate()
{
    // For the same collection as last time, the rows, order and count stay as they were left.
    if (Tipo == preparado_)
        return;
    const QString tabla = tablaColeccion(letra(Tipo));
    if (tabla.isEmpty())
        return;
    QStringList campos;
    // The fields are read before anything is cleared. A failure leaves the window as it was and
    // preparado_ unset, so the next showing tries again.
    try {
        for (const db::FieldDef& f : programa().BaseDatos.tableDef(tabla).fields)
            if (campoFiltrable(f.name))
                campos << f.name;
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("No se pueden leer los campos de la tabla %1: %2").arg(tabla, e.description()),
              forms::vbExclamation);
        return;
    }
    preparado_ = Tipo;
    setWindowTitle(titulo(letra(Tipo)));
    Indice->clear();
    Indice->addItems(campos);
    for (int i = 0; i < 3; ++i) {
        Campo[i]->clear();
        // An empty first entry, then no current entry: no field shows, and Campo_Click disables
        // the value button.
        Campo[i]->addItem(QString());
        Campo[i]->addItems(campos);
        Campo[i]->setCurrentIndex(-1);
        Operador[i]->setCurrentIndex(0);
        Valor[i]->clear();
        Campo_Click(i);
    }
    for (QComboBox* a : Ademas)
        a->setCurrentIndex(0);
    Ascendente->setChecked(true);
    if (Indice->count() > 0)
        Indice->setCurrentIndex(0);
    FichasSeleccionadas->clear();
}

void Filtrar::Campo_Click(int index)
{
    // Resets the button to a disabled "Tabla" and the value box to editable before applying the
    // field's selector. Changing from a date field to a plain one therefore undoes the read-only
    // box. The typed value is kept.
    QPushButton* boton = AccesoTablas[size_t(index)];
    QLineEdit* valor = Valor[size_t(index)];
    boton->setEnabled(false);
    boton->setText(QStringLiteral("Tabla"));
    valor->setReadOnly(false);
    // For example, FechaAdquisicion gives "Calend." with a read-only box that only the calendar
    // fills. Emision gives a calendar with the box still editable, and COD_Pais gives the code
    // list.
    switch (selectorCampo(Campo[size_t(index)]->currentText())) {
    case Selector::Tabla: boton->setEnabled(true); break;
    case Selector::Calendario:
        boton->setText(QStringLiteral("Calend."));
        boton->setEnabled(true);
        valor->setReadOnly(true);
        break;
    case Selector::CalendarioEditable:
        boton->setText(QStringLiteral("Calend."));
        boton->setEnabled(true);
        break;
    case Selector::Opcion:
        boton->setText(QStringLiteral("Opción"));
        boton->setEnabled(true);
        valor->setReadOnly(true);
        break;
    case Selector::Ninguno: break;
    }
}

void Filtrar::AccesoTablas_Click(int index)
{
    const QString campo = Campo[size_t(index)]->currentText().trimmed();
    QLineEdit* valor = Valor[size_t(index)];
    // Decides by its own exact, case-sensitive name tests rather than by selectorCampo. Yes writes
    // "-1" and No writes "0", the only values convertir takes for a yes/no field.
    if (campo == QLatin1String("Repetido") || campo == QLatin1String("Repetida") || campo == QLatin1String("Emitido")) {
        const int si = forms::MsgBox(QStringLiteral("¿") + campo + QStringLiteral("?"),
                                     forms::vbYesNo | forms::vbQuestion, QStringLiteral("Seleccione un valor"), this);
        valor->setText(si == forms::vbYes ? QStringLiteral("-1") : QStringLiteral("0"));
        return;
    }
    if (campo.startsWith(QLatin1String("Fecha")) || campo.startsWith(QLatin1String("Emis"))) {
        // The date is written day first, the way leerFecha reads it back. A cancelled picker
        // leaves the value unchanged.
        if (const std::optional<QDate> fecha = elegirFecha(this))
            valor->setText(fecha->toString(QStringLiteral("dd-MM-yyyy")));
        return;
    }
    const QString tabla = tablaDeCodigos(campo, letra(Tipo));
    // A field with no lookup table, such as COD_Familia when Tipo is not a collection letter, does
    // nothing.
    if (tabla.isEmpty())
        return;
    try {
        db::Recordset filas;
        // Lists the code and name of each row of the lookup table, and the picker answers the
        // code.
        AbrirConsulta(programa().BaseDatos,
                      QStringLiteral("SELECT ") + tabla + QStringLiteral(".COD AS Código,") + tabla
                          + QStringLiteral(".Nombre AS Descripción FROM ") + tabla,
                      filas);
        // An empty table gives a notice instead of an empty list.
        if (NumeroFichas(filas) < 1)
            Aviso(QStringLiteral("No existen datos para mostrar."), forms::vbInformation);
        else if (const std::optional<QString> codigo = elegirCodigo(this, filas))
            valor->setText(*codigo);
        filas.close();
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("No se puede leer la tabla %1: %2").arg(tabla, e.description()), forms::vbExclamation);
    }
}

void Filtrar::Aplicar_Click()
{
    const QChar tipo = letra(Tipo);
    const QString tabla = tablaColeccion(tipo);
    db::Selection* destino = filtroColeccion(tipo);
    // A letter with no filter slot leaves everything untouched.
    if (!destino)
        return;
    Programa& p = programa();
    QList<FilaFiltro> filas;
    // All three rows are always passed, and construirFiltro stops at the first incomplete one.
    for (int i = 0; i < 3; ++i)
        filas << FilaFiltro{Campo[size_t(i)]->currentText(), Operador[size_t(i)]->currentText(),
                            Valor[size_t(i)]->text(), i > 0 ? Ademas[size_t(i - 1)]->currentText() : QString()};

    std::optional<db::Selection> filtro;
    ValorRechazado rechazo;
    try {
        filtro = construirFiltro(tabla, p.BaseDatos.tableDef(tabla).fields, filas, Indice->currentText(),
                                 Descendente->isChecked(), &rechazo);
    } catch (const db::Error& e) {
        MostrarMensaje(24, e);
        return;
    }
    if (!filtro) {
        // The filter in force stays as it was.
        Aviso(QStringLiteral("No se puede aplicar el filtro: ") + rechazo.motivo + QLatin1Char('.'),
              forms::vbExclamation);
        // A failure on the order field has row -1 and no value box to focus.
        if (rechazo.fila >= 0)
            Valor[size_t(rechazo.fila)]->setFocus();
        return;
    }
    *destino = *filtro;

    // The new filter is already in force at this point, so Cancel in the SQL box only skips the
    // count.
    const QString consulta = QStringLiteral("SELECT * FROM ") + tabla + QLatin1Char(' ') + filtro->toText();
    if (MostrarSentencia->isChecked()
        && forms::MsgBox(consulta, forms::vbOKCancel | forms::vbInformation, QStringLiteral("Consulta SQL"), this)
            == forms::vbCancel)
        return;

    // Cleared first so that neither a failing query nor an empty result leaves the previous count
    // showing.
    FichasSeleccionadas->clear();
    try {
        db::Recordset prueba;
        // Counts by running the stored selection against the table. The count is shown only when
        // at least one card matches.
        AbrirConsulta(p.BaseDatos, QStringLiteral("SELECT * FROM ") + tabla, *filtro, prueba);
        const int fichas = NumeroFichas(prueba);
        prueba.close();
        if (fichas < 1)
            Aviso(QStringLiteral("No hay ninguna ficha que cumpla las condiciones establecidas."),
                  forms::vbExclamation);
        else
            FichasSeleccionadas->setText(QString::number(fichas));
    } catch (const db::Error& e) {
        MostrarMensaje(24, e);
    }
}

// Index 0 of each field list is the empty entry, so every row becomes incomplete. Aplicar_Click
// then stores a filter with no conditions, only the current order, and counts all the cards.
void Filtrar::SeleccionarTodo_Click()
{
    for (int i = 0; i < 3; ++i) {
        Campo[size_t(i)]->setCurrentIndex(Campo[size_t(i)]->count() > 0 ? 0 : -1);
        Campo_Click(i);
        Operador[size_t(i)]->setCurrentIndex(0);
        Valor[size_t(i)]->clear();
    }
    for (QComboBox* a : Ademas)
        a->setCurrentIndex(0);
    Aplicar_Click();
}

// Hiding a dialog ends its exec loop, so mostrarModal returns while the window and preparado_ stay
// for the next showing.
void Filtrar::Cerrar_Click() { hide(); }

void Filtrar::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 80); }

} // namespace colektra
