/*
 * Shows each of three dialogs modally: each function builds the dialog on the stack over the given
 * parent, and it is destroyed when exec returns.
 */
#include "zentrafix/frame/modal_windows.h"

#include "zentrafix/frame/euros.h"
#include "zentrafix/frame/frm_about.h"
#include "zentrafix/masters/calculanif.h"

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
