/*
 * Registers fourteen office child windows with the window registry. Each is stored under the name
 * other code uses to ask for it, together with a factory lambda that allocates a new window each
 * time it is called. The registry argument must outlive none of these lambdas, because they
 * capture nothing.
 */
#include "zentrafix/frame/office_windows.h"

#include "zentrafix/frame/configuracion.h"
#include "zentrafix/frame/formato.h"
#include "zentrafix/listings/ap.h"
#include "zentrafix/listings/existencias.h"
#include "zentrafix/listings/historicoclientes.h"
#include "zentrafix/listings/lcliente.h"
#include "zentrafix/listings/lpendiente.h"
#include "zentrafix/listings/lreparado.h"
#include "zentrafix/listings/tarifa.h"
#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"
#include "zentrafix/workshop/entradas.h"
#include "zentrafix/workshop/salidas.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineOfficeWindows(forms::WindowRegistry& windows)
{
    // Most factories ignore the parent they are handed and build a parentless window, leaving its
    // placement to whoever calls the factory.
    windows.define(QStringLiteral("configuracion"), [](QWidget*) { return new configuracion; });
    // Only Formato is constructed with the parent widget the factory receives.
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
