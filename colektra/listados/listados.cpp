/*
 * Holds the listings dialog. It builds its widgets in code and, each time it is shown, installs
 * the bundled definitions if missing. It then refills the list of definition files whose extension
 * starts with the collection letter in Tipo, and shows the default printer. mostrarListados sets
 * Tipo before the dialog runs, because filling the list depends on it. The handlers check the
 * copies field when it loses focus, keep preview on when exporting, append the collection's SQL to
 * the notes, show help, and cancel.
 */
#include "colektra/listados/listados.h"

#include "colektra/listados/informes_distribuidos.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/condition.h"
#include "platform/forms/messages.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/val.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace colektra {

// Tipo must be set before exec(), because the list is filled when the dialog is shown.
void mostrarListados(QWidget* padre, QChar tipo)
{
    Listados ventana(padre);
    ventana.Tipo = QString(tipo);
    ventana.exec();
}

Listados::Listados(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Impresión de listados"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(QStringLiteral("Opciones"), this);
    Label4 = new QLabel(QStringLiteral("Impresora:"));
    Impresora = new QLabel(QStringLiteral("IMPRESORA"));
    QFont negrita = Impresora->font();
    negrita.setBold(true);
    Impresora->setFont(negrita);
    Label2 = new QLabel(QStringLiteral("Imprimir"));
    NCopias = new QLineEdit(QStringLiteral("1"));
    NCopias->setFixedWidth(60);
    Label1 = new QLabel(QStringLiteral("copia(s) del listado."));
    VerListado = new QCheckBox(QStringLiteral("&Ver el listado por pantalla antes de imprimir."));
    VerListado->setChecked(true);
    Exportar = new QCheckBox(QStringLiteral("E&xportar el listado a un fichero."));
    Label3 = new QLabel(QStringLiteral("Consulte la ayuda en este punto (pulsando F1) para obtener más información."));
    Label3->setWordWrap(true);
    Label5 = new QLabel(QStringLiteral("Listados disponibles:"));
    ListaInformes = new QListWidget;
    ListaInformes->setMinimumSize(220, 160);
    Label = new QLabel(QStringLiteral("Progreso de la composición del listado"));
    BarraProgreso = new QProgressBar;
    BarraProgreso->setTextVisible(false);
    BarraProgreso->setValue(0);
    Line1 = new QFrame;
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    auto* impresora = new QHBoxLayout;
    impresora->addWidget(Label4);
    impresora->addWidget(Impresora, 1);
    auto* copias = new QHBoxLayout;
    copias->addWidget(Label2);
    copias->addWidget(NCopias);
    copias->addWidget(Label1);
    copias->addStretch(1);
    auto* opciones = new QVBoxLayout;
    opciones->addLayout(impresora);
    opciones->addLayout(copias);
    opciones->addWidget(VerListado);
    opciones->addWidget(Exportar);
    opciones->addWidget(Label3);
    opciones->addStretch(1);
    opciones->addWidget(Label);
    opciones->addWidget(BarraProgreso);
    auto* informes = new QVBoxLayout;
    informes->addWidget(Label5);
    informes->addWidget(ListaInformes, 1);
    // The options column takes three parts of the width and the list of listings two.
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addLayout(opciones, 0, 0);
    rejilla->addLayout(informes, 0, 1);
    rejilla->addWidget(Line1, 1, 0, 1, 2);
    rejilla->setColumnStretch(0, 3);
    rejilla->setColumnStretch(1, 2);

    Frame2 = new QGroupBox(QStringLiteral("Si lo desea puede añadir unas notas al listado "), this);
    Notas = new QLineEdit;
    // setText also truncates to this length, so SQL appended to long notes can be cut off.
    Notas->setMaxLength(200);
    AgregarSQL = new QPushButton(QStringLiteral("Añadir &sentencia SQL como parte de las notas del listado"));
    auto* notas = new QVBoxLayout(Frame2);
    notas->addWidget(Notas);
    notas->addWidget(AgregarSQL, 0, Qt::AlignLeft);

    ListadosPersonalizados = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogInfoView),
                                             QStringLiteral("Como realizar listados &personalizados"));
    Ayuda = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Ay&uda"));
    Cancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"));
    Imprimir
        = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Imprimir / Exportar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(ListadosPersonalizados);
    botones->addStretch(1);
    botones->addWidget(Ayuda);
    botones->addWidget(Cancelar);
    botones->addWidget(Imprimir);

    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->addWidget(Frame1, 1);
    cuerpo->addWidget(Frame2);
    cuerpo->addLayout(botones);

    // The help context is 180, and F1 opens help from the program's help file.
    shell::setHelpContext(this, 180);
    shell::installHelpKey(this, ficheroAyuda());
    // The filter is what lets NCopias_LostFocus run when the copies field loses focus.
    NCopias->installEventFilter(this);

    connect(Exportar, &QCheckBox::clicked, this, &Listados::Exportar_Click);
    connect(AgregarSQL, &QPushButton::clicked, this, &Listados::AgregarSQL_Click);
    connect(ListadosPersonalizados, &QPushButton::clicked, this, &Listados::ListadosPersonalizados_Click);
    connect(Ayuda, &QPushButton::clicked, this, &Listados::Ayuda_Click);
    connect(Cancelar, &QPushButton::clicked, this, &Listados::Cancelar_Click);
    connect(Imprimir, &QPushButton::clicked, this, &Listados::Imprimir_Click);
    adjustSize();
    CentrarFormulario(this);
}

