#include "zentrafix/office/office_windows.h"

#include "zentrafix/office/configuracion.h"
#include "zentrafix/office/formato.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineOfficeWindows(forms::WindowRegistry& windows)
{
    windows.define(QStringLiteral("configuracion"), [](QWidget*) { return new configuracion; });
    windows.define(QStringLiteral("Formato"), [](QWidget* parent) { return new Formato(parent); });
}

} // namespace zentrafix
