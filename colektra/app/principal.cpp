/*
 * Main window of the collection program. The constructor builds a title panel and the menu bar.
 * Form_Load then runs the startup sequence in arrancar: single-instance check, program files,
 * configuration, access key, data upgrade, opening the database, the filter and table windows, and
 * the backup and compaction reminders. Any failing step stops the start and calls terminar. Menu
 * actions pass a collection letter, M, B or S, to shared handlers. State is shared through
 * programa(): the main-window pointer, the database, the configuration record and the three
 * filters.
 */
#include "colektra/app/principal.h"

#include "colektra/core/actualizacion.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/compactacion.h"
#include "colektra/core/configuracion.h"
#include "colektra/core/divisa_pendiente.h"
#include "colektra/core/esquema.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/numero_de_dia.h"
#include "colektra/core/programa.h"
#include "colektra/core/recordatorios.h"
#include "colektra/core/rutas.h"
#include "colektra/core/version.h"
#include "colektra/fichas/ventanas_ficha.h"
#include "colektra/filtro/filtrar.h"
#include "colektra/herramientas/configuracion_ventana.h"
#include "colektra/herramientas/valorar_fichero.h"
#include "colektra/importacion/importar.h"
#include "colektra/listados/listados.h"
#include "colektra/masivas/cambio_divisa.h"
#include "colektra/masivas/revalorizacion.h"
#include "colektra/paises/edicion_paises.h"
#include "colektra/tablas/ver_tablas.h"
#include "colektra/tablas/vistas.h"
#include "colektra/tablas_consulta/edicion_tablas.h"
#include "colektra/ventanas/acerca_de.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/clave_acceso_ventana.h"
#include "colektra/ventanas/dibujos.h"
#include "colektra/ventanas/ejecutar_programa.h"
#include "colektra/ventanas/guardar_configuracion.h"
#include "colektra/ventanas/inicio_programa.h"
#include "colektra/ventanas/msg_grande.h"
#include "colektra/ventanas/pide_clave.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/twips.h"
#include "platform/forms/upgrade_wait.h"
#include "platform/runtime/val.h"
#include "platform/shell/shell.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QUrl>

