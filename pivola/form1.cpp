/*
 * Builds Pivola's main window and routes its buttons to group launching, the configuration dialog,
 * help, the about box and quitting. The constructor lays out the controls, registers the window
 * with Program and creates the one Form2 that holds the default options. Form_Load must run after
 * the constructor, because it fills those controls with the settings and then reads Form2's check
 * boxes and default-group combo. The event filter catches focus changes on the group combo and the
 * exit check box, to refill the group list and to save the settings. Each activation clears the
 * status line, and closing the window ends the program.
 */
#include "pivola/form1.h"

#include "pivola/configuration.h"
#include "pivola/form2.h"
#include "pivola/form3.h"
#include "pivola/group_launch.h"
#include "pivola/group_operations.h"
#include "pivola/help.h"
#include "pivola/program.h"
#include "pivola/window_setup.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace pivola {

// The flags give a title bar with system menu, minimize and close buttons, and no maximize button.
Form1::Form1(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    registerResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pivola"));
    setWindowIcon(QIcon(QStringLiteral(":/pivola/pivola.png")));

    // Positions use the same units as fixAndCentre below. The frame's width of 4455 matches the
    // window width, and the status line, at top 2250 with height 285, ends at 2535, inside the
    // window height of 2550.
    Frame1 = new QGroupBox(QStringLiteral("Opciones"), this);
    place(Frame1, 0, 0, 4455, 2175);
    Command1 = new QPushButton(QStringLiteral("&Lanzar grupo"), Frame1);
    place(Command1, 120, 240, 2055, 375);
    Command2 = new QPushButton(QStringLiteral("&Configuración"), Frame1);
    place(Command2, 2280, 225, 2055, 375);
    Command4 = new QPushButton(QStringLiteral("A&yuda"), Frame1);
    place(Command4, 120, 720, 1335, 375);
    Command5 = new QPushButton(QStringLiteral("&Acerca de..."), Frame1);
    place(Command5, 1560, 720, 1335, 375);
    Command6 = new QPushButton(QStringLiteral("&Salir"), Frame1);
    place(Command6, 3000, 720, 1335, 375);
    Label1 = new QLabel(QStringLiteral("Grupo a lanzar"), Frame1);
    place(Label1, 120, 1200, 1215, 255);
    Combo1 = new QComboBox(Frame1);
    // Editable so that a group name can be typed, while NoInsert keeps typed text out of the list;
    // Command1_Click reads whatever text the box shows.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 120, 1440, 4215, 315);
    Check1 = new QCheckBox(QStringLiteral("A&bandonar Pivola justo depués de lanzar el grupo"), Frame1);
    place(Check1, 120, 1800, 4215, 255);
    LineaMensajes = new QLabel(this);
    LineaMensajes->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(LineaMensajes, 0, 2250, 4425, 285);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command4->setObjectName(QStringLiteral("Command4"));
    Command5->setObjectName(QStringLiteral("Command5"));
    Command6->setObjectName(QStringLiteral("Command6"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Check1->setObjectName(QStringLiteral("Check1"));
    LineaMensajes->setObjectName(QStringLiteral("LineaMensajes"));

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);
    setTabOrder(Command6, Combo1);
    setTabOrder(Combo1, Check1);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    // Only focus changes on these two controls are watched; eventFilter turns them into
    // Combo1_GotFocus and Check1_LostFocus.
    Combo1->installEventFilter(this);
    Check1->installEventFilter(this);

    shell::setHelpContext(this, kHelpMainKey);
    fixAndCentre(this, 4455, 2550);

    Program::instance().setForm1(this);
    // form2_ must exist before Form_Load runs, because Form_Load reads Form2's controls directly
    // and LeerConfiguracion fills them.
    form2_ = new Form2(this);
}

Form1::~Form1()
{
    // Clears the registration only if it still names this window, so destroying an older Form1
    // does not unregister one that registered later.
    if (Program::instance().form1() == this)
        Program::instance().setForm1(nullptr);
}

void Form1::Form_Load(const QString& arguments)
{
    setWindowTitle(QStringLiteral("Pivola 32 bits"));
    LeerConfiguracion();
    if (shell::hasHelpBook(Program::instance().helpBook()))
        shell::installHelpKey(this, Program::instance().helpBook());

    if (!arguments.isEmpty()) {
        // The first character of the argument text is dropped, so "/Oficina" looks up the group
        // Oficina.
        const QString name = arguments.mid(1);
        const GrupoAplicaciones record = LeerGrupo(name, true);
        // A blank record means the group could not be read. The warning appears only while Form2's
        // Comunicar errores box is checked; otherwise startup goes on silently.
        if (record.isBlank()) {
            if (form2_->Check1->isChecked())
                Aviso(QStringLiteral("Error en la linea de comandos al lanzar el grupo '") + name
                          + QStringLiteral("'. Verifique que tecleó correctamente las mayúsculas, minúsculas y los "
                                           "espacios en blanco."),
                      forms::vbExclamation);
        } else {
            LanzarGrupo(record);
            // Launching may end the program, and returning then skips minimizing and filling the
            // group box.
            if (Program::instance().ended())
                return;
        }
    }
    if (form2_->Check2->isChecked())
        setWindowState(windowState() | Qt::WindowMinimized);
    // The default group from the configuration window becomes the text offered for launching.
    Combo1->setEditText(form2_->Combo1->currentText());
}

// An empty message clears the status line; this runs on activation and after each dialog this
// window opens.
void Form1::Form_Activate() { MostrarMensaje(QString()); }

void Form1::Command1_Click()
{
    // The text is used as is, without trimming; only a completely empty box is refused here.
    const QString name = Combo1->currentText();
    if (name.isEmpty()) {
        Aviso(QStringLiteral("Debe especificar un grupo de programas a lanzar."), forms::vbExclamation);
        return;
    }
    const GrupoAplicaciones record = LeerGrupo(name);
    if (record.isBlank()) {
        Aviso(QStringLiteral("El grupo '") + name + QStringLiteral("' no existe, seleccione uno de la lista."),
              forms::vbExclamation);
        return;
    }
    LanzarGrupo(record);
}

void Form1::Command2_Click()
{
    form2_->showModally();
    Form_Activate();
}

void Form1::Command4_Click() { MostrarAyuda(kHelpMainButton); }

void Form1::Command5_Click()
{
    Form3 about(this);
    about.exec();
    Form_Activate();
}

void Form1::Command6_Click()
{
    // No is the default button, so pressing Enter keeps Pivola running; any answer other than No
    // ends it.
    if (Aviso(QStringLiteral("¿Está seguro de que desea abandonar el programa?"),
              forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2)
        != forms::vbNo)
        Program::instance().end();
}

// Refills the combo's group list each time the user moves focus into it, so groups added or
// deleted in the configuration window appear.
void Form1::Combo1_GotFocus() { CargarGrupos(Combo1); }

// Leaving the check box writes all six settings, so its state is saved without going through the
// configuration window.
void Form1::Check1_LostFocus() { GuardarConfiguracion(); }

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Both handlers run only when movedByUser accepts the focus event.
    if (event->type() == QEvent::FocusIn && watched == Combo1 && movedByUser(static_cast<QFocusEvent*>(event)))
        Combo1_GotFocus();
    else if (event->type() == QEvent::FocusOut && watched == Check1 && movedByUser(static_cast<QFocusEvent*>(event)))
        Check1_LostFocus();
    // The event is never consumed, so the controls still receive their own focus events.
    return QWidget::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close, and Program::end is asked to end the program however the
    // close was started.
    event->accept();
    Program::instance().end();
}

} // namespace pivola
