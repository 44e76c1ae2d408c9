/*
 * Declares three test classes whose class info sets dispatch identifiers, a write-only flag and an
 * event, next to members without identifiers, read-only members and methods. This gives the
 * dispatch tests each kind of member. Name and Leaf's Text take identifier 0, which the tests
 * reach as DISPID_VALUE.
 */
#pragma once
// Two classes of a component library that exists only for the automation tests: an object
// with properties, methods and an event, and a control with saved properties.
#include "platform/automation/user_control.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace automation_test {

class Leaf : public QObject {
    Q_OBJECT
    Q_CLASSINFO("dispid:Text", "0")
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    using QObject::QObject;
    QString Text() const { return text_; }
    void setText(const QString& t) { text_ = t; }

private:
    QString text_;
};

class Probe : public QObject {
    Q_OBJECT
    Q_CLASSINFO("dispid:Count", "0x68030001")
    Q_CLASSINFO("dispid:Name", "0")
    Q_CLASSINFO("dispid:Secret", "0x68030002 writeonly")
    Q_CLASSINFO("dispid:Leaf", "0x68030003")
    Q_CLASSINFO("dispid:Target", "0x68030004")
    Q_CLASSINFO("dispid:Run", "0x60030005")
    Q_CLASSINFO("dispid:Twice", "0x60030006")
    Q_CLASSINFO("event:Tick", "1")
    Q_PROPERTY(qint32 Count READ Count WRITE setCount)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(bool Secret READ Secret WRITE setSecret)
    Q_PROPERTY(automation_test::Leaf* Leaf READ leaf)
    Q_PROPERTY(QObject* Target READ Target WRITE setTarget)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag) // no declared identifier
public:
    Probe();
    qint32 Count() const { return count_; }
    void setCount(qint32 c) { count_ = c; }
    QString Name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    bool Secret() const { return secret_; }
    void setSecret(bool s) { secret_ = s; }
    automation_test::Leaf* leaf() const { return leaf_; }
    QObject* Target() const { return target_; }
    void setTarget(QObject* t) { target_ = t; }
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }

    // Raises Tick(iCount, Cancel) up to `times` times; stops when a handler sets Cancel.
    Q_INVOKABLE qint32 Run(qint16 times);
    // The default of 2 makes times optional: one or two arguments are accepted, none or three are
    // not.
    Q_INVOKABLE QString Twice(const QString& text, qint16 times = 2);
    // Reference parameters let Dispatch write the swapped values back into the caller's argument
    // list.
    Q_INVOKABLE void Swap(qint32& a, qint32& b);
    Q_INVOKABLE QVariant Echo(const QVariant& value);
    Q_INVOKABLE void Fail();
    // Reads the Name of another object by name, late bound.
    Q_INVOKABLE QString NameOf(QObject* other);

private:
    qint32 count_ = 0;
    QString name_ = QStringLiteral("probe");
    bool secret_ = false;
    // Created in the constructor with the Probe as parent, so it is deleted with the Probe.
    automation_test::Leaf* leaf_;
    // A QPointer, so Target reads null once the object it names is destroyed.
    QPointer<QObject> target_;
    QString tag_;
};

class Gauge : public QWidget, public automation::UserControl {
    Q_OBJECT
    Q_CLASSINFO("dispid:Level", "0x68030000")
    Q_PROPERTY(qint32 Level READ Level WRITE setLevel)
    Q_PROPERTY(bool SeenUserMode READ SeenUserMode)
    Q_PROPERTY(qint32 AmbientChanges READ AmbientChanges)
public:
    explicit Gauge(QWidget* parent = nullptr);
    qint32 Level() const { return level_; }
    void setLevel(qint32 level);
    // Reads user mode from the ambient properties the UserControl base supplies.
    bool SeenUserMode() const { return ambient().UserMode; }
    qint32 AmbientChanges() const { return ambientChanges_; }

    void InitProperties() override;
    void ReadProperties(const automation::PropertyBag& bag) override;
    void WriteProperties(automation::PropertyBag& bag) override;
    void AmbientChanged(const QString& name) override;

private:
    // Starts at 0; InitProperties sets 5 and ReadProperties sets the saved value.
    qint32 level_ = 0;
    qint32 ambientChanges_ = 0;
};

} // namespace automation_test