namespace colektra {

namespace {

// Built once and used in the window title, the title label and several dialog captions.
const QString kVersionTexto = QString::fromLatin1(kVersion);

// Directories and missing paths both count as absent.
bool hayFichero(const QString& ruta) { return QFileInfo(ruta).isFile(); }

// Used when opening fails at startup, and when a compaction leaves the program without its
// database.
QString errorAbriendo(const db::Error& error)
{
    return QStringLiteral(
               "Se produjo un error abriendo la base de datos. Si usted trabaja en red, es probable que otro "
               "usuario esté realizando labores de mantenimiento con ella. Error número ")
        + numeroYMotivo(error);
}

// What the backup reminder says when it has no program to offer.
QString sinProgramaDeCopia(const QString& programa)
{
    const QString donde = QStringLiteral("Puede elegirlo en Herramientas > Opciones... (F2), en «Programa copias de "
                                         "seguridad», o desactivar este aviso con 0 días.");
    // An empty setting and a path that does not exist get different opening sentences but the same
    // hint.
    if (programa.isEmpty())
        return QStringLiteral("No hay ningún programa de copia de seguridad configurado. ") + donde;
    return QStringLiteral("El programa de copia de seguridad configurado (%1) no existe. ").arg(programa) + donde;
}

} // namespace

Principal::Principal(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Colektra"));
    setWindowIcon(QIcon(dibujoColeccion(64)));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(dibujoColeccion(180));
    Label1 = new QLabel(QStringLiteral("Colektra"), Frame1);
    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setPointSize(40);
    titulo.setBold(true);
    titulo.setItalic(true);
    Label1->setFont(titulo);
    QPalette azul = Label1->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    Label1->setPalette(azul);
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Label2 = new QLabel(QStringLiteral("Para Windows 95/98/NT"), Frame1);
    QFont subtitulo = Label2->font();
    subtitulo.setBold(true);
    subtitulo.setPointSizeF(subtitulo.pointSizeF() * 1.2);
    Label2->setFont(subtitulo);
    Label3 = new QLabel(QStringLiteral("Gestión integrada de colecciones de monedas, billetes y sellos"), Frame1);
    Label3->setWordWrap(true);

    auto* rejilla = new QGridLayout(Frame1);
    rejilla->setContentsMargins(24, 24, 24, 24);
    rejilla->setHorizontalSpacing(24);
    // The picture spans rows 0 to 5, beside the four text rows 1 to 4.
    rejilla->addWidget(Image1, 0, 0, 6, 1, Qt::AlignVCenter);
    rejilla->addWidget(Label1, 1, 1, Qt::AlignBottom);
    rejilla->addWidget(Line1, 2, 1);
    rejilla->addWidget(Label2, 3, 1);
    rejilla->addWidget(Label3, 4, 1, Qt::AlignTop);
    // Rows 0 and 5 are empty and stretch equally, so the text block stays vertically centred next
    // to the picture. Column 1 takes the spare width.
    rejilla->setRowStretch(0, 1);
    rejilla->setRowStretch(5, 1);
    rejilla->setColumnStretch(1, 1);

    auto* centro = new QWidget(this);
    auto* margen = new QGridLayout(centro);
    margen->setContentsMargins(12, 12, 12, 12);
    margen->addWidget(Frame1);
    setCentralWidget(centro);
    crearMenus();
    // The initial size is 9600 x 5400 twips, converted to pixels for the current screen.
    resize(forms::twipsToPixels(9600, 5400));
}

Principal::~Principal()
{
    // The pointer is cleared only while it still names this window, so another registered window
    // is left alone.
    if (programa().principal == this)
        programa().principal = nullptr;
}

void Principal::crearMenus()
{
    // An empty key sequence leaves the action without a shortcut. WindowShortcut makes a shortcut
    // fire only while this window is active.
    const auto item = [](QMenu* menu, const char* texto, const QKeySequence& atajo = {}) {
        QAction* accion = menu->addAction(QString::fromUtf8(texto));
        accion->setShortcut(atajo);
        accion->setShortcutContext(Qt::WindowShortcut);
        return accion;
    };

    Archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    ArchivoSalir = item(Archivo, "&Salir", QKeySequence(Qt::CTRL | Qt::Key_X));

    // Each collection gets the same five entries, handed back through the out-pointers. Only the
    // file, filter and lists entries take the shortcuts passed in; revaluation and valuation have
    // none.
    const auto coleccion = [&](const char* titulo, QKeySequence fichero, QKeySequence filtrar, QKeySequence listados,
                               QAction** f, QAction** fi, QAction** l, QAction** r, QAction** v) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(titulo));
        *f = item(menu, "Acceder al &fichero", fichero);
        *fi = item(menu, "&Establecer un filtro sobre las fichas", filtrar);
        menu->addSeparator();
        *l = item(menu, "&Listados / Exportar", listados);
        *r = item(menu, "&Revalorización del fichero");
        *v = item(menu, "&Valoración del fichero");
        return menu;
    };
    Monedas = coleccion("&Monedas", QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_F5),
                        QKeySequence(Qt::CTRL | Qt::Key_F5), &MonedasFichero, &MonedasFiltrar, &MonedasListados,
                        &MonedasRevalorizar, &MonedasValoracion);
    Billetes = coleccion("&Billetes", QKeySequence(Qt::CTRL | Qt::Key_B), QKeySequence(Qt::Key_F6),
                         QKeySequence(Qt::CTRL | Qt::Key_F6), &BilletesFichero, &BilletesFiltrar, &BilletesListados,
                         &BilletesRevalorizar, &BilletesValoracion);
    Sellos = coleccion("&Sellos", QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F7),
                       QKeySequence(Qt::CTRL | Qt::Key_F7), &SellosFichero, &SellosFiltrar, &SellosListados,
                       &SellosRevalorizar, &SellosValoracion);

    Herramientas = menuBar()->addMenu(QStringLiteral("&Herramientas"));
    HerramientasGestionTablas = item(Herramientas, "&Gestión de tablas...", QKeySequence(Qt::Key_F3));
    HerramientasPaises = item(Herramientas, "Gestión de &países y divisas", QKeySequence(Qt::Key_F4));
    VerOpciones = item(Herramientas, "&Opciones...", QKeySequence(Qt::Key_F2));
    HerramientasPassword = item(Herramientas, "Clave de &acceso...");
    Herramientas->addSeparator();
    HerramientasCambioDivisas = item(Herramientas, "Cambiar &divisas de tasación...");
    HerramientasCompactar = item(Herramientas, "Compactar &base de datos");
    HerramientasImportar = item(Herramientas, "Importar datos desde Colektra v3.0");
    Herramientas->addSeparator();
    HerramientasBackUp = item(Herramientas, "Programa de copia de &seguridad", QKeySequence(Qt::Key_F8));
    HerramientasEscaner = item(Herramientas, "Programa del &escáner, cámara, etc.", QKeySequence(Qt::Key_F9));

    Ayuda = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    AyudaTemasDeAyuda = item(Ayuda, "&Temas de Ayuda", QKeySequence(Qt::Key_F1));
    AyudaWeb = item(Ayuda, "Ir a la pagina &web del programa");
    AyudaCambios = item(Ayuda, "Cambios desde la &versión anterior");
    Ayuda->addSeparator();
    AyudaAcercaDe = item(Ayuda, "Acerca &de...");

    connect(ArchivoSalir, &QAction::triggered, this, &Principal::ArchivoSalir_Click);
    const struct {
        QChar tipo;
        QAction* fichero;
        QAction* filtrar;
        QAction* valoracion;
    } colecciones[] = {{QLatin1Char('M'), MonedasFichero, MonedasFiltrar, MonedasValoracion},
                       {QLatin1Char('B'), BilletesFichero, BilletesFiltrar, BilletesValoracion},
                       {QLatin1Char('S'), SellosFichero, SellosFiltrar, SellosValoracion}};
    for (const auto& c : colecciones) {
        const QChar tipo = c.tipo;
        // Each lambda holds its own copy of the letter, so the three menus reach the same handlers
        // with different collections.
        connect(c.fichero, &QAction::triggered, this, [this, tipo] { Fichero_Click(tipo); });
        connect(c.filtrar, &QAction::triggered, this, [this, tipo] { Filtrar_Click(tipo); });
        connect(c.valoracion, &QAction::triggered, this, [this, tipo] { Valoracion_Click(tipo); });
    }
    const std::pair<QAction*, QChar> revalorizar[] = {{MonedasRevalorizar, QLatin1Char('M')},
                                                      {BilletesRevalorizar, QLatin1Char('B')},
                                                      {SellosRevalorizar, QLatin1Char('S')}};
    for (const auto& [accion, tipo] : revalorizar)
        connect(accion, &QAction::triggered, this, [this, tipo = tipo] {
            // A new modal dialog is built on the stack for each use and destroyed when exec
            // returns.
            Revalorizacion ventana(this);
            ventana.Tipo = QString(tipo);
            ventana.exec();
        });
    connect(HerramientasCambioDivisas, &QAction::triggered, this, [this] { CambioDivisa(this).exec(); });
    connect(HerramientasImportar, &QAction::triggered, this, [this] { Importar(this).exec(); });
    connect(VerOpciones, &QAction::triggered, this, &Principal::VerOpciones_Click);
    connect(HerramientasPassword, &QAction::triggered, this, &Principal::HerramientasPassword_Click);
    connect(HerramientasCompactar, &QAction::triggered, this, &Principal::HerramientasCompactar_Click);
    connect(HerramientasBackUp, &QAction::triggered, this, &Principal::HerramientasBackUp_Click);
    connect(HerramientasEscaner, &QAction::triggered, this, &Principal::HerramientasEscaner_Click);
    connect(AyudaTemasDeAyuda, &QAction::triggered, this, &Principal::AyudaTemasDeAyuda_Click);
    connect(AyudaWeb, &QAction::triggered, this, &Principal::AyudaWeb_Click);
    connect(AyudaCambios, &QAction::triggered, this, &Principal::AyudaCambios_Click);
    connect(AyudaAcercaDe, &QAction::triggered, this, &Principal::AyudaAcercaDe_Click);
    // abrirListados is read when a menu entry fires, not when it is connected, so replacing it
    // later changes what the three Listados entries open.
    abrirListados = mostrarListados;
    connect(MonedasListados, &QAction::triggered, this, [this] { abrirListados(this, QLatin1Char('M')); });
    connect(BilletesListados, &QAction::triggered, this, [this] { abrirListados(this, QLatin1Char('B')); });
    connect(SellosListados, &QAction::triggered, this, [this] { abrirListados(this, QLatin1Char('S')); });
    connect(HerramientasGestionTablas, &QAction::triggered, this, [this] { mostrarGestionTablas(this); });
    connect(HerramientasPaises, &QAction::triggered, this, [this] { mostrarEdicionPaises(this); });
}

