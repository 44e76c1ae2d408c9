/*
 * Runs the configuration dialog: a sorted list of groups whose selection shows that group's
 * programs, buttons that add, change or delete groups, and the controls that hold the default
 * options. Adding and changing open a Form4 editor modally through editGroup, after which the
 * group list is reloaded; deleting reloads the list itself. Aceptar writes the settings with
 * GuardarConfiguracion and hides the dialog only when that succeeds. Cancelar, Escape and the
 * close box hide it without writing. The default-group combo refills its list whenever the user
 * moves focus into it.
 */
#include "pivola/form2.h"

#include "pivola/configuration.h"
#include "pivola/form4.h"
#include "pivola/group_operations.h"
#include "pivola/help.h"
#include "pivola/program.h"
#include "pivola/window_setup.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace pivola {

Form2::Form2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Configuración"));

    Frame1 = new QGroupBox(QStringLiteral("Grupos y programas"), this);
    place(Frame1, 0, 0, 5895, 2655);
    Label1 = new QLabel(QStringLiteral("Grupos de programas:"), Frame1);
    place(Label1, 120, 240, 1695, 255);
    List1 = new QListWidget(Frame1);
    // Sorting keeps the group names alphabetical whatever order CargarGrupos adds them in.
    List1->setSortingEnabled(true);
    place(List1, 120, 480, 3135, 1584);
    Label2 = new QLabel(QStringLiteral("Programas asociados:"), Frame1);
    place(Label2, 3360, 240, 1575, 255);
    List2 = new QListWidget(Frame1);
    // Disabled: the program list only displays the selected group's program names.
    List2->setEnabled(false);
    place(List2, 3360, 480, 2415, 1968);
    Command1 = new QPushButton(QStringLiteral("Agrega&r"), Frame1);
    place(Command1, 120, 2160, 975, 375);
    Command2 = new QPushButton(QStringLiteral("&Modificar"), Frame1);
    place(Command2, 1200, 2160, 975, 375);
    Command3 = new QPushButton(QStringLiteral("&Eliminar"), Frame1);
    place(Command3, 2280, 2160, 975, 375);

    Frame2 = new QGroupBox(QStringLiteral("Opciones por defecto"), this);
    place(Frame2, 0, 2760, 5895, 1335);
    Label3 = new QLabel(QStringLiteral("¿Qué grupo desea por defecto?"), Frame2);
    place(Label3, 120, 240, 2415, 255);
    Combo1 = new QComboBox(Frame2);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 120, 480, 3135, 315);
    Check2 = new QCheckBox(QStringLiteral("I&niciar Pivola minimizado"), Frame2);
    place(Check2, 120, 960, 2295, 255);
    Line1 = new QFrame(Frame2);
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The line starts 15 units left of 3480 and is 30 wide, so it is centred on 3480.
    place(Line1, 3480 - 15, 240, 30, 960);
    Check1 = new QCheckBox(QStringLiteral("Comunicar &errores"), Frame2);
    // The box is checked before the toggled connection below exists, so Check1_Click does not run
    // here; the option buttons start enabled, which matches this state.
    Check1->setChecked(true);
    place(Check1, 3720, 240, 1575, 255);
    Option1 = new QRadioButton(QStringLiteral("De forma &individual"), Frame2);
    Option1->setChecked(true);
    place(Option1, 3960, 480, 1695, 255);
    Option2 = new QRadioButton(QStringLiteral("De forma &colectiva"), Frame2);
    place(Option2, 3960, 720, 1695, 255);

    Command4 = new QPushButton(QStringLiteral("&Aceptar"), this);
    place(Command4, 2400, 4200, 1095, 375);
    Command5 = new QPushButton(QStringLiteral("&Cancelar"), this);
    place(Command5, 3600, 4200, 1095, 375);
    Command6 = new QPushButton(QStringLiteral("A&yuda"), this);
    place(Command6, 4800, 4200, 1095, 375);
    // With auto-default off, no button becomes the default when it takes focus, so Enter in the
    // list or the combo presses nothing.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6})
        b->setAutoDefault(false);

    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Combo1);
    setTabOrder(Combo1, Check2);
    setTabOrder(Check2, Check1);
    setTabOrder(Check1, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);

    connect(Check1, &QCheckBox::toggled, this, &Form2::Check1_Click);
    // Reloading or clearing the list also changes the selection. The guard calls List1_Click only
    // while an item is selected, so it never looks up an empty name.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty())
            List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2::Command6_Click);
    Combo1->installEventFilter(this);

    shell::setHelpContext(this, kHelpConfiguration);
    shell::installHelpKey(this, Program::instance().helpBook());
    fixAndCentre(this, 5895, 4620);
}

