/*
 * Builds and runs the options dialog over the program's configuration record. The constructor
 * creates the boxes, three Buscar buttons and three group boxes, connects the buttons and the
 * text-change signals, and ends by calling Form_Load, which copies programa().DatosConfiguracion
 * into the boxes and fills both factor labels. While it is open, editing a factor or either of its
 * two currency symbols rewrites a comma as a point and refreshes the "(1 X = n Y)" label.
 * Aceptar_Click checks the day counts, warns about missing programs, builds a copy of the record
 * from the boxes, and only when GuardarConfiguracion succeeds puts it back into programa() and
 * closes.
 */
#include "colektra/herramientas/configuracion_ventana.h"

#include "colektra/core/procedimientos.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/rutas.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/guardar_configuracion.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/messages.h"
#include "platform/runtime/val.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace colektra {

namespace {

// Longest currency symbol the symbol boxes accept.
constexpr int kAnchoMoneda = 5;

// Number as Str writes it, without surrounding blanks: 15 gives "15", 166.386 gives "166.386" and
// 0.5 gives ".5".
QString numeroTexto(double valor) { return runtime::Str(valor).trimmed(); }

// Index 2 is the photo folder: a folder dialog whose result gets a trailing "/", so the stored
// folder ends in a separator; a cancelled dialog gives the empty text. Any other index opens a
// file dialog over all files.
QString rutaElegida(QWidget* dueno, int index)
{
    if (index == 2) {
        const QString carpeta = QFileDialog::getExistingDirectory(dueno);
        return carpeta.isEmpty() ? QString() : carpeta + QLatin1Char('/');
    }
    return QFileDialog::getOpenFileName(dueno, QString(), QString(), QStringLiteral("Todos los archivos (*)"));
}

// True only for an existing regular file; a folder or a missing path both give false.
bool hayFichero(const QString& ruta) { return QFileInfo(ruta).isFile(); }

// Installations before this one named a Windows viewer as the scanner program, one that no
// user chose and that never exists here: it stands for none.
QString programaEscaneoElegido(const QString& guardado)
{
    // Trimmed first so blanks around the stored text do not hide the old name; the match is exact,
    // so any other path, even one in the same folder, is kept.
    const QString ruta = guardado.trimmed();
    return ruta == QStringLiteral("C:\\Windows\\Wangimg.exe") ? QString() : ruta;
}

} // namespace

