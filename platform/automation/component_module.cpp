/*
 * Implements the component side of the entry points. Module owns one Factory per ClassEntry,
 * writes and removes registry records for them, hands factories out by class id and counts live
 * objects. Every Factory shares the Module's counter through a shared_ptr; the counter rises when
 * an instance is created and falls when it is destroyed, and canUnloadNow answers from it.
 * Failures in registerServer and unregisterServer become a result code plus a message left through
 * setLastEntryPointError for the host to read.
 */
#include "platform/automation/component_module.h"

#include "platform/automation/library_policy.h"
#include "platform/automation/registry.h"

#include <QFileInfo>
#include <QObject>
#include <QWidget>
#include <atomic>
#include <dlfcn.h>

namespace automation {
namespace {

// The class id text is parsed once at construction. Text that does not parse gives a null QUuid,
// which getClassObject never matches.
class Factory final : public ClassFactory {
public:
    Factory(const ClassEntry& entry, std::shared_ptr<std::atomic<int>> live)
        : entry_(entry), id_(QUuid::fromString(QLatin1String(entry.classId))), live_(std::move(live))
    {}
    QUuid classId() const override { return id_; }
    bool isControl() const override { return entry_.control; }
    QObject* CreateInstance(QWidget* parent) override
    {
        // Only controls get the parent; any other object is created without one, so the caller
        // alone owns it.
        QObject* object = entry_.create(entry_.control ? parent : nullptr);
        ++*live_;
        // The lambda holds its own copy of the shared counter, so the decrement stays valid even
        // when the Module is gone before the object.
        QObject::connect(object, &QObject::destroyed, [live = live_] { --*live; });
        return object;
    }

private:
    ClassEntry entry_;
    QUuid id_;
    std::shared_ptr<std::atomic<int>> live_;
};

} // namespace

ClassFactory::~ClassFactory() = default;

struct Module::Impl {
    std::vector<ClassEntry> entries;
    std::vector<std::unique_ptr<Factory>> factories;
    std::shared_ptr<std::atomic<int>> live = std::make_shared<std::atomic<int>>(0);
    const void* anchor = nullptr;
};

Module::Module(std::vector<ClassEntry> entries, const void* anchor) : d(std::make_unique<Impl>())
{
    d->entries = std::move(entries);
    d->anchor = anchor;
    // One factory per entry, in entry order. The factories live as long as the Module, and
    // getClassObject hands out raw pointers to them.
    for (const ClassEntry& e : d->entries)
        d->factories.push_back(std::make_unique<Factory>(e, d->live));
}

Module::~Module() = default;

QString Module::libraryPath() const
{
    Dl_info info{};
    // dladdr maps the anchor address to the file it was loaded from. When no file is found, the
    // path is empty.
    if (dladdr(d->anchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

HResult Module::registerServer()
{
    try {
        const QString path = libraryPath();
        checkAllowedLibrary(path);
        QList<ClassRecord> records;
        for (const ClassEntry& e : d->entries)
            records.append({QUuid::fromString(QLatin1String(e.classId)), QString::fromUtf8(e.progId),
                            QString::fromUtf8(e.name), path, e.control});
        Registry::add(records);
        setLastEntryPointError({});
        return S_OK;
    } catch (const Error& e) {
        setLastEntryPointError(e.message());
        return e.code();
    }
}

HResult Module::unregisterServer()
{
    try {
        QList<QUuid> ids;
        for (const auto& f : d->factories)
            ids.append(f->classId());
        Registry::remove(ids);
        setLastEntryPointError({});
        return S_OK;
    } catch (const Error& e) {
        setLastEntryPointError(e.message());
        return e.code();
    }
}

// Both pointers must be given. The output is reset first so that it is null on every failure.
HResult Module::getClassObject(const char* classId, ClassFactory** factory)
{
    if (!factory || !classId)
        return E_POINTER;
    *factory = nullptr;
    // A null or unparseable id matches no factory and gives CLASS_E_CLASSNOTAVAILABLE.
    const QUuid wanted = QUuid::fromString(QLatin1String(classId));
    for (const auto& f : d->factories)
        if (!wanted.isNull() && f->classId() == wanted) {
            *factory = f.get();
            return S_OK;
        }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Answers S_FALSE while any object created through a factory is still alive.
HResult Module::canUnloadNow() const { return d->live->load() == 0 ? S_OK : S_FALSE; }

} // namespace automation