void Principal::Form_Load()
{
    // arrancar also returns false when the program was ended during it, so terminar runs then as
    // well. main checks programa().terminado() straight after this call.
    if (!arrancar())
        terminar();
}

bool Principal::arrancar()
{
    Programa& p = programa();
    // Set before any dialog is shown; the destructor clears it.
    p.principal = this;
    CentrarFormulario(this);

    // copiaUnica_ keeps the instance guard alive for as long as the window exists.
    copiaUnica_ = std::make_unique<forms::SingleInstance>(QStringLiteral("colektra"));
    if (copiaUnica_->outcome() == forms::SingleInstance::Outcome::AlreadyRunning) {
        Aviso(QStringLiteral("El programa ")
                  + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper()
                  + QStringLiteral(".EXE ya está en ejecución en esta máquina."),
              forms::vbCritical);
        return false;
    }
    // Not already running but not first either means the shared folder could not be used, and its
    // problem is reported instead.
    if (!copiaUnica_->isFirst()) {
        Aviso(copiaUnica_->folderProblem(), forms::vbCritical);
        return false;
    }
    // File names are appended straight to this path.
    const QString ruta = RutaPrograma();
    {
        QString error;
        if (!instalarFicherosDistribuidos(ruta, &error)) {
            Aviso(QStringLiteral("No se han podido crear los ficheros del programa en su carpeta de datos (%1). "
                                 "Reinstale el programa.")
                      .arg(error),
                  forms::vbCritical);
            return false;
        }
    }
    // Leftovers of an interrupted compaction are removed before the database file is looked for.
    quitarCompactacionesInterrumpidas();

    if (!hayFichero(ruta + QStringLiteral("colektra.dat"))) {
        Aviso(QStringLiteral("No se encuentra la base de datos (COLEKTRA.DAT). Reinstale el programa."),
              forms::vbCritical);
        return false;
    }
    if (!hayFichero(ruta + QStringLiteral("colektra.prn"))) {
        MostrarAyuda(QStringLiteral("&H1"), 420);
        Aviso(QStringLiteral(
                  "El fichero necesario para realizar la impresión de listados (COLEKTRA.PRN) no se encuentra. "
                  "Reinstale el programa."),
              forms::vbCritical);
        return false;
    }
    // F1 in this window is the shortcut of "&Temas de Ayuda".

    if (!QFileInfo::exists(ficheroConfiguracion())) {
        MostrarAyuda(QStringLiteral("&H1"), 210);
        forms::MsgBox(
            QStringLiteral("Esta es la primera vez que ejecuta Colektra. Repase la configuración para adaptar el "
                           "programa mucho más a sus necesidades y sacarle el máximo rendimiento. Recuerde que "
                           "dispone de un completo manual de uso y ayuda siempre que lo necesite pulsado la "
                           "tecla F1 en cualquier momento y en cualquier lugar del programa."),
            forms::vbInformation, QStringLiteral("Bienvenido a Colektra v") + kVersionTexto, this);
    }

    QString error;
    // Only a configuration that could not be saved lets the start go on, with the initial
    // settings. An unreadable or damaged file stops it.
    switch (CargarConfiguracion(&error)) {
    case CargaConfiguracion::Leida:
    case CargaConfiguracion::Creada: break;
    case CargaConfiguracion::NoCreada:
        Aviso(QStringLiteral("No se ha podido guardar la configuración en el fichero COLEKTRA.CFG (%1). El programa "
                             "funcionará con la configuración inicial.")
                  .arg(error),
              forms::vbCritical);
        break;
    case CargaConfiguracion::Ilegible:
    case CargaConfiguracion::Danada:
        Aviso(QStringLiteral(
                  "El fichero de configuración (COLEKTRA.CFG) está dañado o no se puede leer (%1). El programa "
                  "no puede continuar.")
                  .arg(error),
              forms::vbCritical);
        return false;
    }

    if (!PedirClaveAcceso())
        return false;

    // The upgrade runs only when the recorded data version calls for one. Declining it, or a
    // failed upgrade, stops the start before the database is opened.
    if (necesitaActualizacion(p.DatosConfiguracion.VersionDatos) && !actualizarVersion())
        return false;

    inicio_ = std::make_unique<InicioPrograma>();
    inicio_->show();
    inicio_->repaint();
    // The splash screen is painted before the slow database open. User input is excluded so clicks
    // are not handled in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    {
        // A file of an older form has its indexes made again once, which takes seconds on a
        // big collection: the wait window shows how far it is.
        forms::UpgradeWait reconstruccion(
            QStringLiteral("Reorganizando los índices de la base de datos, espere por favor..."),
            [] { return std::make_unique<MsgGrande>(); });
        if (std::optional<db::Error> error;
            !AbrirBaseDatos(p.BaseDatos, ruta + QStringLiteral("colektra.dat"), false, &error)) {
            // The wait window and the splash are closed before the error, so neither stays over
            // the message.
            reconstruccion.close();
            inicio_.reset();
            Aviso(errorAbriendo(*error), forms::vbCritical);
            return false;
        }

        // Indexes are not created on a read-only database; a failure here only warns.
        if (p.BaseDatos.mode() != db::OpenMode::ReadOnly) {
            try {
                crearIndicesDeOrden(p.BaseDatos);
            } catch (const db::Error& e) {
                reconstruccion.close();
                // The program works without them; only ordering large collections is slower.
                Aviso(QStringLiteral("No se han podido crear los índices de ordenación de las fichas (%1). El programa "
                                     "funcionará igualmente, aunque más despacio al ordenar.")
                          .arg(e.description()),
                      forms::vbExclamation);
            }
        }
    }
    // A currency change stopped after converting the values gets their new name now.
    if (QString motivo; !completarCambioDivisa(p.BaseDatos, ficheroConfiguracion(), p.DatosConfiguracion, &motivo))
        Aviso(QStringLiteral(
                  "Las fichas están en la divisa de un cambio anterior, pero su nombre no se ha podido guardar "
                  "en el fichero COLEKTRA.CFG (%1). Se intentará de nuevo la próxima vez que se inicie el "
                  "programa.")
                  .arg(motivo),
              forms::vbExclamation);
    // Filters start empty on every run.
    p.FiltroMonedas = {};
    p.FiltroBilletes = {};
    p.FiltroSellos = {};
    cargarVentanasFicha();
    // The filter and table windows exist only after a successful open. Handlers that use them test
    // the pointers, because terminar resets both.
    filtrar_ = std::make_unique<Filtrar>(this);
    verTablas_ = std::make_unique<VerTablas>(this);
    // The table window opens the shared filter window modally for its collection.
    verTablas_->abrirFiltro = [this](QWidget*, QChar tipo) { filtrar_->mostrarModal(QString(tipo)); };
    verTablas_->abrirListados = [this](QWidget* dueno, QChar tipo) {
        // This is forwarded only while a lists opener is set.
        if (abrirListados)
            abrirListados(dueno, tipo);
    };
    setWindowTitle(QStringLiteral("Colektra v") + kVersionTexto + QStringLiteral(" para Windows 95/98/NT"));
    Label1->setText(Label1->text() + QLatin1Char(' ') + kVersionTexto);

    const QString fotos = p.DatosConfiguracion.CarpetaFotos;
    // QDir::mkdir creates only the last level of the path.
    if (!fotos.isEmpty() && !QFileInfo(fotos).isDir())
        QDir().mkdir(fotos);

    // The splash closes before the reminders, so their message boxes are not covered.
    inicio_.reset();

    // Today is turned into a day number, the same form in which the dates of the last backup and
    // compaction are stored.
    const double hoy = numeroDeDia(p.hoy());
    const RegistroConfiguracion& c = p.DatosConfiguracion;
    // When the configured backup program is missing, the reminder only informs. Otherwise it
    // offers to run the program, which also records today's date.
    if (tocaRecordatorio(c.CDiasCopiaSeguridad, c.FechaUltimaCopia, hoy)) {
        const QString pasados = QStringLiteral("Ha sobrepasado los ") + QString::number(c.CDiasCopiaSeguridad)
            + QStringLiteral(" días sin realizar copias de seguridad.");
        // Only a program that is there is offered to be run.
        if (c.ProgramaBackup.isEmpty() || !hayFichero(c.ProgramaBackup))
            Aviso(pasados + QLatin1Char(' ') + sinProgramaDeCopia(c.ProgramaBackup), forms::vbInformation);
        else if (Aviso(pasados + QStringLiteral(" ¿Quiere realizarlas ahora?"), forms::vbYesNo | forms::vbQuestion)
                 == forms::vbYes)
            HerramientasBackUp_Click();
    }
    // Accepting this runs a compaction, and a compaction that loses the database ends the program.
    if (tocaRecordatorio(c.CDiasSinCompactar, c.FechaUltimaCompactacion, hoy)
        && Aviso(QStringLiteral("Ha sobrepasado los ") + QString::number(c.CDiasSinCompactar)
                     + QStringLiteral(
                         " días sin realizar una reorganización de la base de datos. ¿Quiere realizarla ahora?"),
                 forms::vbYesNo | forms::vbQuestion)
            == forms::vbYes)
        HerramientasCompactar_Click();
    // False when the compaction above ended the program, so Form_Load calls terminar.
    return !p.terminado();
}

