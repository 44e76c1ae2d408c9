/*
 * Tests Dispatch, which reaches component objects late bound by identifier or by name without
 * regard to case. It covers the error codes of failed calls, by-reference arguments, object
 * references and their lifetime, and events with their connections. The ComponentTest fixture
 * registers the test library in a temporary registry before each test, so createObject finds
 * "AutomationTest.Probe". Later tests check which members are visible: QObject, QWidget and
 * automation base-class members are unknown names, while the classes' own members stay reachable.
 */
#include "component_fixture.h"

#include "platform/automation/creation.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/member_table.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

using namespace automation;

namespace {
// These must equal the identifiers in Probe's class info; a change there must be made here too.
constexpr DispId kCount = 0x68030001, kSecret = 0x68030002, kLeaf = 0x68030003, kTarget = 0x68030004, kRun = 0x60030005,
                 kTwice = 0x60030006;
}

// An object of the host's own that it hands to a component.
class HostItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
public:
    // MEMBER makes Name readable and writable without accessors; NameOf reads it through Dispatch.
    QString name;
};

TEST_F(ComponentTest, PropertiesByIdAndByNameWithoutRegardToCase)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    probe.put(kCount, 7);
    EXPECT_EQ(probe.get(kCount), QVariant(7));
    EXPECT_EQ(probe.get("count"), QVariant(7));
    // 12.5 halves to the even 12, the same rounding coerce applies.
    probe.put("COUNT", 12.5); // let coerces, halves to even
    EXPECT_EQ(probe.get(kCount).toInt(), 12);
    EXPECT_EQ(probe.idOfName("count"), kCount);
    EXPECT_EQ(probe.idOfName("Twice"), kTwice);

    // Dispatch identifier 0 is the default member.
    probe.put(DISPID_VALUE, "otro");
    EXPECT_EQ(probe.get("Name").toString(), "otro");

    // An undeclared member gets an identifier of its own that works as well.
    const DispId tag = probe.idOfName("tag");
    EXPECT_GE(tag, kFirstUndeclaredDispId);
    probe.put(tag, "p1");
    EXPECT_EQ(probe.get(tag).toString(), "p1");
}

