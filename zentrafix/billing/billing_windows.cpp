/*
 * Registers the three document editor windows under their names, each with a factory that builds a
 * fresh editor and ignores the parent widget the registry passes it.
 */
#include "zentrafix/billing/billing_windows.h"

#include "zentrafix/billing/facturas.h"
#include "zentrafix/billing/pedidos.h"
#include "zentrafix/billing/presupuestos.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineBillingWindows(forms::WindowRegistry& windows)
{
    windows.define(QStringLiteral("FACTURAS"), [](QWidget*) { return new FACTURAS; });
    windows.define(QStringLiteral("PRESUPUESTOS"), [](QWidget*) { return new PRESUPUESTOS; });
    windows.define(QStringLiteral("PEDIDOS"), [](QWidget*) { return new PEDIDOS; });
}

} // namespace zentrafix