bool Principal::actualizarVersion()
{
    Programa& p = programa();
    const QString ruta = RutaPrograma();
    // Data already at the new layout (an upgrade whose version was never recorded) only
    // need the version recorded.
    if (DatosYaActualizados()) {
        p.DatosConfiguracion.VersionDatos = kVersionTexto;
        GuardarConfiguracion();
        return true;
    }
    // Declining keeps the old data, and the caller stops the start.
    if (forms::MsgBox(
            QStringLiteral("Ha actualizado la versión del programa. Antes de proceder a la actualización es MUY "
                           "IMPORTANTE que realice una COPIA DE SEGURIDAD para evitar problemas y pérdidas "
                           "de datos durante el proceso de actualización.Si trabaja en red, debe salir del "
                           "programa en todos los puestos excepto este antes de proceder.\r\r¿Desea "
                           "proceder a la actualización de los datos?"),
            forms::vbYesNo | forms::vbQuestion, QStringLiteral("Actualización de versión"), this)
        != forms::vbYes)
        return false;
    if (!hayFichero(ruta + QStringLiteral("colektra.act"))) {
        Aviso(QStringLiteral("El fichero necesario para actualizar el programa (COLEKTRA.ACT) no se encuentra. La "
                             "actualización no es posible."),
              forms::vbCritical);
        return false;
    }
    std::optional<db::Error> error;
    bool actualizados = false;
    {
        // The wait window exists only inside this block, so it is gone before any result message.
        MsgGrande espera;
        espera.mostrar(QStringLiteral("Actualizando versión, espere por favor..."));
        actualizados = ActualizarDatos(&error);
    }
    if (!actualizados) {
        Aviso(QStringLiteral("La actualización de datos no se ha realizado con éxito. Si trabaja en red, asegúrese de "
                             "que no hay nadie utilizando el programa en otro puesto. Error número ")
                  + numeroYMotivo(*error),
              forms::vbCritical);
        return false;
    }
    // Recorded before anything is shown: ended at the message, the next start must not
    // take the upgraded data for old ones.
    p.DatosConfiguracion.VersionDatos = kVersionTexto;
    GuardarConfiguracion();
    Aviso(QStringLiteral("La actualización de los datos ha sido correcta. Si lo desea puede consultar la ayuda del "
                         "programa para conocer las diferencias con la versión anterior."),
          forms::vbInformation);
    return true;
}