TEST_F(ComponentTest, FailedCallsReportTheOldCodes)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    EXPECT_EQ(codeOf([&] { probe.get(0x12345); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(codeOf([&] { probe.get("Nada"); }), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(codeOf([&] { probe.idOfName("Nada"); }), DISP_E_UNKNOWNNAME);
    // Both writes fail while converting the value, before the setter runs, so Count keeps its
    // initial 0.
    EXPECT_EQ(codeOf([&] { probe.put(kCount, "doce"); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(codeOf([&] { probe.put(kCount, 3e10); }), DISP_E_OVERFLOW);
    EXPECT_EQ(probe.get(kCount).toInt(), 0);                               // failed writes change nothing
    EXPECT_EQ(codeOf([&] { probe.get(kSecret); }), DISP_E_MEMBERNOTFOUND); // write-only
    EXPECT_NO_THROW(probe.put(kSecret, true));
    EXPECT_EQ(codeOf([&] { probe.put(kLeaf, 1); }), DISP_E_MEMBERNOTFOUND); // read-only
    EXPECT_EQ(codeOf([&] { probe.put(kRun, 1); }), DISP_E_MEMBERNOTFOUND);  // a method
    // Twice takes one or two arguments, so none and three both fail the count check.
    EXPECT_EQ(codeOf([&] { probe.call(kTwice); }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(codeOf([&] { probe.call(kTwice, {"a", 1, 2}); }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(codeOf([&] { probe.call("Fail"); }), E_INVALIDARG); // the component's own error
    EXPECT_EQ(messageOf([&] { probe.call("Fail"); }), "Probe refuses");
    // A default-constructed Dispatch holds no object, so any call reports E_POINTER.
    EXPECT_EQ(codeOf([] { Dispatch().get(kCount); }), E_POINTER);
}

TEST_F(ComponentTest, MethodsWithOptionalAndByReferenceArguments)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    EXPECT_EQ(probe.call(kTwice, {"ab"}).toString(), "abab");
    EXPECT_EQ(probe.call("twice", {"ab", 3}).toString(), "ababab");
    EXPECT_EQ(probe.call("Echo", {QVariant()}), QVariant());
    EXPECT_EQ(probe.call("Echo", {4.5}), QVariant(4.5));

    QVariantList args{1, QStringLiteral("2")};
    // invoke takes the list itself so Swap can write back. The text "2" is converted to 2 on the
    // way in, so after the swap both slots hold numbers.
    probe.invoke("Swap", DISPATCH_METHOD, args);
    EXPECT_EQ(args[0], QVariant(2));
    EXPECT_EQ(args[1], QVariant(1));
}

TEST_F(ComponentTest, ObjectsComeBackAsReferencesAndGoInByReference)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    // get returns the Probe's own Leaf as an object, so a change made through leaf shows in a
    // fresh get.
    const Dispatch leaf(probe.get(kLeaf));
    ASSERT_FALSE(leaf.isNull());
    leaf.put(DISPID_VALUE, "hoja");
    EXPECT_EQ(Dispatch(probe.get("Leaf")).get("Text").toString(), "hoja"); // the same object

    HostItem host;
    host.name = "anfitrión";
    // Target reads back the very host object, and NameOf reads its Name through a second Dispatch.
    probe.putRef(kTarget, &host);
    EXPECT_EQ(Dispatch(probe.get(kTarget)).object(), &host);
    EXPECT_EQ(probe.call("NameOf", {Dispatch::toVariant(&host)}).toString(), "anfitrión");
    probe.putRef(kTarget, nullptr);
    EXPECT_TRUE(Dispatch(probe.get(kTarget)).isNull());
    // Leaf is read-only, so assigning a reference fails just as put does.
    EXPECT_EQ(codeOf([&] { probe.putRef(kLeaf, &host); }), DISP_E_MEMBERNOTFOUND);
    QVariantList notAnObject{5};
    // A reference assignment needs an object; the number 5 is a type mismatch.
    EXPECT_EQ(codeOf([&] { probe.invoke(kTarget, DISPATCH_PROPERTYPUTREF, notAnObject); }), DISP_E_TYPEMISMATCH);
}

TEST_F(ComponentTest, TheLastOwningReferenceDeletesTheObject)
{
    // watched observes the probe without keeping it alive.
    QPointer<QObject> watched;
    Dispatch leaf;
    {
        const Dispatch probe = createObject("AutomationTest.Probe");
        watched = probe.object();
        // The leaf Dispatch does not keep anything alive. When probe, the only owning reference,
        // leaves scope, the Probe and its child Leaf are deleted.
        leaf = Dispatch(probe.get(kLeaf));
    }
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(leaf.isNull()); // a watching reference sees it go
    // Once its object is gone, the Dispatch reports E_POINTER just as an empty one does.
    EXPECT_EQ(codeOf([&] { leaf.get("Text"); }), E_POINTER);
}

TEST_F(ComponentTest, EventsReachTheHostWithByReferenceArguments)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    QList<int> seen;
    QStringList names;
    // advise receives every event with its identifier, name and arguments, while onEvent connects
    // one event by name regardless of case. Both return a number for unadvise.
    const int all = probe.advise([&](DispId id, const QString& name, QVariantList&) {
        EXPECT_EQ(id, 1);
        names << name;
    });
    probe.onEvent("tick", [&](QVariantList& args) {
        seen << args[0].toInt();
        if (args[0].toInt() == 3)
            args[1] = true; // Cancel
    });
    // Run(10) stops after tick 3 because the handler sets Cancel; the all-events callback saw the
    // same three ticks.
    EXPECT_EQ(probe.call(kRun, {10}).toInt(), 3);
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(names.first(), "Tick");

    // Only the all-events connection ends; the "tick" handler stays connected.
    probe.unadvise(all);
    names.clear();
    probe.call(kRun, {2});
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(codeOf([&] { probe.onEvent("Nada", [](QVariantList&) {}); }), DISP_E_UNKNOWNNAME);
}

TEST_F(ComponentTest, AHandlerMayDisconnectAnotherDuringTheEvent)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    int second = 0, calls = 0;
    // The first handler disconnects the second during each tick before it is reached, so calls
    // stays 0 over both ticks.
    probe.onEvent("Tick", [&](QVariantList&) { probe.unadvise(second); });
    second = probe.onEvent("Tick", [&](QVariantList&) { ++calls; });
    probe.call(kRun, {2});
    EXPECT_EQ(calls, 0);
}

// A host's own objects answer calls by name: a host passes them to components this way.
class HostSurface : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint32 CurrentX MEMBER currentX)
public:
    Q_INVOKABLE double TextWidth(const QString& text) const { return text.size() * 10.0; }
    qint32 currentX = 0;
};

// A host object with no registration answers by name through its meta-object: properties
// regardless of case and Q_INVOKABLE methods. Names it lacks fail as unknown names.
TEST(DispatchByName, PlainObjectsAnswerByName)
{
    HostSurface surface;
    const Dispatch d(&surface);
    d.put("currentx", 120);
    EXPECT_EQ(surface.currentX, 120);
    // "abc" has 3 characters, times 10.0 gives 30.
    EXPECT_EQ(d.call("TextWidth", {"abc"}).toDouble(), 30.0);
    EXPECT_EQ(codeOf([&] { d.call("Line", {6, 0, 0, 1, 1, 0}); }), DISP_E_UNKNOWNNAME);
}

// What QObject and QWidget declare is no member of a component: a host cannot delete, close or
// hide an object that the component owns.
TEST_F(ComponentTest, QObjectAndQWidgetMembersAreUnknownNames)
{
    const Dispatch probe = createObject("AutomationTest.Probe");
    const Dispatch leaf(probe.get(kLeaf));
    QWidget window;
    HostedControl gauge("AutomationTest.Gauge", &window);
    const QPointer<QObject> leafObject = leaf.object();
    const QPointer<QWidget> gaugeWidget = gauge.widget();
    window.show();

    struct Case {
        const char* name;
        const Dispatch* object;
    };
    // Each name is a member inherited from QObject or QWidget, and none may resolve by name or run
    // by call.
    const Case cases[] = {
        {"deleteLater", &probe},    {"deleteLater", &leaf},           {"objectName", &probe},
        {"destroyed", &probe},      {"deleteLater", &gauge.object()}, {"close", &gauge.object()},
        {"hide", &gauge.object()},  {"setVisible", &gauge.object()},  {"visible", &gauge.object()},
        {"width", &gauge.object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf([&] { c.object->idOfName(c.name); }), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(codeOf([&] { c.object->call(c.name); }), DISP_E_UNKNOWNNAME);
    }
    // Delivers pending deferred deletes, so a deleteLater that had got through would show here as
    // a null pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(leafObject.isNull());
    ASSERT_FALSE(gaugeWidget.isNull());
    EXPECT_TRUE(gaugeWidget->isVisible());

    // The members are the classes' own, whatever identifier they answer to.
    const auto names = [](const Dispatch& d) {
        QStringList result;
        for (const Member& m : MemberTable::of(d.object()->metaObject()).members())
            result << m.name;
        result.sort();
        return result;
    };
    // Probe's twelve members in sorted order, with no QObject member among them.
    EXPECT_EQ(names(probe),
              (QStringList{"Count", "Echo", "Fail", "Leaf", "Name", "NameOf", "Run", "Secret", "Swap", "Tag", "Target",
                           "Twice"}));
    // Gauge lists only its three properties; its overrides are not Q_INVOKABLE and do not appear.
    EXPECT_EQ(names(gauge.object()), (QStringList{"AmbientChanges", "Level", "SeenUserMode"}));

    // The component's own members stay reachable.
    EXPECT_NO_THROW(probe.call("Echo", {1}));
    EXPECT_EQ(gauge.object().get("Level").toInt(), 0);
}

// A base class of automation's own hides its members as QObject does; the host's own classes
// between keep theirs.
class AutomationBase : public QObject {
    Q_OBJECT
    Q_CLASSINFO("automation:base", "")
    Q_PROPERTY(qint32 Internal MEMBER internal)
public:
    Q_INVOKABLE void Release() {}
    qint32 internal = 0;
};

class OwnBase : public AutomationBase {
    Q_OBJECT
    Q_PROPERTY(qint32 Shown MEMBER shown)
public:
    qint32 shown = 0;
};

class OwnClass : public OwnBase {
    Q_OBJECT
    Q_CLASSINFO("dispid:Shown", "0x68030001")
public:
    Q_INVOKABLE qint32 Twice(qint32 v) { return 2 * v; }
};

TEST(DispatchByName, MembersOfAutomationsOwnBaseClassesAreUnknownNames)
{
    OwnClass object;
    const Dispatch d(&object);
    EXPECT_EQ(d.idOfName("Shown"), 0x68030001);
    d.put("shown", 4);
    // get by identifier returns the 4 just put by name, so Twice returns 8.
    EXPECT_EQ(d.call("Twice", {d.get(0x68030001)}).toInt(), 8);
    for (const char* name : {"Internal", "Release", "deleteLater"})
        EXPECT_EQ(codeOf([&] { d.idOfName(name); }), DISP_E_UNKNOWNNAME) << name;
}

#include "dispatch_test.moc"