// elegirRuta starts as the real dialogs; Buscar_Click only ever goes through this member.
Configuracion::Configuracion(QWidget* parent) : QDialog(parent), elegirRuta(rutaElegida)
{
    setWindowTitle(QStringLiteral("Configuración del programa"));
    // Every box is created with the dialog as parent; the path boxes are moved into their group
    // box further down.
    const auto caja = [this] { return new QLineEdit(this); };
    CarpetaFotos = caja();
    ProgramaEscaneo = caja();
    ProgramaBackup = caja();
    CDiasCopiaSeguridad = caja();
    CDiasSinCompactar = caja();
    C1MonedaCompra = caja();
    C1MonedaMercado = caja();
    C2MonedaCompra = caja();
    C2MonedaMercado = caja();
    CFactorVC = caja();
    CFactorVM = caja();
    InfoFactorVC = new QLabel(QStringLiteral("InfoFactor"), this);
    InfoFactorVM = new QLabel(QStringLiteral("InfoFactor"), this);
    for (QLabel* info : {InfoFactorVC, InfoFactorVM}) {
        QFont negrita = info->font();
        negrita.setBold(true);
        info->setFont(negrita);
    }
    // The path boxes can only be filled through Buscar.
    for (QLineEdit* ruta : {CarpetaFotos, ProgramaEscaneo, ProgramaBackup})
        ruta->setReadOnly(true);
    for (QLineEdit* dias : {CDiasCopiaSeguridad, CDiasSinCompactar})
        dias->setFixedWidth(60);
    // The index is captured by value so each button reaches Buscar_Click with its own number;
    // autoDefault is off so Enter in a box does not press it.
    for (size_t i = 0; i < Buscar.size(); ++i) {
        Buscar[i] = new QPushButton(QStringLiteral("Buscar..."), this);
        Buscar[i]->setAutoDefault(false);
        connect(Buscar[i], &QPushButton::clicked, this, [this, i] { Buscar_Click(int(i)); });
    }

    auto* rutas = new QGroupBox(QStringLiteral("Rutas de acceso "), this);
    auto* r = new QGridLayout(rutas);
    // Screen order differs from button order: the photo folder is the first row but uses
    // Buscar[2].
    const struct {
        const char* etiqueta;
        QLineEdit* caja;
        int boton;
    } filasRutas[] = {{"Carpeta común para las fotos", CarpetaFotos, 2},
                      {"Manejo del escáner, cámara, etc.", ProgramaEscaneo, 0},
                      {"Programa copias de seguridad", ProgramaBackup, 1}};
    int fila = 0;
    for (const auto& f : filasRutas) {
        r->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), rutas), fila, 0);
        // Box and button are moved into the group box before being laid out in it.
        f.caja->setParent(rutas);
        r->addWidget(f.caja, fila, 1);
        Buscar[size_t(f.boton)]->setParent(rutas);
        r->addWidget(Buscar[size_t(f.boton)], fila, 2);
        ++fila;
    }
    r->setColumnStretch(1, 1);

    auto* mantenimiento = new QGroupBox(QStringLiteral("Mantenimiento "), this);
    auto* m = new QGridLayout(mantenimiento);
    m->addWidget(new QLabel(QStringLiteral("Deseo ser avisado si pasan más de"), mantenimiento), 0, 0);
    m->addWidget(CDiasCopiaSeguridad, 0, 1);
    m->addWidget(new QLabel(QStringLiteral("días sin hacer copias de seguridad (0=desactivar)."), mantenimiento), 0, 2);
    m->addWidget(new QLabel(QStringLiteral("Deseo ser avisado si pasan más de "), mantenimiento), 1, 0);
    m->addWidget(CDiasSinCompactar, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("días sin compactar los datos (0=desactivar)."), mantenimiento), 1, 2);
    m->setColumnStretch(2, 1);

    auto* tasacion = new QGroupBox(QStringLiteral("Tasación de las piezas"), this);
    auto* t = new QGridLayout(tasacion);
    // Only the two factor rows carry an info label, shown in the third column.
    const struct {
        const char* etiqueta;
        QLineEdit* caja;
        QLabel* info;
    } filasTasacion[]
        = {{"Símbolo de representación de la PRIMERA divisa para el valor de compra", C1MonedaCompra, nullptr},
           {"Símbolo de representación de la PRIMERA divisa para el valor de mercado", C1MonedaMercado, nullptr},
           {"Símbolo de representación de la SEGUNDA divisa para el valor de compra", C2MonedaCompra, nullptr},
           {"Símbolo de representación de la SEGUNDA divisa para el valor de mercado", C2MonedaMercado, nullptr},
           {"Factor de conversión a la SEGUNDA divisa para el valor de compra", CFactorVC, InfoFactorVC},
           {"Factor de conversión a la SEGUNDA divisa para el valor de mercado", CFactorVM, InfoFactorVM}};
    fila = 0;
    for (const auto& f : filasTasacion) {
        t->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), tasacion), fila, 0);
        f.caja->setFixedWidth(90);
        t->addWidget(f.caja, fila, 1);
        if (f.info)
            t->addWidget(f.info, fila, 2);
        ++fila;
    }
    t->setColumnStretch(2, 1);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Ayuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // No button is an auto-default, so Enter in a box neither accepts nor cancels.
    for (QPushButton* b : {Aceptar, Cancelar, Ayuda}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(rutas);
    capa->addWidget(mantenimiento);
    capa->addWidget(tasacion);
    capa->addLayout(botones);

    connect(Aceptar, &QPushButton::clicked, this, &Configuracion::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &Configuracion::Cancelar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &Configuracion::Ayuda_Click);
    // A factor label reads the factor and both currency symbols, so a change in any of the three
    // refreshes it; the purchase symbols go with VC and the market ones with VM.
    for (QLineEdit* e : {CFactorVC, C1MonedaCompra, C2MonedaCompra})
        connect(e, &QLineEdit::textChanged, this, &Configuracion::CFactorVC_Change);
    for (QLineEdit* e : {CFactorVM, C1MonedaMercado, C2MonedaMercado})
        connect(e, &QLineEdit::textChanged, this, &Configuracion::CFactorVM_Change);
    // Runs last, once every box, label and connection exists, because filling the boxes can
    // already fire the factor handlers.
    Form_Load();
}

