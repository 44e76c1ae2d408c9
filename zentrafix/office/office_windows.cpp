#include "zentrafix/office/office_windows.h"

#include "zentrafix/office/configuracion.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineOfficeWindows(forms::WindowRegistry& windows)
{
    windows.define(QStringLiteral("configuracion"), [](QWidget*) { return new configuracion; });
}

} // namespace zentrafix