void Principal::ArchivoSalir_Click()
{
    // The second button, No, is the default, so pressing Enter does not leave.
    if (forms::MsgBox(QStringLiteral("¿Está seguro de querer abandonar el programa?"),
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      QStringLiteral("Salir de Colektra v") + kVersionTexto, this)
        != forms::vbYes)
        return;
    terminar();
}

// The splash and the table and filter windows are released before the database is closed. The
// record windows are unloaded after it.
void Principal::terminar()
{
    Programa& p = programa();
    inicio_.reset();
    verTablas_.reset();
    filtrar_.reset();
    CerrarBaseDatos(p.BaseDatos);
    descargarVentanasFicha();
    // saliendo_ is set before hide, so closeEvent accepts any close that follows.
    saliendo_ = true;
    hide();
    p.terminar();
}

void Principal::closeEvent(QCloseEvent* event)
{
    // Accepted once the program is ending. Otherwise the window's close button goes through the
    // same confirmation as Archivo > Salir, and a refusal keeps the window open.
    if (saliendo_ || programa().terminado()) {
        event->accept();
        return;
    }
    event->ignore();
    ArchivoSalir_Click();
}

void Principal::Fichero_Click(QChar tipo)
{
    // verTablas_ is null before the start completes and after terminar.
    if (!verTablas_)
        return;
    verTablas_->Tipo = QString(tipo);
    PunteroEspera(1, this);
    // The busy cursor covers only the reading. The window opens only when its table was filled.
    const bool leidas = verTablas_->rellenar();
    PunteroEspera(0, this);
    if (leidas)
        verTablas_->exec();
}

