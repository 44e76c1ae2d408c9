/*
 * Runs the group editor: a group name and kRows rows, each with a program name, a Buscar button, a
 * path and a Minimizado box. Each text change enforces a length limit, cutting the text with a
 * warning, and enables that row's controls. Form_Load runs those handlers once, so a blank row
 * starts with Buscar and Minimizado disabled. Buscar asks the current file chooser, which
 * setFileChooser can replace, for a path. Aceptar builds a GrupoAplicaciones from the fields, asks
 * before overwriting a group that exists, and closes the editor only when nothing failed.
 */
#include "pivola/form4.h"

#include "pivola/group_operations.h"
#include "pivola/help.h"
#include "pivola/program.h"
#include "pivola/window_setup.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pivola {
namespace {

// Accepts only an existing file. filters.value(selected) gives an empty filter name when the index
// is out of range. Returns no value when the dialog is cancelled or nothing was picked.
std::optional<QString> chooseWithDialog(QWidget* parent, const QStringList& filters, int selected)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(selected));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

Form4::FileChooser& chooser()
{
    // A function-local static, so the chooser is set up on first use and shared by every editor
    // until setFileChooser changes it.
    static Form4::FileChooser current = chooseWithDialog;
    return current;
}

// The old runtime writes a number with a blank where a minus sign would go.
QString limitMessage(const QString& start, int limit)
{
    return start + QLatin1Char(' ') + QString::number(limit) + QStringLiteral(" caracteres.");
}

} // namespace

void Form4::setFileChooser(FileChooser fileChooser)
{
    // An empty chooser restores the file dialog instead of leaving nothing to call.
    chooser() = fileChooser ? std::move(fileChooser) : chooseWithDialog;
}

QStringList Form4::fileFilters()
{
    return {QStringLiteral("Archivos ejecutables (*.exe *.com *.bat)"),
            QStringLiteral("Ejecutables windows (*.exe *.pif)"), QStringLiteral("Todos los archivos (*)")};
}

Form4::Form4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Añadir grupo"));

    Frame1 = new QGroupBox(QStringLiteral("Datos"), this);
    place(Frame1, 0, 0, 6135, 735);
    Label1 = new QLabel(QStringLiteral("&Nombre del grupo de aplicaciones"), Frame1);
    place(Label1, 120, 240, 2535, 255);
    Text1 = new QLineEdit(Frame1);
    place(Text1, 2760, 240, 3255, 285);
    Label1->setBuddy(Text1);
    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    place(Command1, 6240, 240, 975, 375);
    Command2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    place(Command2, 7320, 240, 975, 375);
    Command3 = new QPushButton(QStringLiteral("A&yuda"), this);
    place(Command3, 8400, 240, 975, 375);

    Frame2 = new QGroupBox(QStringLiteral("Aplicaciones asociadas"), this);
    place(Frame2, 0, 840, 9375, 4095);
    Line1 = new QFrame(Frame2);
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    place(Line1, 1200 - 15, 240, 30, 3720);
    QWidget* previous = Text1;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 360 apart: row 0 sits at 360, row 1 at 720, and so on.
        const int top = 360 + 360 * i;
        Label2[i] = new QLabel(QStringLiteral("Aplicación %1").arg(i + 1), Frame2);
        place(Label2[i], 120, top, 975, 255);
        Label3[i] = new QLabel(QStringLiteral("Nombre"), Frame2);
        place(Label3[i], 1320, top, 615, 255);
        Text2[i] = new QLineEdit(Frame2);
        place(Text2[i], 2040, top, 1455, 285);
        Command4[i] = new QPushButton(QStringLiteral("Buscar"), Frame2);
        place(Command4[i], 3600, top, 735, 255);
        Text3[i] = new QLineEdit(Frame2);
        place(Text3[i], 4440, top, 3615, 285);
        Check1[i] = new QCheckBox(QStringLiteral("Minimizado"), Frame2);
        place(Check1[i], 8160, top, 1095, 255);
        // Tab order runs from the group name through each row's name, Buscar, path and Minimizado,
        // then to Aceptar, Cancelar and Ayuda.
        for (QWidget* w : {static_cast<QWidget*>(Text2[i]), static_cast<QWidget*>(Command4[i]),
                           static_cast<QWidget*>(Text3[i]), static_cast<QWidget*>(Check1[i])}) {
            setTabOrder(previous, w);
            previous = w;
        }
        // The row index is captured by value, so each row's signals reach the handlers with its
        // own index.
        connect(Text2[i], &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
        connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    }
    setTabOrder(previous, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    for (QPushButton* b : Command4)
        b->setAutoDefault(false);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    connect(Text1, &QLineEdit::textChanged, this, &Form4::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);

    shell::setHelpContext(this, kHelpEditor);
    shell::installHelpKey(this, Program::instance().helpBook());
    fixAndCentre(this, 9375, 4950);
    // Running the change handlers on the empty fields disables every Buscar and Minimizado until
    // text is entered.
    Form_Load();
    Text1->setFocus();
}

