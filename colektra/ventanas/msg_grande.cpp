/*
 * Disables the main window, if there is one, while the wait window exists and re-enables it on
 * destruction; the window is first sized to its text and then centred.
 */
#include "colektra/ventanas/msg_grande.h"

#include "colektra/core/programa.h"
#include "colektra/ventanas/ventanas.h"

namespace colektra {

MsgGrande::MsgGrande() : forms::WaitWindow(QStringLiteral("Compactando fichero, espere por favor...")) { Form_Load(); }

MsgGrande::~MsgGrande() { Form_Unload(); }

void MsgGrande::Form_Load()
{
    if (QWidget* principal = programa().principal)
        principal->setEnabled(false);
    adjustSize();
    CentrarFormulario(this);
}

void MsgGrande::Form_Unload()
{
    if (QWidget* principal = programa().principal)
        principal->setEnabled(true);
}

} // namespace colektra
