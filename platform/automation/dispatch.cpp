/*
 * Lets callers use a QObject's properties and methods through its meta-object, in the manner of
 * late-bound automation calls. Each call looks up the member in MemberTable by name or DispId,
 * then invokeMember routes it. Property reads and writes go through QMetaProperty; method calls
 * pick an overload by argument count and run through QMetaObject::metacall. Arguments and values
 * are converted with coerce, and results pass through normalizeObject so objects come back as
 * QObject*. Failures surface as Error, and any other std::exception becomes DISP_E_EXCEPTION.
 */
#include "platform/automation/dispatch.h"

#include "platform/automation/coercion.h"
#include "platform/automation/errors.h"
#include "platform/automation/member_table.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <exception>
#include <vector>

namespace automation {
namespace {

QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

[[noreturn]] void noSuchMember(const QObject* o, const QString& what)
{
    throw Error(DISP_E_MEMBERNOTFOUND,
                QStringLiteral("El objeto %1 no admite la propiedad o el método %2.").arg(className(o), what));
}

// Formats the id as eight hex digits, so id 5 shows as 0x00000005 and -1 as 0xffffffff.
QString idText(DispId id) { return QStringLiteral("0x%1").arg(quint32(id), 8, 16, QLatin1Char('0')); }

// A member marked write-only and a property Qt reports as unreadable fail with the same message.
QVariant readProperty(QObject* o, const Member& m)
{
    if (m.writeOnly)
        throw Error(DISP_E_MEMBERNOTFOUND,
                    QStringLiteral("La propiedad %1 de %2 es de sólo escritura.").arg(m.name, className(o)));
    const QMetaProperty p = o->metaObject()->property(m.propertyIndex);
    if (!p.isReadable())
        throw Error(DISP_E_MEMBERNOTFOUND,
                    QStringLiteral("La propiedad %1 de %2 es de sólo escritura.").arg(m.name, className(o)));
    return normalizeObject(p.read(o));
}

void writeProperty(QObject* o, const Member& m, const QVariant& value, bool byReference)
{
    const QMetaProperty p = o->metaObject()->property(m.propertyIndex);
    if (!p.isWritable())
        throw Error(DISP_E_MEMBERNOTFOUND,
                    QStringLiteral("La propiedad %1 de %2 es de sólo lectura.").arg(m.name, className(o)));
    // With Set semantics the value must hold an object, be empty or be null.
    if (byReference && value.isValid() && !objectOf(value) && !value.isNull())
        throw Error(DISP_E_TYPEMISMATCH,
                    QStringLiteral("La propiedad %1 se asigna con Set: necesita un objeto.").arg(m.name));
    // The value is coerced to the property's own type before writing, so the type and range rules
    // of coerce apply.
    const QVariant converted = coerce(value, p.metaType());
    if (!p.write(o, converted))
        throw Error(DISP_E_EXCEPTION,
                    QStringLiteral("No se pudo asignar la propiedad %1 de %2.").arg(m.name, className(o)));
}

// A parameter declared by reference has a type name ending in '&'. When Qt has no meta-type for
// it, the name without the '&' is looked up instead, so "int&" resolves to int.
QMetaType parameterType(const QMetaMethod& method, int i, bool* byReference)
{
    const QByteArray typeName = method.parameterTypeName(i);
    *byReference = typeName.endsWith('&');
    QMetaType type = method.parameterMetaType(i);
    if (!type.isValid() && *byReference)
        type = QMetaType::fromName(typeName.chopped(1));
    return type;
}

QVariant callMethod(QObject* o, const Member& m, QVariantList& args)
{
    const QMetaObject* meta = o->metaObject();
    QMetaMethod method;
    // Among members sharing this name, the last one in methodIndexes with exactly as many
    // parameters as arguments wins. No choice is made by argument type.
    for (int index : m.methodIndexes)
        if (meta->method(index).parameterCount() == args.size())
            method = meta->method(index);
    if (!method.isValid())
        throw Error(
            DISP_E_BADPARAMCOUNT,
            QStringLiteral("El método %1 de %2 no admite %3 argumentos.").arg(m.name, className(o)).arg(args.size()));
    const int count = method.parameterCount();
    // storage owns each converted argument. argv[0] is the return slot and argv[i + 1] points at
    // argument i, the layout metacall expects.
    std::vector<QVariant> storage(count);
    std::vector<bool> byReference(count);
    std::vector<void*> argv(count + 1, nullptr);
    for (int i = 0; i < count; ++i) {
        bool ref = false;
        const QMetaType type = parameterType(method, i, &ref);
        byReference[i] = ref;
        if (!type.isValid())
            throw Error(DISP_E_TYPEMISMATCH,
                        QStringLiteral("El método %1 de %2 tiene un argumento de tipo desconocido (%3).")
                            .arg(m.name, className(o), QString::fromLatin1(method.parameterTypeName(i))));
        // A QVariant parameter receives the argument unconverted, so argv points at the variant
        // itself rather than at its contents.
        if (type == QMetaType::fromType<QVariant>()) {
            storage[i] = args[i];
            argv[i + 1] = &storage[i];
        } else {
            storage[i] = coerce(args[i], type);
            argv[i + 1] = storage[i].data();
        }
    }
    const QMetaType returnType = method.returnMetaType();
    QVariant result;
    // A QVariant return is written straight into result. Any other non-void type gets a
    // default-constructed value for the method to overwrite, and void leaves argv[0] null.
    if (returnType == QMetaType::fromType<QVariant>())
        argv[0] = &result;
    else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        result = QVariant(returnType);
        argv[0] = result.data();
    }
    QMetaObject::metacall(o, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
    // By-reference arguments are copied back into args so the caller sees what the method wrote;
    // this is why args is taken by reference.
    for (int i = 0; i < count; ++i)
        if (byReference[i])
            args[i] = normalizeObject(storage[i]);
    return normalizeObject(result);
}

QVariant invokeMember(QObject* o, const Member& m, int flags, QVariantList& args)
{
    try {
        // Either put flag makes this an assignment. Set semantics apply only when PROPERTYPUTREF
        // comes without PROPERTYPUT.
        const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        if (m.kind == Member::Property) {
            if (put) {
                if (args.size() != 1)
                    throw Error(
                        DISP_E_BADPARAMCOUNT,
                        QStringLiteral("La propiedad %1 de %2 se asigna con un solo valor.").arg(m.name, className(o)));
                writeProperty(o, m, args.first(), (flags & DISPATCH_PROPERTYPUTREF) && !(flags & DISPATCH_PROPERTYPUT));
                return {};
            }
            if (!args.isEmpty())
                throw Error(DISP_E_BADPARAMCOUNT,
                            QStringLiteral("La propiedad %1 de %2 no admite argumentos.").arg(m.name, className(o)));
            return readProperty(o, m);
        }
        // Assigning to a method fails. A get on a method still calls it, because get and call both
        // pass PROPERTYGET and METHOD.
        if (put)
            throw Error(
                DISP_E_MEMBERNOTFOUND,
                QStringLiteral("%1 es un método de %2: no se le puede asignar un valor.").arg(m.name, className(o)));
        return callMethod(o, m, args);
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(DISP_E_EXCEPTION,
                    QStringLiteral("%1.%2: %3").arg(className(o), m.name, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

Dispatch::Dispatch(QObject* object) : object_(object) {}

Dispatch::Dispatch(const QVariant& object) : object_(objectOf(object)) {}

// The deleter deletes through a QPointer, so an object already destroyed elsewhere, for instance
// by its parent, is not deleted a second time. Copies of the Dispatch share ownership, and the
// last one deletes the object.
Dispatch Dispatch::owning(QObject* object)
{
    Dispatch d(object);
    d.owner_ = std::shared_ptr<QObject>(object, [guard = QPointer<QObject>(object)](QObject*) { delete guard.data(); });
    return d;
}

// A null target fails with E_POINTER before any member lookup.
QObject* Dispatch::checkedObject() const
{
    if (object_.isNull())
        throw Error(E_POINTER);
    return object_.data();
}

DispId Dispatch::idOfName(const QString& name) const
{
    QObject* o = checkedObject();
    const Member* m = MemberTable::of(o->metaObject()).byName(name);
    if (!m)
        throw Error(DISP_E_UNKNOWNNAME,
                    QStringLiteral("El objeto %1 no admite la propiedad o el método %2.").arg(className(o), name));
    return m->id;
}

// An unknown id gives DISP_E_MEMBERNOTFOUND naming the id in hex, whereas an unknown name gives
// DISP_E_UNKNOWNNAME.
QVariant Dispatch::invoke(DispId id, int flags, QVariantList& args) const
{
    QObject* o = checkedObject();
    const Member* m = MemberTable::of(o->metaObject()).byId(id);
    if (!m)
        noSuchMember(o, idText(id));
    return invokeMember(o, *m, flags, args);
}

QVariant Dispatch::invoke(const QString& name, int flags, QVariantList& args) const
{
    QObject* o = checkedObject();
    const Member* m = MemberTable::of(o->metaObject()).byName(name);
    if (!m)
        throw Error(DISP_E_UNKNOWNNAME,
                    QStringLiteral("El objeto %1 no admite la propiedad o el método %2.").arg(className(o), name));
    return invokeMember(o, *m, flags, args);
}

QVariant Dispatch::get(DispId id) const
{
    QVariantList args;
    return invoke(id, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}

QVariant Dispatch::get(const QString& name) const
{
    QVariantList args;
    return invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}

void Dispatch::put(DispId id, const QVariant& value) const
{
    QVariantList args{value};
    invoke(id, DISPATCH_PROPERTYPUT, args);
}

void Dispatch::put(const QString& name, const QVariant& value) const
{
    QVariantList args{value};
    invoke(name, DISPATCH_PROPERTYPUT, args);
}

void Dispatch::putRef(DispId id, QObject* value) const
{
    QVariantList args{toVariant(value)};
    invoke(id, DISPATCH_PROPERTYPUTREF, args);
}

void Dispatch::putRef(const QString& name, QObject* value) const
{
    QVariantList args{toVariant(value)};
    invoke(name, DISPATCH_PROPERTYPUTREF, args);
}

// args is a copy, so values that callMethod writes back for by-reference parameters do not reach
// the caller.
QVariant Dispatch::call(DispId id, QVariantList args) const
{
    return invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

QVariant Dispatch::call(const QString& name, QVariantList args) const
{
    return invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

int Dispatch::advise(EventHandler handler) const { return detail::adviseEvents(checkedObject(), std::move(handler)); }

// Registers a general event handler that passes on only the named event's DispId, so the returned
// cookie is released with unadvise like any other.
int Dispatch::onEvent(const QString& name, std::function<void(QVariantList&)> handler) const
{
    QObject* o = checkedObject();
    const Member* event = MemberTable::of(o->metaObject()).eventByName(name);
    if (!event)
        throw Error(DISP_E_UNKNOWNNAME, QStringLiteral("El objeto %1 no tiene el evento %2.").arg(className(o), name));
    return detail::adviseEvents(
        o, [id = event->id, handler = std::move(handler)](DispId raised, const QString&, QVariantList& args) {
            if (raised == id)
                handler(args);
        });
}

// Does nothing when the target is null.
void Dispatch::unadvise(int cookie) const
{
    if (QObject* o = object_.data())
        detail::unadviseEvents(o, cookie);
}

// Wraps the object as QObject*, the form that objectOf and writeProperty's Set check recognise.
QVariant Dispatch::toVariant(QObject* object) { return QVariant::fromValue(object); }

} // namespace automation
