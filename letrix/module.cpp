// The library's entry points: DllRegisterServer, DllUnregisterServer, DllGetClassObject and
// DllCanUnloadNow, serving the one class Letrabox.
#include "letrix/identity.h"
#include "letrix/letrabox.h"
#include "platform/automation/component_module.h"

AUTOMATION_COMPONENT_LIBRARY(automation::controlClass<letrix::Letrabox>(letrix::kClassId, letrix::kProgId,
                                                                        letrix::kClassName))
