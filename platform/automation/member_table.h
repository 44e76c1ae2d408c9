#pragma once
#include "platform/automation/dispids.h"

#include <QList>
#include <QString>

struct QMetaObject;

namespace automation {

// A base class of automation's own that derives from QObject declares this class info
// (Q_CLASSINFO("automation:base", "")): like QObject and QWidget, its members and those of its
// bases are no automation members of the classes that derive from it.
inline constexpr char kAutomationBaseClassInfo[] = "automation:base";

// The automation members of a class, read from its meta-object: the properties, public
// methods and slots (overloads by number of arguments) and declared events of the class and
// its bases up to, not including, QObject, QWidget or a base class of automation's own.
struct Member {
    enum Kind { Property, Method, Event };
    Kind kind = Property;
    QString name;
    DispId id = DISPID_UNKNOWN;
    bool declared = false;    // the identifier comes from the class's table
    int propertyIndex = -1;   // absolute index of the property
    bool writeOnly = false;   // a property that can be set but not read
    QList<int> methodIndexes; // absolute indexes of the overloads of a method
};

class MemberTable {
public:
    // Built once per class and kept for the process (component libraries stay loaded).
    static const MemberTable& of(const QMetaObject* meta);

    const Member* byId(DispId id) const;
    // Exact case first, then without regard to case.
    const Member* byName(const QString& name) const;
    const Member* eventById(DispId id) const;
    const Member* eventByName(const QString& name) const;

    const QList<Member>& members() const { return members_; }
    const QList<Member>& events() const { return events_; }

private:
    explicit MemberTable(const QMetaObject* meta);
    QList<Member> members_;
    QList<Member> events_;
};

} // namespace automation