void Configuracion::Form_Load()
{
    // Read only: the record is not touched until a save succeeds.
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    // The limit is set before the texts, so a longer stored symbol is cut to five characters when
    // loaded.
    for (QLineEdit* moneda : {C1MonedaCompra, C1MonedaMercado, C2MonedaCompra, C2MonedaMercado})
        moneda->setMaxLength(kAnchoMoneda);
    // The old default scanner name is shown as an empty box, and an empty box is what gets stored
    // on accept.
    ProgramaEscaneo->setText(programaEscaneoElegido(c.ProgramaEscaneo));
    ProgramaBackup->setText(c.ProgramaBackup.trimmed());
    CarpetaFotos->setText(c.CarpetaFotos);
    C1MonedaCompra->setText(c.C1MonedaCompra.recortado());
    C1MonedaMercado->setText(c.C1MonedaMercado.recortado());
    C2MonedaCompra->setText(c.C2MonedaCompra.recortado());
    C2MonedaMercado->setText(c.C2MonedaMercado.recortado());
    // The factors are kept as currency values and shown through their double: 166.386 shows as
    // "166.386".
    CFactorVC->setText(numeroTexto(c.CFactorVC.toDouble()));
    CFactorVM->setText(numeroTexto(c.CFactorVM.toDouble()));
    CDiasCopiaSeguridad->setText(numeroTexto(c.CDiasCopiaSeguridad));
    CDiasSinCompactar->setText(numeroTexto(c.CDiasSinCompactar));
    // Both handlers are called directly so the labels are filled whether or not setText reported a
    // change.
    CFactorVC_Change();
    CFactorVM_Change();
    // Sized to the laid-out contents before being centred.
    adjustSize();
    CentrarFormulario(this);
}

// Two passes when the text changes: if rewriting commas gives a different text, the new text is
// set, the cursor is put back where it was and the nested call (from textChanged) builds the
// label. "166,386" becomes "166.386" this way. The label uses Val, so "12abc" shows 12, "1 5"
// shows 15, "1e3" shows 1000 and an empty box 0.
void Configuracion::factorCambiado(QLineEdit* factor, QLabel* info, QLineEdit* primera, QLineEdit* segunda)
{
    const QString conPunto = ComaAPunto(factor->text());
    if (conPunto != factor->text()) {
        const int cursor = factor->cursorPosition();
        factor->setText(conPunto); // runs this handler again for the new text
        factor->setCursorPosition(cursor);
        return;
    }
    // With Euro, 166.386 and Pts this gives "(1 Euro = 166.386 Pts)".
    info->setText(QStringLiteral("(1 ") + primera->text().trimmed() + QStringLiteral(" = ")
                  + numeroTexto(runtime::Val(factor->text())) + QLatin1Char(' ') + segunda->text().trimmed()
                  + QLatin1Char(')'));
}

void Configuracion::CFactorVC_Change() { factorCambiado(CFactorVC, InfoFactorVC, C1MonedaCompra, C2MonedaCompra); }

void Configuracion::CFactorVM_Change() { factorCambiado(CFactorVM, InfoFactorVM, C1MonedaMercado, C2MonedaMercado); }

