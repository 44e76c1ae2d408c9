#pragma once
// The component side of self-registration: each component library lists its creatable
// classes once and gets the four entry points of the old platform from the macro below.
//
//   AUTOMATION_COMPONENT_LIBRARY(
//       automation::controlClass<letrix::Letrabox>(letrix::kClassId, "Letrix.Letrabox", "Letrabox"))
//
// DllRegisterServer writes the classes with this library's own path into the registry,
// DllUnregisterServer removes them, DllGetClassObject hands out a class factory and
// DllCanUnloadNow answers S_OK once no object made by the library is alive (else S_FALSE).
#include "platform/automation/errors.h"

#include <QUuid>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace automation {

class ClassFactory {
public:
    virtual ~ClassFactory();
    virtual QUuid classId() const = 0;
    virtual bool isControl() const = 0;
    // A control is created as a child of `parent`; an object ignores it. The caller owns the
    // instance (through its parent for a control).
    virtual QObject* CreateInstance(QWidget* parent) = 0;
};

// One creatable class of a component library.
struct ClassEntry {
    const char* classId; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    const char* progId;
    const char* name;
    bool control;
    QObject* (*create)(QWidget* parent);
};

// T derives from QWidget and takes its parent: a control placed on a host's window.
template <class T>
ClassEntry controlClass(const char* classId, const char* progId, const char* name)
{
    return {classId, progId, name, true, [](QWidget* parent) -> QObject* { return new T(parent); }};
}

// T derives from QObject and is default-constructible: an object created by CreateObject.
template <class T>
ClassEntry objectClass(const char* classId, const char* progId, const char* name)
{
    return {classId, progId, name, false, [](QWidget*) -> QObject* { return new T(); }};
}

class Module {
public:
    // `anchor` is any address inside the component library; it tells the library's own file.
    Module(std::vector<ClassEntry> entries, const void* anchor);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    HResult registerServer();
    HResult unregisterServer();
    HResult getClassObject(const char* classId, ClassFactory** factory);
    HResult canUnloadNow() const;

    QString libraryPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace automation

// Entry points as the host looks them up by name.
extern "C" {
using DllRegisterServerFn = automation::HResult (*)();
using DllUnregisterServerFn = automation::HResult (*)();
using DllGetClassObjectFn = automation::HResult (*)(const char* classId, automation::ClassFactory** factory);
using DllCanUnloadNowFn = automation::HResult (*)();
}

#define AUTOMATION_COMPONENT_LIBRARY(...)                                                                              \
    namespace {                                                                                                        \
    automation::Module& automationModule_()                                                                            \
    {                                                                                                                  \
        static automation::Module module({__VA_ARGS__}, reinterpret_cast<const void*>(&automationModule_));            \
        return module;                                                                                                 \
    }                                                                                                                  \
    }                                                                                                                  \
    extern "C" Q_DECL_EXPORT automation::HResult DllRegisterServer() { return automationModule_().registerServer(); }  \
    extern "C" Q_DECL_EXPORT automation::HResult DllUnregisterServer()                                                 \
    {                                                                                                                  \
        return automationModule_().unregisterServer();                                                                 \
    }                                                                                                                  \
    extern "C" Q_DECL_EXPORT automation::HResult DllGetClassObject(const char* classId,                                \
                                                                   automation::ClassFactory** factory)                 \
    {                                                                                                                  \
        return automationModule_().getClassObject(classId, factory);                                                   \
    }                                                                                                                  \
    extern "C" Q_DECL_EXPORT automation::HResult DllCanUnloadNow() { return automationModule_().canUnloadNow(); }