void Form2::showModally()
{
    // Focus goes to the group list and the lists are refilled before exec blocks until the dialog
    // hides.
    List1->setFocus();
    Form_Activate();
    exec();
}

void Form2::Form_Activate()
{
    CargarGrupos(List1);
    // A reload does not restore the previous selection, so the program list is emptied to match.
    List2->clear();
}

void Form2::Check1_Click()
{
    const bool on = Check1->isChecked();
    // Both option buttons follow Comunicar errores: they are usable only while errors are
    // reported.
    Option1->setEnabled(on);
    Option2->setEnabled(on);
}

void Form2::Combo1_GotFocus() { CargarGrupos(Combo1); }

QString Form2::selectedGroup() const
{
    const auto selected = List1->selectedItems();
    // Returns an empty string when nothing is selected, which callers treat as no group chosen.
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void Form2::List1_Click()
{
    const GrupoAplicaciones record = LeerGrupo(selectedGroup());
    List2->clear();
    // Entries whose name is blank after trimming are left out, so a program kept only by its path
    // is not listed.
    for (const AplicacionGrupo& entry : record.Aplicaciones)
        if (!trimBlanks(entry.Nombre).isEmpty())
            List2->addItem(entry.Nombre);
}

void Form2::Command1_Click()
{
    Form4 editor(this);
    editor.Text1->setText(QString());
    for (int i = 0; i < kEntryCount; ++i) {
        editor.Text2[i]->setText(QString());
        editor.Text3[i]->setText(QString());
        editor.Check1[i]->setChecked(false);
    }
    editGroup(&editor);
}

void Form2::Command2_Click()
{
    const QString name = selectedGroup();
    if (name.isEmpty()) {
        Aviso(QStringLiteral("Debe seleccionar un grupo de aplicaciones antes de modificar."), forms::vbExclamation);
        return;
    }
    const GrupoAplicaciones record = LeerGrupo(name);
    Form4 editor(this);
    editor.Text1->setText(trimBlanks(record.Nombre));
    for (int i = 0; i < kEntryCount; ++i) {
        const AplicacionGrupo& entry = record.Aplicaciones[i];
        // A program with a path but no name keeps its path, so that storing the group again
        // does not drop it.
        editor.Text2[i]->setText(trimBlanks(entry.Nombre));
        editor.Text3[i]->setText(trimBlanks(entry.Ruta));
        // Only a stored value of 1 checks Minimizado; any other value leaves it clear.
        editor.Check1[i]->setChecked(entry.Minimizado == 1);
    }
    editGroup(&editor);
}

void Form2::editGroup(Form4* editor)
{
    // The list is reloaded whether the editor was accepted or cancelled, which also drops the
    // selection.
    editor->exec();
    Form_Activate();
}

void Form2::Command3_Click()
{
    const QString name = selectedGroup();
    if (name.isEmpty()) {
        Aviso(QStringLiteral("Debe seleccionar un grupo de aplicaciones antes de eliminar."), forms::vbExclamation);
        return;
    }
    // The name is shown upper-cased; any answer other than No goes on to delete.
    if (Aviso(QStringLiteral("¿Está seguro de que desea eliminar el grupo ") + name.toUpper() + QStringLiteral("?"),
              forms::vbYesNo + forms::vbExclamation)
        == forms::vbNo)
        return;
    MostrarMensaje(QStringLiteral("Eliminando, espere por favor..."));
    if (!EliminarGrupo(name)) {
        // The file is as it was: the list and the selection stay for another try.
        MostrarMensaje(QString());
        return;
    }
    // After a successful delete the list is reloaded and the program list emptied, because the
    // selected group is gone.
    CargarGrupos(List1);
    List2->clear();
    MostrarMensaje(QString());
}

void Form2::Command4_Click()
{
    // When saving fails, the dialog stays open with its controls as they are, so the user can
    // correct them or cancel.
    if (GuardarConfiguracion())
        Command5_Click();
}

// Calls the base reject directly: reject itself is overridden to call this method, so going
// through it would recurse.
void Form2::Command5_Click() { QDialog::reject(); }

void Form2::Command6_Click() { MostrarAyuda(kHelpConfiguration); }

void Form2::reject() { Command5_Click(); }

void Form2::setOption(QRadioButton* option, bool selected)
{
    if (selected) {
        option->setChecked(true);
        return;
    }
    // A checked auto-exclusive button refuses to be unchecked, so exclusivity is switched off
    // around setChecked(false). This is how both options can end up cleared.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    // Same rule as the main window: the combo refills only when movedByUser accepts the focus
    // event, and the event always goes on to the combo.
    if (event->type() == QEvent::FocusIn && watched == Combo1 && movedByUser(static_cast<QFocusEvent*>(event)))
        Combo1_GotFocus();
    return QDialog::eventFilter(watched, event);
}

} // namespace pivola
