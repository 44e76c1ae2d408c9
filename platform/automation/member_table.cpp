/*
 * Builds, once per meta-object, the members a host may reach by identifier or name. The
 * constructor starts after the nearest hidden class and collects properties, then public methods
 * and slots. It then applies the Q_CLASSINFO declarations as identifiers and events, and numbers
 * the undeclared members by position. of() caches the tables behind a mutex; the name lookups
 * prefer an exact-case match.
 */
#include "platform/automation/member_table.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <QWidget>
#include <memory>

namespace automation {
namespace {

struct Declaration {
    QString name;
    DispId id = 0;
    bool writeOnly = false;
    bool event = false;
};

bool isAutomationBase(const QMetaObject* meta)
{
    // indexOfClassInfo also finds a base's entry, and -1 for none. Only an index at or past
    // classInfoOffset() belongs to this class itself, so a subclass of an automation base is not
    // hidden.
    const int i = meta->indexOfClassInfo(kAutomationBaseClassInfo);
    return i >= meta->classInfoOffset();
}

// The nearest class up the chain whose members, and its bases', hosts may not reach: QObject,
// QWidget or a base class of automation's own. Null when there is none.
const QMetaObject* firstHiddenClass(const QMetaObject* meta)
{
    for (const QMetaObject* m = meta; m; m = m->superClass())
        if (m == &QObject::staticMetaObject || m == &QWidget::staticMetaObject || isAutomationBase(m))
            return m;
    return nullptr;
}

QList<Declaration> declarationsOf(const QMetaObject* meta, int firstClassInfo)
{
    QList<Declaration> result;
    for (int i = firstClassInfo; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        const QString key = QString::fromLatin1(info.name());
        Declaration d;
        if (key.startsWith(QLatin1String("dispid:")))
            d.name = key.mid(7);
        else if (key.startsWith(QLatin1String("event:"))) {
            d.name = key.mid(6);
            d.event = true;
        } else
            continue;
        // A value such as "0x68030003 writeonly" splits into an identifier, parsed with base 0 so
        // the 0x prefix reads as hex, and flags. A missing or unparsable identifier skips the
        // whole declaration.
        const QStringList parts = QString::fromLatin1(info.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        if (!parts.isEmpty())
            d.id = static_cast<DispId>(parts.first().toLongLong(&ok, 0));
        if (!ok) {
            qWarning("automation: bad dispatch identifier \"%s\" for %s in %s", info.value(), info.name(),
                     meta->className());
            continue;
        }
        d.writeOnly = parts.contains(QLatin1String("writeonly"));
        // A subclass's declaration of the same name wins over its base's.
        result.removeIf([&](const Declaration& e) { return e.event == d.event && e.name == d.name; });
        result.append(d);
    }
    return result;
}

template <class List>
auto findByName(List& list, const QString& name, Qt::CaseSensitivity cs) -> decltype(&list.first())
{
    for (auto& m : list)
        if (m.name.compare(name, cs) == 0)
            return &m;
    return nullptr;
}

} // namespace

MemberTable::MemberTable(const QMetaObject* meta)
{
    // Only what the class and its own bases declare: never QObject's or QWidget's slots and
    // properties (deleteLater, close, ...), through which a host could delete or hide an
    // object that a component still owns.
    const QMetaObject* hidden = firstHiddenClass(meta);
    // Meta-object indexes are absolute, with base members first. The hidden class's counts
    // therefore mark where the members of this class and of its bases below the hidden class
    // begin; with no hidden class, everything from 0 is taken.
    const int firstProperty = hidden ? hidden->propertyCount() : 0;
    const int firstMethod = hidden ? hidden->methodCount() : 0;
    const int firstClassInfo = hidden ? hidden->classInfoCount() : 0;

    for (int i = firstProperty; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Only properties are in the list so far, so a repeated name is a subclass's Q_PROPERTY.
        // Pointing the existing entry at it keeps the member's place, and with it its undeclared
        // identifier.
        if (Member* base = findByName(members_, QString::fromLatin1(p.name()), Qt::CaseSensitive)) {
            base->propertyIndex = i; // redeclared by a subclass
            continue;
        }
        Member m;
        m.kind = Member::Property;
        m.name = QString::fromLatin1(p.name());
        m.propertyIndex = i;
        members_.append(m);
    }
    for (int i = firstMethod; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals, constructors and non-public methods are no members.
        if (method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot))
            continue;
        const QString name = QString::fromLatin1(method.name());
        Member* existing = findByName(members_, name, Qt::CaseSensitive);
        if (existing && existing->kind == Member::Method) {
            // A subclass's overload with the same number of arguments hides its base's.
            existing->methodIndexes.removeIf(
                [&](int index) { return meta->method(index).parameterCount() == method.parameterCount(); });
            // A base Print(int) and a subclass Print(int) leave only the subclass's index, while a
            // base Print() stays as the zero-argument overload.
            existing->methodIndexes.append(i);
            continue;
        }
        if (existing)
            continue; // a property of that name is the member
        Member m;
        m.kind = Member::Method;
        m.name = name;
        m.methodIndexes.append(i);
        members_.append(m);
    }
    for (const Declaration& d : declarationsOf(meta, firstClassInfo)) {
        if (d.event) {
            Member e;
            e.kind = Member::Event;
            e.name = d.name;
            e.id = d.id;
            e.declared = true;
            events_.append(e);
            continue;
        }
        // Case-sensitive, so a declaration must spell the member as the class does.
        Member* m = findByName(members_, d.name, Qt::CaseSensitive);
        if (!m) {
            qWarning("automation: %s declares a dispatch identifier for \"%s\", which it does not have",
                     meta->className(), qPrintable(d.name));
            continue;
        }
        m->id = d.id;
        m->declared = true;
        // writeonly counts only for properties.
        m->writeOnly = d.writeOnly && m->kind == Member::Property;
    }
    // An undeclared member's identifier is kFirstUndeclaredDispId plus its position: the third
    // member gets 0x40000002. Events keep only their declared identifiers.
    for (qsizetype i = 0; i < members_.size(); ++i)
        if (!members_[i].declared)
            members_[i].id = kFirstUndeclaredDispId + static_cast<DispId>(i);
}

const MemberTable& MemberTable::of(const QMetaObject* meta)
{
    static QMutex mutex;
    // The shared_ptr keeps each table at a fixed address while the hash grows, so the returned
    // reference stays valid after the lock is released; no table is ever removed.
    static QHash<const QMetaObject*, std::shared_ptr<MemberTable>> tables;
    QMutexLocker lock(&mutex);
    auto& table = tables[meta];
    if (!table)
        table.reset(new MemberTable(meta));
    return *table;
}

const Member* MemberTable::byId(DispId id) const
{
    for (const Member& m : members_)
        if (m.id == id)
            return &m;
    return nullptr;
}

const Member* MemberTable::byName(const QString& name) const
{
    if (const Member* m = findByName(members_, name, Qt::CaseSensitive))
        return m;
    // When only case differs, the first such member in table order wins, and properties come
    // before methods.
    return findByName(members_, name, Qt::CaseInsensitive);
}

const Member* MemberTable::eventById(DispId id) const
{
    for (const Member& e : events_)
        if (e.id == id)
            return &e;
    return nullptr;
}

const Member* MemberTable::eventByName(const QString& name) const
{
    if (const Member* e = findByName(events_, name, Qt::CaseSensitive))
        return e;
    return findByName(events_, name, Qt::CaseInsensitive);
}

} // namespace automation
