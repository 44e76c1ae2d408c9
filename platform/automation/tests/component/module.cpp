/*
 * Declares the test component library's two classes, each with a class id, programmatic id and
 * name: Probe as a plain object and Gauge as a control.
 */
#include "probe.h"

#include "platform/automation/component_module.h"

AUTOMATION_COMPONENT_LIBRARY(automation::objectClass<automation_test::Probe>("{ABAE863B-9A3B-4580-A504-0E848DBC8665}",
                                                                             "AutomationTest.Probe", "Probe"),
                             automation::controlClass<automation_test::Gauge>("{8D8FE0DB-EEAA-421B-9785-274A556A1900}",
                                                                              "AutomationTest.Gauge", "Gauge"))
