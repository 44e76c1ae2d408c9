/*
 * Builds the print options dialog, with every size and position given in twips, and turns a click
 * on its print button into a printout. The reading text is written to the work file and read back
 * as lines, planned into pages for the chosen option, and handed to the printer callback. A
 * successful print closes the dialog with accept; a failure keeps it open.
 */
#include "arcanilla/frm_prn.h"

#include "arcanilla/first_start.h"
#include "arcanilla/look.h"
#include "arcanilla/reading.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace arcanilla {

FrmPrn::FrmPrn(PrintSource source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), source_(std::move(source))
{
    setWindowTitle(QStringLiteral("Opciones de Impresión"));
    setWindowIcon(programIcon());
    setFixedSize(forms::twipsToPixels(4755, 3705));
    move(forms::twipsToPixels(2340), forms::twipsToPixels(1245));

    Picture1 = new QLabel(this);
    Picture1->setGeometry(forms::twipsRect(240, 480, 1455, 1815));
    Picture1->setPixmap(QPixmap::fromImage(storedPicture(QStringLiteral("printer"))));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const std::array<QString, 3> captions{QStringLiteral("Sólo texto"), QStringLiteral("Sólo gráficos"),
                                          QStringLiteral("Texto y gráficos")};
    const std::array<int, 3> widths{1695, 2175, 2055};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[static_cast<std::size_t>(i)], this);
        option->setGeometry(forms::twipsRect(1920, 480 + 720 * i, widths[static_cast<std::size_t>(i)], 495));
        option->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75));
        option->setCursor(programCursor());
        Opcion1[static_cast<std::size_t>(i)] = option;
    }
    // Text and pictures is the choice when the dialog opens.
    Opcion1[2]->setChecked(true);

    Frame1 = new QFrame(this);
    Frame1->setGeometry(forms::twipsRect(240, 2520, 4215, 135));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);

    Command1[0] = new QPushButton(QStringLiteral("&Imprimir"), this);
    Command1[0]->setGeometry(forms::twipsRect(1920, 3000, 1215, 495));
    Command1[0]->setDefault(true);
    Command1[1] = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command1[1]->setGeometry(forms::twipsRect(3240, 3000, 1215, 495));
    for (auto& [index, button] : Command1) {
        button->setCursor(programCursor());
        // Each button's map key is captured, so Command1_Click knows which button was pressed: 0
        // prints and any other key cancels.
        connect(button, &QPushButton::clicked, this, [this, i = index] { Command1_Click(i); });
    }
}

PrintChoice FrmPrn::choice() const
{
    // The first checked option wins; when neither of the first two is checked, the choice is text
    // and pictures.
    if (Opcion1[0]->isChecked())
        return PrintChoice::SoloTexto;
    return Opcion1[1]->isChecked() ? PrintChoice::SoloGraficos : PrintChoice::TextoYGraficos;
}

void FrmPrn::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    QString error;
    // Writing the edited reading to the work file and reading it back gives the lines the plan is
    // built from. No lines means an error has been set, and nothing is printed.
    const auto lines = writeWorkFileForPrint(source_.folder, source_.text, &error);
    if (lines) {
        const PrintPlan plan = planPrint(choice(), source_.spread, *lines, source_.sizes);
        if (printer(plan, source_.pictures, &error)) {
            accept();
            return;
        }
    }
    if (!error.isEmpty()) // else the printer has told the user already
        forms::MsgBox(error, forms::vbCritical, QString::fromLatin1(kProgramTitle), this);
}

} // namespace arcanilla