void Principal::Filtrar_Click(QChar tipo)
{
    if (filtrar_)
        filtrar_->mostrarModal(QString(tipo));
}

void Principal::Valoracion_Click(QChar tipo)
{
    // A null filter means the letter names no collection.
    const db::Selection* filtro = filtroColeccion(tipo);
    if (!filtro)
        return;
    // Yes values every record of the collection; No values only the ones the filter selects.
    const bool todas
        = Aviso(QStringLiteral(
                    "Seleccione SI para valorar todos las fichas del fichero o NO para valorar sólo las fichas "
                    "seleccionadas desde la ventana de filtro."),
                forms::vbYesNo | forms::vbQuestion)
        == forms::vbYes;
    Programa& p = programa();
    const QString tabla = tablaColeccion(tipo);
    try {
        // All of them from the indexes of the two values; the filtered ones read for those
        // two values alone.
        if (todas || filtro->where.isEmpty()) {
            // An empty table gets message 18 instead of a valuation.
            if (p.BaseDatos.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt64() < 1)
                MostrarMensaje(18);
            else
                ValorarTabla(p.BaseDatos, tabla);
            return;
        }
        // Only the two value columns are read, limited by the filter's condition.
        db::Recordset valores = p.BaseDatos.openRecordset(
            QStringLiteral("SELECT ValorCompra, ValorMercado FROM ") + tabla, {}, filtro->where);
        if (valores.recordCount() < 1)
            MostrarMensaje(18);
        else
            ValorarFichero(valores);
        valores.close();
    } catch (const db::Error& e) {
        // A database error from any of these reads is shown and the valuation is abandoned.
        Aviso(QStringLiteral("No se han podido leer las fichas.\r\n\r\n") + textoError(e), forms::vbExclamation);
    }
}

