/*
 * Tests PropertyBag's storage rules and the life of a HostedControl built from the test component
 * that the ComponentTest fixture registers. The bag stores only values that differ from their
 * defaults, matches names without regard to case, and converts reads to the default's type, also
 * after a JSON round trip. A hosted control is placed in a parent widget, is initialised, saved
 * and loaded, reports property and ambient changes, and refuses classes that are not controls.
 */
#include "component_fixture.h"

#include "platform/automation/creation.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/property_bag.h"

#include <QWidget>

using namespace automation;

TEST(PropertyBag, ValuesEqualToTheirDefaultAreNotStored)
{
    PropertyBag bag;
    // A null string and an empty string count as equal here, so nothing is stored.
    bag.WriteProperty("NIF", QString(), QString(""));
    bag.WriteProperty("DNI", 0, 0);
    bag.WriteProperty("Version", "1.0.1", "1.0.1");
    EXPECT_TRUE(bag.isEmpty());

    // Names keep the order in which they were first stored: DNI, Title, NIF.
    bag.WriteProperty("DNI", 14, 0);
    bag.WriteProperty("Title", "x"); // no default: always stored
    bag.WriteProperty("NIF", "14-Z", "");
    EXPECT_EQ(bag.names(), (QStringList{"DNI", "Title", "NIF"}));
    // The lower-case dni matches the stored DNI.
    bag.WriteProperty("dni", 0, 0); // back to its default: the stored value goes
    EXPECT_EQ(bag.names(), (QStringList{"Title", "NIF"}));

    EXPECT_EQ(bag.ReadProperty("DNI", 0), QVariant(0));
    EXPECT_EQ(bag.ReadProperty("nif", QString()).toString(), "14-Z");
    // With no default given, a missing name reads as an invalid QVariant.
    EXPECT_EQ(bag.ReadProperty("Missing"), QVariant());
}

TEST(PropertyBag, ReadsConvertToTheDefaultsTypeAndSurviveJson)
{
    PropertyBag bag;
    bag.WriteProperty("DNI", 12345678, 0);
    // The string differs from the default 0, so it is stored even though it is not a number.
    bag.WriteProperty("Bad", "doce", 0);
    bag.WriteProperty("Name", "Letrabox1", "");
    QString error;
    const PropertyBag back = PropertyBag::fromJson(bag.toJson(), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(back.names(), bag.names());
    const QVariant dni = back.ReadProperty("DNI", 0);
    // The read converts the stored value to int, which is the type of the default 0.
    EXPECT_EQ(dni.metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(dni.toInt(), 12345678);
    EXPECT_EQ(back.ReadProperty("Bad", 7), QVariant(7)); // unreadable: the default
    EXPECT_EQ(back.ReadProperty("Name", QString()).toString(), "Letrabox1");

    // Malformed JSON gives an empty bag and sets the error text.
    EXPECT_TRUE(PropertyBag::fromJson("{roto", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ComponentTest, HostedControlStartsLoadsSavesAndHearsChanges)
{
    QWidget window;
    PropertyBag saved;
    {
        HostedControl gauge("AutomationTest.Gauge", &window, {true, "Gauge1"});
        EXPECT_EQ(gauge.widget()->parentWidget(), &window);
        gauge.InitNew();
        EXPECT_EQ(gauge.object().get("Level").toInt(), 5);
        EXPECT_TRUE(gauge.Save().isEmpty()); // all at their defaults

        QStringList changed;
        gauge.onPropertyChanged([&](const QString& name) { changed << name; });
        // The change arrives under the control's persisted name, Nivel, and not the Level that get
        // uses.
        gauge.object().put(0x68030000, 9);
        EXPECT_EQ(changed, QStringList{"Nivel"});
        EXPECT_TRUE(gauge.isDirty());
        saved = gauge.Save();
        // Saving clears the dirty flag.
        EXPECT_FALSE(gauge.isDirty());
        EXPECT_EQ(saved.names(), QStringList{"Nivel"});
    }
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()); // the site took its control along

    // No ambient values are given here; Load restores the saved Nivel, which get reads back as
    // Level 9.
    HostedControl again("AutomationTest.Gauge", &window);
    again.Load(saved);
    EXPECT_EQ(again.object().get("Level").toInt(), 9);
}

TEST_F(ComponentTest, AmbientUserModeReachesTheControl)
{
    QWidget window;
    // The control is created by its class id rather than its programmatic id, with user mode off.
    HostedControl gauge("{8D8FE0DB-EEAA-421B-9785-274A556A1900}", &window, {false, "Gauge1"});
    EXPECT_FALSE(gauge.object().get("SeenUserMode").toBool()); // design mode
    gauge.setUserMode(true);
    EXPECT_TRUE(gauge.object().get("SeenUserMode").toBool());
    // One notice for the one change of user mode.
    EXPECT_EQ(gauge.object().get("AmbientChanges").toInt(), 1);
    gauge.setUserMode(true); // no change, no notice
    gauge.setDisplayName("Gauge2");
    EXPECT_EQ(gauge.object().get("AmbientChanges").toInt(), 2);
}

TEST_F(ComponentTest, SitesHoldControlsOnlyAndSurviveTheirWindow)
{
    QWidget window;
    // The probe class is not a control, so hosting it fails with E_INVALIDARG.
    EXPECT_EQ(codeOf([&] { HostedControl probe("AutomationTest.Probe", &window); }), E_INVALIDARG);

    auto* owner = new QWidget;
    HostedControl gauge("AutomationTest.Gauge", owner);
    gauge.Move(150, 300, 4000, 4000);
    // Move takes twips, fifteen to a pixel here: 150 and 300 become 10 and 20, and 375 is 25
    // pixels.
    EXPECT_EQ(gauge.widget()->pos(), QPoint(10, 20));
    EXPECT_EQ(gauge.sizeTwips(), QSize(375, 375)); // the control keeps its own size
    delete owner;                                  // the window goes first
    EXPECT_EQ(gauge.widget(), nullptr);
    // Once its widget is gone, the control object answers E_POINTER and Save gives an empty bag.
    EXPECT_EQ(codeOf([&] { gauge.object().get("Level"); }), E_POINTER);
    EXPECT_TRUE(gauge.Save().isEmpty());
}
