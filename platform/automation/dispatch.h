#pragma once
#include "platform/automation/dispids.h"
#include "platform/automation/events.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class QObject;

namespace automation {

// A reference to an automation object, as a late-bound object variable of the old platform:
// members are reached by dispatch identifier or by name (without regard to case), values
// travel as QVariant (objects as QObject*, an empty QVariant is Empty or Nothing), and every
// failure throws Error with the old status code. A reference made by createObject() owns the
// object: the last owning copy deletes it. One made from a pointer only watches it.
class Dispatch {
public:
    Dispatch() = default;
    explicit Dispatch(QObject* object);
    explicit Dispatch(const QVariant& object);
    static Dispatch owning(QObject* object);

    QObject* object() const { return object_.data(); }
    bool isNull() const { return object_.isNull(); }
    explicit operator bool() const { return !isNull(); }
    template <class T>
    T* as() const
    {
        return qobject_cast<T*>(object());
    }

    // GetIDsOfNames: throws Error(DISP_E_UNKNOWNNAME) when there is no such member.
    DispId idOfName(const QString& name) const;

    // Invoke. `flags` combines InvokeFlag values; `args` are the arguments in order, and a
    // method that takes an argument by non-const reference writes it back there.
    QVariant invoke(DispId id, int flags, QVariantList& args) const;
    QVariant invoke(const QString& name, int flags, QVariantList& args) const;

    // Property get (a method without arguments may be read as well).
    QVariant get(DispId id) const;
    QVariant get(const QString& name) const;
    // Property let.
    void put(DispId id, const QVariant& value) const;
    void put(const QString& name, const QVariant& value) const;
    // Property set by reference (an object, or nullptr for Nothing).
    void putRef(DispId id, QObject* value) const;
    void putRef(const QString& name, QObject* value) const;
    // Method call; a property without arguments may be called as well.
    QVariant call(DispId id, QVariantList args = {}) const;
    QVariant call(const QString& name, QVariantList args = {}) const;

    // Connects a handler to every event of the object; returns the cookie for unadvise().
    int advise(EventHandler handler) const;
    // Connects a handler to one event by its name; returns the cookie for unadvise().
    int onEvent(const QString& name, std::function<void(QVariantList& args)> handler) const;
    void unadvise(int cookie) const;

    // An object as a variant, ready to pass as an argument or a property value.
    static QVariant toVariant(QObject* object);

private:
    QObject* checkedObject() const;
    QPointer<QObject> object_;
    std::shared_ptr<QObject> owner_;
};

} // namespace automation