void Form4::Form_Load()
{
    for (int i = 0; i < kRows; ++i) {
        Text2_Change(i);
        Text3_Change(i);
    }
}

void Form4::Text1_Change()
{
    if (Text1->text().size() > kGroupNameWidth) {
        Aviso(limitMessage(QStringLiteral("El nombre del grupo no puede pasar de"), kGroupNameWidth),
              forms::vbExclamation);
        // Setting the shortened text fires textChanged again, but the new text is within the
        // limit, so the warning appears once.
        Text1->setText(Text1->text().left(kGroupNameWidth));
    }
}

void Form4::Text2_Change(int i)
{
    const QString text = Text2[i]->text();
    if (text.isEmpty()) {
        // Text2_Change and Text3_Change both set Buscar, and the field that changed last decides
        // its state. For example, typing a name enables Buscar even while the path is empty.
        Command4[i]->setEnabled(false);
        return;
    }
    Command4[i]->setEnabled(true);
    if (text.size() > kEntryNameWidth) {
        Aviso(limitMessage(QStringLiteral("El nombre de la aplicación no puede pasar de"), kEntryNameWidth),
              forms::vbExclamation);
        Text2[i]->setText(text.left(kEntryNameWidth));
    }
}

void Form4::Text3_Change(int i)
{
    const QString text = Text3[i]->text();
    if (text.isEmpty()) {
        Check1[i]->setEnabled(false);
        Command4[i]->setEnabled(false);
        return;
    }
    Check1[i]->setEnabled(true);
    Command4[i]->setEnabled(true);
    if (text.size() > kPathWidth) {
        Aviso(limitMessage(QStringLiteral("La ruta de acceso de la aplicación no puede pasar de"), kPathWidth),
              forms::vbExclamation);
        Text3[i]->setText(text.left(kPathWidth));
    }
}

void Form4::Command4_Click(int i)
{
    // The chooser is offered all three filters with the first one selected; a cancelled or empty
    // choice leaves the path as it was.
    const std::optional<QString> chosen = chooser()(this, fileFilters(), 0);
    if (!chosen || chosen->isEmpty())
        return;
    if (chosen->size() <= kPathWidth) {
        Text3[i]->setText(*chosen);
        return;
    }
    Aviso(QStringLiteral("La ruta de acceso al programa supera los ") + QString::number(kPathWidth)
              + QStringLiteral("caracteres."),
          forms::vbExclamation);
    // Clearing the path runs Text3_Change, which disables this row's Buscar and Minimizado.
    Text3[i]->setText(QString());
}

void Form4::Command1_Click()
{
    // Only a name that is blank after trimming is refused; all the rows may be empty.
    if (trimBlanks(Text1->text()).isEmpty()) {
        Aviso(QStringLiteral("Debe especificar al menos el nombre del grupo."), forms::vbExclamation);
        return;
    }
    GrupoAplicaciones record;
    record.setNombre(Text1->text());
    for (int i = 0; i < kRows; ++i) {
        AplicacionGrupo& entry = record.Aplicaciones[i];
        entry.setNombre(Text2[i]->text());
        entry.setRuta(Text3[i]->text());
        entry.Minimizado = Check1[i]->isChecked() ? 1 : 0;
    }

    // The existence check uses the trimmed name, while the record was given the text as typed.
    const QString name = trimBlanks(Text1->text());
    bool stored = true;
    if (ExisteGrupo(name)) {
        // No is the default button. Answering No skips GrabarGrupo and leaves stored true, so the
        // editor closes without writing.
        if (Aviso(QStringLiteral("Este grupo ya existe, ¿Está seguro de que desea actualizar su contenido?"),
                  forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2)
            == forms::vbYes)
            stored = GrabarGrupo(record);
    } else {
        stored = GrabarGrupo(record);
    }
    if (!stored)
        return; // the message said why; the editor stays open with what was typed
    accept();
}

// Calls the base reject directly, because reject is overridden to call this method.
void Form4::Command2_Click() { QDialog::reject(); }

void Form4::Command3_Click() { MostrarAyuda(kHelpEditor); }

void Form4::reject() { Command2_Click(); }

} // namespace pivola
