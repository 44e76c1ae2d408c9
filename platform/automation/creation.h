#pragma once
#include "platform/automation/dispatch.h"
#include "platform/automation/registry.h"

#include <QString>

class QObject;
class QWidget;

namespace automation {

// The registered class that a programmatic id ("Letrix.Letrabox") or a class id in braces
// names. Throws Error: CO_E_CLASSSTRING for an unknown programmatic id, REGDB_E_CLASSNOTREG
// for an unknown class id.
ClassRecord resolveClass(const QString& progIdOrClassId);

// Loads the class's library (from an allowed folder only) and creates an instance; a control
// becomes a child of `parent`. The caller owns the instance. Throws Error.
QObject* createInstance(const QString& progIdOrClassId, QWidget* parent = nullptr, bool* isControl = nullptr);

// CreateObject: a new object of a registered class, owned by the returned reference and
// its copies. Throws Error.
Dispatch createObject(const QString& progIdOrClassId);

} // namespace automation
