/*
 * Turns a programmatic id or a class id into a live object. resolveClass finds the registry
 * record; createInstance loads the record's library, obtains its factory and creates the instance;
 * createObject wraps that instance in an owning Dispatch.
 */
#include "platform/automation/creation.h"

#include "platform/automation/component_library.h"
#include "platform/automation/component_module.h"
#include "platform/automation/errors.h"

#include <QObject>

namespace automation {

ClassRecord resolveClass(const QString& progIdOrClassId)
{
    if (const auto record = Registry::find(progIdOrClassId))
        return *record;
    // Text starting with a brace is taken as a class id, so an unknown class id
    // (REGDB_E_CLASSNOTREG) is told apart from an unknown programmatic id (CO_E_CLASSSTRING).
    if (progIdOrClassId.trimmed().startsWith(QLatin1Char('{')))
        throw Error(REGDB_E_CLASSNOTREG,
                    QStringLiteral("La clase %1 no está registrada en %2.").arg(progIdOrClassId, Registry::filePath()));
    throw Error(CO_E_CLASSSTRING,
                QStringLiteral("No se puede crear el objeto \"%1\": la clase no está registrada en %2.")
                    .arg(progIdOrClassId, Registry::filePath()));
}

QObject* createInstance(const QString& progIdOrClassId, QWidget* parent, bool* isControl)
{
    const ClassRecord record = resolveClass(progIdOrClassId);
    // load checks the recorded path against the allowed folders again, so a record that points
    // elsewhere fails here.
    const ComponentLibrary& library = ComponentLibrary::load(record.library);
    ClassFactory* factory = library.DllGetClassObject(record.classId);
    QObject* instance = factory->CreateInstance(parent);
    if (!instance)
        throw Error(E_FAIL, QStringLiteral("La clase %1 no creó ningún objeto.").arg(progIdOrClassId));
    // isControl is optional and is written only once an instance exists.
    if (isControl)
        *isControl = factory->isControl();
    return instance;
}

Dispatch createObject(const QString& progIdOrClassId) { return Dispatch::owning(createInstance(progIdOrClassId)); }

} // namespace automation
