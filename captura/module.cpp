// The library's entry points: DllRegisterServer, DllUnregisterServer, DllGetClassObject and
// DllCanUnloadNow, serving the one control class wndCaptura.
#include "captura/identity.h"
#include "captura/wnd_captura.h"
#include "platform/automation/component_module.h"

AUTOMATION_COMPONENT_LIBRARY(automation::controlClass<captura::wndCaptura>(captura::identity::kClsId,
                                                                           captura::identity::kProgId,
                                                                           captura::identity::kClassName))
