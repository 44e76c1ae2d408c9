/*
 * Loads component libraries with QLibrary and calls their four exported entry points. load checks
 * the path against the allowed folders and canonicalises it. It keeps one ComponentLibrary per
 * canonical path in a static table for the rest of the process, and it refuses a library that
 * lacks any entry point. registerLibrary and unregisterLibrary turn a failing entry point result
 * into Error, preferring the message the component left through setLastEntryPointError.
 * ensureRegistered uses them to register a class's library on demand.
 */
#include "platform/automation/component_library.h"

#include "platform/automation/component_module.h"
#include "platform/automation/library_policy.h"
#include "platform/automation/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace automation {
namespace {

// Looks up an exported symbol by name and casts it to the entry point's type. A missing symbol
// throws CO_E_ERRORINDLL naming both the library and the symbol.
template <class Fn>
Fn resolve(QLibrary* library, const char* name, const QString& path)
{
    auto fn = reinterpret_cast<Fn>(library->resolve(name));
    if (!fn)
        throw Error(CO_E_ERRORINDLL,
                    QStringLiteral("La biblioteca %1 no es un componente: le falta %2.")
                        .arg(QDir::toNativeSeparators(path), QLatin1String(name)));
    return fn;
}

// Any result other than S_OK fails, S_FALSE included. The component's own message from its last
// entry point call wins over the generic text for the code.
void check(HResult hr, const QString& what, const QString& path)
{
    if (hr == S_OK)
        return;
    QString detail = lastEntryPointError();
    if (detail.isEmpty())
        detail = describe(hr);
    throw Error(hr, QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), detail));
}

} // namespace

ComponentLibrary& ComponentLibrary::load(const QString& path)
{
    // Keyed by canonical path, so two paths to the same file share one entry. Nothing in this code
    // removes or frees an entry.
    static QHash<QString, ComponentLibrary*> loaded;
    // The allowed-folder check runs on every call, before the table is consulted.
    checkAllowedLibrary(path);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (ComponentLibrary* known = loaded.value(canonical))
        return *known;
    auto* library = new QLibrary(canonical);
    if (!library->load()) {
        const QString why = library->errorString();
        delete library;
        throw Error(
            CO_E_DLLNOTFOUND,
            QStringLiteral("No se puede cargar la biblioteca %1: %2").arg(QDir::toNativeSeparators(canonical), why));
    }
    try {
        // All four entry points are checked once here, so a library missing any of them is never
        // cached.
        for (const char* name : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
            resolve<void (*)()>(library, name, canonical);
    } catch (const Error&) {
        delete library; // the file stays loaded, but nothing of it will be called
        throw;
    }
    // The constructor is private, so load is the only place that makes a ComponentLibrary.
    auto* component = new ComponentLibrary;
    component->path_ = canonical;
    component->library_ = library;
    loaded.insert(canonical, component);
    return *component;
}

HResult ComponentLibrary::DllRegisterServer() const
{
    // Cleared before the call, so check only sees a message the component set during this call.
    setLastEntryPointError({});
    return resolve<DllRegisterServerFn>(library_, "DllRegisterServer", path_)();
}

HResult ComponentLibrary::DllUnregisterServer() const
{
    setLastEntryPointError({});
    return resolve<DllUnregisterServerFn>(library_, "DllUnregisterServer", path_)();
}

ClassFactory* ComponentLibrary::DllGetClassObject(const QUuid& classId) const
{
    ClassFactory* factory = nullptr;
    // The class id is passed as text in braces; the component's getClassObject parses it back with
    // QUuid::fromString.
    const QByteArray id = classId.toByteArray(QUuid::WithBraces);
    const HResult hr = resolve<DllGetClassObjectFn>(library_, "DllGetClassObject", path_)(id.constData(), &factory);
    // A failing result and a null factory are both reported as the class not being available.
    if (hr != S_OK || !factory)
        throw Error(CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("La biblioteca %1 no ofrece la clase %2.")
                        .arg(QDir::toNativeSeparators(path_), QString::fromLatin1(id)));
    return factory;
}

HResult ComponentLibrary::DllCanUnloadNow() const
{
    return resolve<DllCanUnloadNowFn>(library_, "DllCanUnloadNow", path_)();
}

void registerLibrary(const QString& path)
{
    const ComponentLibrary& library = ComponentLibrary::load(path);
    check(library.DllRegisterServer(), QStringLiteral("No se pudo registrar"), library.path());
}

void unregisterLibrary(const QString& path)
{
    const ComponentLibrary& library = ComponentLibrary::load(path);
    check(library.DllUnregisterServer(), QStringLiteral("No se pudo quitar del registro"), library.path());
}

void ensureRegistered(const QString& progId, const QString& libraryBaseName)
{
    // An existing record counts only when its library lies in an allowed folder. Otherwise the
    // library is looked for in the allowed folders and registered again.
    if (const auto record = Registry::find(progId); record && isAllowedLibrary(record->library))
        return;
    const QString path = findComponentLibrary(libraryBaseName);
    if (path.isEmpty())
        throw Error(CO_E_DLLNOTFOUND,
                    QStringLiteral("No se encuentra la biblioteca del componente %1 en %2.")
                        .arg(libraryBaseName, allowedLibraryFolders().join(QStringLiteral(", "))));
    registerLibrary(path);
    // Registration reported success but the class is still not listed under progId.
    if (!Registry::find(progId))
        throw Error(
            REGDB_E_CLASSNOTREG,
            QStringLiteral("La biblioteca %1 no registra la clase %2.").arg(QDir::toNativeSeparators(path), progId));
}

} // namespace automation