void Principal::VerOpciones_Click()
{
    Configuracion ventana(this);
    ventana.exec();
}

void Principal::HerramientasPassword_Click()
{
    ClaveAcceso ventana(this);
    ventana.exec();
}

void Principal::HerramientasCompactar_Click()
{
    if (Aviso(QStringLiteral(
                  "Se va a proceder a la compactación y reorganización de la base de datos. Este proceso puede "
                  "llevar un tiempo si el volumen de datos es grande. Si trabaja en red, asegúrese de que todos "
                  "los usuarios han abandonado el programa. ¿Desea continuar?"),
              forms::vbYesNo | forms::vbQuestion)
        != forms::vbYes)
        return;

    // CompactarDatos reports through this result: a lost database, a failure, or the initial size
    // in bytes.
    Compactacion hecha;
    {
        // The wait window keeps the main window disabled for as long as it exists.
        MsgGrande espera;
        espera.mostrar(QStringLiteral("Compactando, espere por favor..."));
        hecha = CompactarDatos();
    }
    // This is checked first, since a lost database makes the other results moot.
    if (hecha.sinBaseDatos) {
        // Without its database the program cannot go on.
        Aviso(errorAbriendo(*hecha.sinBaseDatos), forms::vbCritical);
        terminar();
        return;
    }
    if (hecha.fallo) {
        Aviso(textoFalloCompactacion(*hecha.fallo), forms::vbCritical);
        return;
    }
    Programa& p = programa();
    const QString datos = RutaPrograma() + QStringLiteral("colektra.dat");
    // The final size is read from the file after compaction and shown beside the initial size from
    // the result.
    const qint64 final = QFileInfo(datos).size();
    Aviso(QStringLiteral("Operación realizada con éxito.\r\n\r\n- Tamaño incial: ")
              + runtime::Str(double(hecha.tamanoInicial)) + QStringLiteral(" bytes.\r\n- Tamaño final:   ")
              + runtime::Str(double(final)) + QStringLiteral(" bytes."),
          forms::vbOKOnly | forms::vbQuestion);
    // The date is recorded only after a successful compaction, which resets the reminder's count
    // of days.
    p.DatosConfiguracion.FechaUltimaCompactacion = numeroDeDia(p.hoy());
    GuardarConfiguracion();
}