Listados::~Listados() = default;

void Listados::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Form_Activate runs on every showing, so a definition file added meanwhile appears the next
    // time the dialog is shown.
    Form_Activate();
}

bool Listados::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == NCopias && evento->type() == QEvent::FocusOut)
        NCopias_LostFocus();
    // The event is not consumed, so the field still handles its focus change.
    return QDialog::eventFilter(objeto, evento);
}

void Listados::Form_Activate()
{
    const QString carpeta = CarpetaInformes();
    QString error;
    // A failed install only warns; the list is still filled with whatever files are in the folder.
    if (!instalarInformes(carpeta, &error))
        AvisoPrograma(QStringLiteral("No se han podido crear los listados del programa: ") + error,
                      forms::vbExclamation);
    // The chosen item is remembered by its text so that it can be chosen again once the list is
    // refilled.
    const QString elegido = ListaInformes->currentItem() ? ListaInformes->currentItem()->text() : QString();
    ListaInformes->clear();
    const QDir dir(carpeta, QString(), QDir::Name | QDir::IgnoreCase, QDir::Files);
    // For Tipo "M" the pattern is "*.M*". It matches any extension beginning with the letter, such
    // as "Monedas.MF".
    for (const QString& nombre : dir.entryList({QStringLiteral("*.") + Tipo + QLatin1Char('*')}))
        ListaInformes->addItem(nombre);
    const QList<QListWidgetItem*> mismo = ListaInformes->findItems(elegido, Qt::MatchExactly);
    // The earlier choice is restored only when a file of that exact name is still listed.
    if (!elegido.isEmpty() && !mismo.isEmpty())
        ListaInformes->setCurrentItem(mismo.first());

    // The location, when present, is shown in the parentheses; otherwise the description is.
    if (const auto impresora = print::defaultPrinter())
        Impresora->setText(impresora->name + QStringLiteral(" (")
                           + (impresora->location.isEmpty() ? impresora->description : impresora->location)
                           + QLatin1Char(')'));
    else
        Impresora->setText(QStringLiteral("No hay impresora predeterminada."));

    // Any other letter keeps the generic title set in the constructor.
    if (Tipo == QStringLiteral("M"))
        setWindowTitle(QStringLiteral("Impresión de listados (MONEDAS)"));
    else if (Tipo == QStringLiteral("B"))
        setWindowTitle(QStringLiteral("Impresión de listados (BILLETES)"));
    else if (Tipo == QStringLiteral("S"))
        setWindowTitle(QStringLiteral("Impresión de listados (SELLOS)"));
}

void Listados::NCopias_LostFocus()
{
    // The raw number is checked with no rounding. "0" brings up the warning and sends focus back
    // to the field.
    const double n = runtime::Val(NCopias->text());
    if (n >= 1 && n <= 9999)
        return;
    AvisoPrograma(QStringLiteral("El rango de copias debe estar entre 1 y 9999."), forms::vbOKOnly);
    NCopias->setFocus();
}

void Listados::Exportar_Click()
{
    // Exporting switches preview on; unchecking export leaves preview as it is.
    if (Exportar->isChecked())
        VerListado->setChecked(true);
}

void Listados::AgregarSQL_Click()
{
    // A Tipo that is not a single letter passes a null character; when that gives no table,
    // nothing is added.
    const QString tabla = tablaColeccion(Tipo.size() == 1 ? Tipo.front() : QChar());
    if (tabla.isEmpty())
        return;
    // The statement is appended straight after the current notes, with no separator. It is "SELECT
    // * FROM", the table, a space, and the collection's filter text, trimmed.
    Notas->setText(Notas->text() + QStringLiteral("SELECT * FROM ") + tabla + QLatin1Char(' ')
                   + filtroColeccion(Tipo.front())->toText().trimmed());
}

// Opens help topic "&H1" with context 180.
void Listados::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 180); }

// Opens the same help as the Ayuda button.
void Listados::ListadosPersonalizados_Click() { Ayuda_Click(); }

// Closes the dialog, making exec() return Rejected.
void Listados::Cancelar_Click() { reject(); }

} // namespace colektra