void Configuracion::Buscar_Click(int index)
{
    // An empty result means the picker was cancelled and nothing changes.
    const QString ruta = elegirRuta(this, index);
    if (ruta.isEmpty())
        return;
    switch (index) {
    case 0: ProgramaEscaneo->setText(ruta); break;
    case 1: ProgramaBackup->setText(ruta); break;
    case 2: {
        // The folder box gets CarpetaFichero of the chosen path, and the warning names that same
        // text.
        const QString carpeta = CarpetaFichero(ruta);
        CarpetaFotos->setText(carpeta);
        Aviso(QStringLiteral(
                  "Ha cambiado la carpeta que contiene las fotos de las piezas. Si quiere que las fotos que ya "
                  "ha introducido en la base de datos sean accesibles, debe moverlas a la nueva carpeta (")
                  + carpeta + QStringLiteral(")."),
              forms::vbExclamation);
        break;
    }
    // Indexes outside 0 to 2 do nothing.
    default: break;
    }
}

bool Configuracion::comprobarDias(QLineEdit* dias, const QString& mensaje)
{
    // Val reads the leading number: "15 días" gives 15, the empty text 0 and "1e999" infinity.
    const double valor = runtime::Val(dias->text());
    // A number beyond any range stays as typed, to be corrected.
    if (std::isfinite(valor))
        dias->setText(numeroTexto(valor));
    // Written as a negated range so that a value that is not a number also fails; 365 passes and
    // 366 or -1 do not.
    if (!(valor >= 0 && valor <= 365)) {
        Aviso(mensaje, forms::vbExclamation);
        // Focus goes back to the box to be corrected and the dialog stays open.
        dias->setFocus();
        return false;
    }
    return true;
}

void Configuracion::Aceptar_Click()
{
    // The second count is only checked once the first passes, so at most one message appears.
    if (!comprobarDias(CDiasCopiaSeguridad,
                       QStringLiteral("El nº de días transcurridos para avisar antes de realizar una "
                                      "copia de seguridad debe estar entre 0 y 365.")))
        return;
    if (!comprobarDias(
            CDiasSinCompactar,
            QStringLiteral("El nº de días transcurridos sin compactar los ficheros, debe estar entre 0 y 365.")))
        return;
    // Missing programs only warn; the save still goes ahead with the path as typed, and empty
    // paths are not checked.
    if (!ProgramaBackup->text().isEmpty() && !hayFichero(ProgramaBackup->text()))
        AvisoPrograma(QStringLiteral("El programa que ha seleccionado para hacer copias de seguridad no existe."),
                      forms::vbExclamation);
    if (!ProgramaEscaneo->text().isEmpty() && !hayFichero(ProgramaEscaneo->text()))
        AvisoPrograma(QStringLiteral("El programa que ha seleccionado para el manejo del escáner, cámara digital, etc. "
                                     "no existe."),
                      forms::vbExclamation);

    // A copy, so a failed save leaves the program's record as it was.
    RegistroConfiguracion r = programa().DatosConfiguracion;
    r.ProgramaEscaneo = ProgramaEscaneo->text();
    r.ProgramaBackup = ProgramaBackup->text();
    r.CarpetaFotos = CarpetaFotos->text();
    r.C1MonedaCompra = C1MonedaCompra->text();
    r.C1MonedaMercado = C1MonedaMercado->text();
    r.C2MonedaCompra = C2MonedaCompra->text();
    r.C2MonedaMercado = C2MonedaMercado->text();
    // A factor the record cannot hold leaves the one it had.
    if (const auto vc = runtime::Currency::fromDouble(runtime::Val(CFactorVC->text())))
        r.CFactorVC = *vc;
    if (const auto vm = runtime::Currency::fromDouble(runtime::Val(CFactorVM->text())))
        r.CFactorVM = *vm;
    // Whole days, an exact half to the even neighbour.
    r.CDiasCopiaSeguridad = qint16(std::nearbyint(runtime::Val(CDiasCopiaSeguridad->text())));
    r.CDiasSinCompactar = qint16(std::nearbyint(runtime::Val(CDiasSinCompactar->text())));
    // On failure the dialog stays open and the program's record is left alone.
    if (!GuardarConfiguracion(r))
        return;
    programa().DatosConfiguracion = r;
    // Closes through reject, the same as Cancelar, after the record is saved.
    Cancelar_Click();
}

// Closes without touching the record or the file; edits in the boxes are dropped.
void Configuracion::Cancelar_Click() { reject(); }

void Configuracion::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 110); }

} // namespace colektra
