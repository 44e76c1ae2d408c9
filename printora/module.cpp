// The library's entry points: DllRegisterServer, DllUnregisterServer, DllGetClassObject and
// DllCanUnloadNow. Connect is the one class clients create; its sections and page come
// from its properties.
#include "platform/automation/component_module.h"
#include "printora/connect.h"
#include "printora/identity.h"

AUTOMATION_COMPONENT_LIBRARY(automation::objectClass<printora::Connect>(printora::kConnectClassIdText,
                                                                        printora::kConnectProgId,
                                                                        printora::kConnectClassName))
