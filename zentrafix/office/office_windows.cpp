/*
 * Registers each office window with the window registry under a fixed name, paired with a factory
 * that builds a new window when called. Only the "Formato" factory passes on the parent the
 * registry hands it; every other window is built without a parent. Names keep the case written
 * here, so "Formato", "Tarifa" and "Lreparado" stand beside upper-case names such as "FCLIENTES".
 */
#include "zentrafix/office/office_windows.h"

#include "zentrafix/office/ap.h"
#include "zentrafix/office/configuracion.h"
#include "zentrafix/office/formato.h"
#include "zentrafix/office/entradas.h"
#include "zentrafix/office/existencias.h"
#include "zentrafix/office/farticulos.h"
#include "zentrafix/office/fclientes.h"
#include "zentrafix/office/historicoclientes.h"
#include "zentrafix/office/lcliente.h"
#include "zentrafix/office/lpendiente.h"
#include "zentrafix/office/lreparado.h"
#include "zentrafix/office/salidas.h"
#include "zentrafix/office/tarifa.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineOfficeWindows(forms::WindowRegistry& windows)
{
    // Each factory allocates with new and returns the pointer; nothing in this file keeps or
    // deletes the window it makes.
    windows.define(QStringLiteral("configuracion"), [](QWidget*) { return new configuracion; });
    windows.define(QStringLiteral("Formato"), [](QWidget* parent) { return new Formato(parent); });
    windows.define(QStringLiteral("FCLIENTES"), [](QWidget*) { return new FCLIENTES; });
    windows.define(QStringLiteral("FPROVEEDORES"), [](QWidget*) { return new FPROVEEDORES; });
    windows.define(QStringLiteral("FARTICULOS"), [](QWidget*) { return new FARTICULOS; });
    windows.define(QStringLiteral("ENTRADAS"), [](QWidget*) { return new ENTRADAS; });
    windows.define(QStringLiteral("SALIDAS"), [](QWidget*) { return new SALIDAS; });
    windows.define(QStringLiteral("EXISTENCIAS"), [](QWidget*) { return new EXISTENCIAS; });
    windows.define(QStringLiteral("Tarifa"), [](QWidget*) { return new Tarifa; });
    windows.define(QStringLiteral("AP"), [](QWidget*) { return new AP; });
    windows.define(QStringLiteral("LCLIENTE"), [](QWidget*) { return new LCLIENTE; });
    windows.define(QStringLiteral("LPENDIENTE"), [](QWidget*) { return new LPENDIENTE; });
    windows.define(QStringLiteral("Lreparado"), [](QWidget*) { return new Lreparado; });
    windows.define(QStringLiteral("HISTORICOCLIENTES"), [](QWidget*) { return new HISTORICOCLIENTES; });
}

} // namespace zentrafix
