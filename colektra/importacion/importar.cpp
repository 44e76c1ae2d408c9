/*
 * Lets the user name the folder of the MS-DOS edition's data and imports its coin and banknote
 * tables into the program's database. The constructor builds the widgets and layout, connects the
 * four buttons and ends by running Form_Load, which sizes and centres the window, empties both
 * progress bars and warns the user to leave the old program. Aplicar_Click first prepares the
 * files in the folder, then reads every old table, and only when all reads are settled hands the
 * list to importarFichas, whose progress callback moves Progreso by table index. The picker is
 * held in elegirFichero so Buscar_Click can run without a real dialog.
 */
#include "colektra/importacion/importar.h"

#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/importacion/importacion.h"
#include "colektra/masivas/ventana_pasada.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace colektra {

namespace {

constexpr int kContextoAyuda = 130;

} // namespace

Importar::Importar(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Importar datos desde la versión 3.0"));
    Frame1 = new QGroupBox(QStringLiteral("Traspaso de datos "), this);
    // Entry 0 is empty so that textos[i] goes to Label[i] for i from 1 to 8; the loop below never
    // reads it.
    const char* textos[] = {
        "",
        "Desde aquí usted podrá importar los datos que introdujo en la versión 3.0 de colektra a la nueva versión bajo "
        "windows. Para ello debe tener en cuenta los siguientes detalles.",
        "* No se importarán datos al fichero de sellos, puesto que en la versión 3.0 bajo MS-DOS no existía.",
        "* No se importará la moneda nacional de las fichas, ya que el programa la calcula automáticamente.",
        "* No se importará el país de origen, ya que ahora está codificado y por tanto es imposible establecer una "
        "correspondencia. Deberá ir ficha por ficha cambiando el país de origen y la fracción de moneda.",
        "* Para importar el estado de conservación, se utilizarán los código que se usan en la nueva versión del "
        "programa.",
        "Localización de Colektra v3.0",
        "Monedas",
        "Billetes"};
    Label[0] = nullptr;
    for (int i = 1; i <= 8; ++i) {
        Label[size_t(i)] = new QLabel(QString::fromUtf8(textos[i]), Frame1);
        // Only labels 1 to 5, the explanatory paragraphs, wrap; 6 to 8 are short captions beside
        // the path field or above a progress bar.
        Label[size_t(i)]->setWordWrap(i <= 5);
    }
    // The default text ends with a separator; Aplicar_Click uses the text as it stands, and a
    // folder without its final separator finds no file.
    AccesoColektra3 = new QLineEdit(QDir::homePath() + QStringLiteral("/Colektra/"), Frame1);
    Buscar = new QPushButton(QStringLiteral("Buscar..."), Frame1);
    Progreso = {new QProgressBar(Frame1), new QProgressBar(Frame1)};
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    Cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    Aplicar = new QPushButton(QStringLiteral("A&plicar"), this);

    auto* caja = new QVBoxLayout(Frame1);
    for (int i = 1; i <= 5; ++i)
        caja->addWidget(Label[size_t(i)]);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(Label[6]);
    carpeta->addWidget(AccesoColektra3, 1);
    carpeta->addWidget(Buscar);
    caja->addLayout(carpeta);
    // Label 7 goes above Progreso[0] and label 8 above Progreso[1], the same indices the progress
    // callback of the import uses for coins and banknotes.
    for (int i = 0; i < 2; ++i) {
        caja->addWidget(Label[size_t(7 + i)]);
        caja->addWidget(Progreso[size_t(i)]);
        Progreso[size_t(i)]->setTextVisible(false);
    }
    colocarVentana(this, Frame1, Ayuda, Cerrar, Aplicar);

    elegirFichero = [](QWidget* ventana) {
        return QFileDialog::getOpenFileName(ventana, QString(), QString(), QStringLiteral("Todos los archivos (*)"));
    };
    connect(Buscar, &QPushButton::clicked, this, &Importar::Buscar_Click);
    connect(Aplicar, &QPushButton::clicked, this, &Importar::Aplicar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &Importar::Ayuda_Click);
    connect(Cerrar, &QPushButton::clicked, this, &Importar::Cerrar_Click);
    Form_Load();
}

void Importar::Form_Load()
{
    resize(560, sizeHint().height());
    CentrarFormulario(this);
    for (QProgressBar* p : Progreso) {
        // A range of 0 to 1 at value 0 shows an empty bar until avanzarProgreso is given the real
        // totals.
        p->setRange(0, 1);
        p->setValue(0);
    }
    Aviso(QStringLiteral(
              "Antes de comenzar este proceso es importante que abandone el programa Colektra v3.0 bajo MS-DOS "
              "si es que usted lo está ejecutando en este momento. De no ser así pueden producirse errores."),
          forms::vbInformation);
}

void Importar::Buscar_Click()
{
    const QString fichero = elegirFichero(this);
    // Cancelling the picker gives the empty text, which leaves the folder already typed untouched.
    if (!fichero.isEmpty())
        AccesoColektra3->setText(CarpetaFichero(fichero));
}

void Importar::Aplicar_Click()
{
    const QString carpeta = AccesoColektra3->text();
    if (const QString fallo = prepararFicheros(carpeta); !fallo.isEmpty()) {
        // A failure whose text starts with "No existe" names a missing file and is only a warning;
        // any other reason is shown as critical.
        Aviso(fallo, fallo.startsWith(QStringLiteral("No existe")) ? forms::vbExclamation : forms::vbCritical);
        return;
    }
    QList<std::optional<TablaDbase>> antiguas;
    for (const QString& t : tablasImportadas()) {
        QString error;
        // The result goes into the list even when it is nothing, so each position stays that of
        // its table in tablasImportadas and of its bar in Progreso.
        antiguas << leerFicheroAntiguo(carpeta, t, &error);
        if (antiguas.last())
            continue;
        // A missing table is only warned about and the loop goes on; any other read failure stops
        // here, before a single card is written.
        if (!error.startsWith(QStringLiteral("No existe"))) {
            Aviso(error + QStringLiteral("\r\n\r\nNo se ha importado ninguna ficha."), forms::vbCritical);
            return;
        }
        Aviso(error, forms::vbExclamation);
    }
    InformeImportacion informe;
    QString fallo;
    // Disabling the dialog disables its buttons, so the import cannot be started again or the
    // window closed while it runs; it is enabled again on both paths because the catch below keeps
    // the error from leaving.
    setEnabled(false);
    try {
        informe = importarFichas(programa().BaseDatos, antiguas, [this](int tabla, int hechos, int total) {
            // tabla is 0 or 1 and picks the bar; hechos and total set its value and range.
            avanzarProgreso(Progreso[size_t(tabla)], hechos, total);
        });
    } catch (const db::Error& e) {
        // Only db::Error is caught; the whole import is undone when it fails, which is why the
        // message says no card was imported.
        fallo = textoError(e);
    }
    setEnabled(true);
    if (!fallo.isEmpty()) {
        Aviso(QStringLiteral("Se produjo un error realizando la importación de datos.\r\n\r\n") + fallo
                  + QStringLiteral("\r\n\r\nNo se ha importado ninguna ficha."),
              forms::vbCritical);
        return;
    }
    Aviso(textoInforme(informe), forms::vbInformation);
    // After a success Aplicar stays off, so this window cannot run the same import twice.
    Aplicar->setEnabled(false);
}

void Importar::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), kContextoAyuda); }

void Importar::Cerrar_Click() { reject(); }

} // namespace colektra
