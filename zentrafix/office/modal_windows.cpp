/*
 * Each function builds its dialog on the stack with the given parent and runs it modally,
 * returning only once the dialog closes.
 */
#include "zentrafix/office/modal_windows.h"

#include "zentrafix/office/calculanif.h"
#include "zentrafix/office/euros.h"
#include "zentrafix/office/frm_about.h"

namespace zentrafix {

void showAbout(QWidget* parent)
{
    frmAbout about(parent);
    about.exec();
}

void showEuros(QWidget* parent)
{
    EUROS euros(parent);
    euros.exec();
}

void showCalculaNif(QWidget* parent)
{
    CALCULANIF dialog(parent);
    dialog.exec();
}

} // namespace zentrafix
