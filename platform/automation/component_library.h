#pragma once
#include "platform/automation/errors.h"

#include <QString>
#include <QUuid>

class QLibrary;

namespace automation {

class ClassFactory;

// The host's side of one component library: loaded once, only from an allowed folder, and
// kept loaded for the life of the process (Qt keeps type information that points into it).
class ComponentLibrary {
public:
    // Throws Error: E_ACCESSDENIED for a refused path, CO_E_DLLNOTFOUND when it does not
    // load, CO_E_ERRORINDLL when it lacks an entry point.
    static ComponentLibrary& load(const QString& path);

    QString path() const { return path_; }

    HResult DllRegisterServer() const;
    HResult DllUnregisterServer() const;
    // Throws Error(CLASS_E_CLASSNOTAVAILABLE) when the library does not serve the class.
    ClassFactory* DllGetClassObject(const QUuid& classId) const;
    HResult DllCanUnloadNow() const;

private:
    ComponentLibrary() = default;
    QString path_;
    QLibrary* library_ = nullptr;
};

// What the old registration tool did: loads the library and calls its entry point. Throws
// Error with the component's own message when it fails.
void registerLibrary(const QString& path);
void unregisterLibrary(const QString& path);

// Registers the component library `libraryBaseName` (found in the allowed folders) unless
// `progId` is registered already to a library that exists in an allowed folder.
void ensureRegistered(const QString& progId, const QString& libraryBaseName);

} // namespace automation