void Principal::HerramientasBackUp_Click()
{
    Programa& p = programa();
    const QString programaCopia = p.DatosConfiguracion.ProgramaBackup;
    // An empty setting and a program that does not exist get the same message.
    if (programaCopia.isEmpty() || !hayFichero(programaCopia)) {
        Aviso(QStringLiteral("El programa asociado al BackUp no ha sido encontrado, debe seleccionar uno en la "
                             "configuración del programa."),
              forms::vbInformation);
        return;
    }
    // A program that fails to start leaves the date of the last backup unchanged.
    if (!EjecutarPrograma(programaCopia)) {
        MostrarMensaje(4);
        return;
    }
    // The date is recorded once the backup program has started.
    p.DatosConfiguracion.FechaUltimaCopia = numeroDeDia(p.hoy());
    GuardarConfiguracion();
}

void Principal::HerramientasEscaner_Click() { EjecutarEscaner(); }

void Principal::AyudaTemasDeAyuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 10); }

void Principal::AyudaCambios_Click() { MostrarAyuda(QStringLiteral("&H1"), 20); }

void Principal::AyudaWeb_Click()
{
    // A browser that cannot be opened gets the same message 4 as a failed program launch.
    if (!shell::openUrl(QUrl(QString::fromLatin1(kPaginaWeb))))
        MostrarMensaje(4);
}

void Principal::AyudaAcercaDe_Click()
{
    AcercaDe ventana(this);
    ventana.exec();
}

} // namespace colektra
