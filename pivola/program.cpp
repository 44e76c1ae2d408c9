/*
 * Holds the one shared Program, created on first use. Also holds the helpers that show message
 * boxes with the program's title and write the main window's status line.
 */
#include "pivola/program.h"

#include "pivola/form1.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>

namespace pivola {

Program& Program::instance()
{
    static Program program;
    return program;
}

QString Program::folder() const { return forms::dataFolder(QStringLiteral("pivola")); }

Form2* Program::form2() const { return form1_ ? form1_->form2() : nullptr; }

void Program::end()
{
    ended_ = true;
    // With no event loop running, exit would do nothing, so only ended_ records the end for the
    // starting code to check.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

int Aviso(const QString& prompt, int style) { return forms::MsgBox(prompt, style, QString::fromLatin1(kTitle)); }

void MostrarMensaje(const QString& text)
{
    if (Form1* form = Program::instance().form1()) {
        form->LineaMensajes->setText(text);
        form->LineaMensajes->repaint();
    }
}

} // namespace pivola
