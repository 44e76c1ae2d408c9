#include "component_fixture.h"

#include "platform/automation/component_module.h"
#include "platform/automation/creation.h"
#include "platform/runtime/program_language.h"
#include "platform/settings/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <dlfcn.h>

using namespace automation;

namespace {
const QUuid kProbe = QUuid::fromString(QStringLiteral("{ABAE863B-9A3B-4580-A504-0E848DBC8665}"));
const QUuid kGauge = QUuid::fromString(QStringLiteral("{8D8FE0DB-EEAA-421B-9785-274A556A1900}"));

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Registry, FileFollowsSetterThenVariableThenConfigFolder)
{
    const QByteArray previous = qgetenv("SUITE_COMPONENT_REGISTRY");
    qunsetenv("SUITE_COMPONENT_REGISTRY");
    EXPECT_TRUE(Registry::filePath().endsWith(QStringLiteral("/suite/components.json")));
    qputenv("SUITE_COMPONENT_REGISTRY", "/tmp/elsewhere/components.json");
    EXPECT_EQ(Registry::filePath(), QStringLiteral("/tmp/elsewhere/components.json"));
    {
        TemporaryRegistry temp;
        EXPECT_EQ(Registry::filePath(), temp.filePath());
    }
    EXPECT_EQ(Registry::filePath(), QStringLiteral("/tmp/elsewhere/components.json"));
    if (previous.isEmpty())
        qunsetenv("SUITE_COMPONENT_REGISTRY");
    else
        qputenv("SUITE_COMPONENT_REGISTRY", previous);
}

TEST(Registry, AddsReplacesMovesProgIdAndRemoves)
{
    TemporaryRegistry temp;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    Registry::add({{a, "Demo.Uno", "Uno", "/x/libuno.so", false}});
    Registry::add({{b, "Demo.Dos", "Dos", "/x/libdos.so", true}});
    ASSERT_TRUE(Registry::find("demo.uno")); // without regard to case
    EXPECT_EQ(Registry::find("Demo.Uno")->classId, a);
    EXPECT_EQ(Registry::find(b.toString())->progId, "Demo.Dos");
    EXPECT_TRUE(Registry::find(b.toString())->control);

    // The same class again replaces its record; a programmatic id moves to its last claimant.
    Registry::add({{a, "Demo.Uno", "Uno", "/y/libuno.so", false}});
    EXPECT_EQ(Registry::find("Demo.Uno")->library, "/y/libuno.so");
    Registry::add({{b, "Demo.Uno", "Dos", "/x/libdos.so", true}});
    EXPECT_EQ(Registry::find("Demo.Uno")->classId, b);
    EXPECT_TRUE(Registry::findClass(a)); // still creatable by its class id
    EXPECT_EQ(Registry::classes().size(), 2);

    Registry::remove({b});
    EXPECT_FALSE(Registry::find("Demo.Uno"));
    EXPECT_FALSE(Registry::findClass(b));
    EXPECT_TRUE(Registry::findClass(a));
    Registry::remove({b}); // not there: no error
}

TEST(Registry, DamagedFileIsReportedAndNotOverwritten)
{
    TemporaryRegistry temp;
    writeText(temp.filePath(), "{ not json");
    EXPECT_EQ(codeOf([] { Registry::find("Demo.Uno"); }), E_FAIL);
    EXPECT_TRUE(messageOf([] { Registry::find("Demo.Uno"); }).contains(temp.filePath()));
    EXPECT_EQ(codeOf([] { Registry::add({{QUuid::createUuid(), "Demo.Uno", "Uno", "/x/l.so", false}}); }), E_FAIL);

    // Self-registration reports it through the entry point's code and the component's message.
    const QString library = findComponentLibrary("automation_test_component");
    EXPECT_EQ(codeOf([&] { registerLibrary(library); }), E_FAIL);
    const QString message = messageOf([&] { registerLibrary(library); });
    EXPECT_TRUE(message.contains("libautomation_test_component.so")) << message.toStdString();
    EXPECT_TRUE(message.contains(temp.filePath())) << message.toStdString();

    QFile f(temp.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{ not json"));
}

TEST_F(ComponentTest, RegisterWritesBothClassesWithTheLibrarysOwnPath)
{
    const auto probe = Registry::find("AutomationTest.Probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->classId, kProbe);
    EXPECT_EQ(probe->name, "Probe");
    EXPECT_FALSE(probe->control);
    EXPECT_EQ(probe->library, QFileInfo(library).canonicalFilePath());
    const auto gauge = Registry::findClass(kGauge);
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->progId, "AutomationTest.Gauge");
    EXPECT_TRUE(gauge->control);
    // Registering twice leaves one record per class.
    registerLibrary(library);
    EXPECT_EQ(Registry::classes().size(), 2);
}

TEST_F(ComponentTest, UnregisterRemovesTheClassesAndCreationThenFailsClearly)
{
    unregisterLibrary(library);
    EXPECT_TRUE(Registry::classes().isEmpty());
    EXPECT_EQ(codeOf([] { createObject("AutomationTest.Probe"); }), CO_E_CLASSSTRING);
    EXPECT_EQ(codeOf([] { createObject(kProbe.toString()); }), REGDB_E_CLASSNOTREG);
}

TEST_F(ComponentTest, UnknownProgIdNamesItselfAndTheRegistry)
{
    const QString message = messageOf([] { createObject("Nadie.Nada"); });
    EXPECT_TRUE(message.contains("Nadie.Nada")) << message.toStdString();
    EXPECT_TRUE(message.contains(registry.filePath())) << message.toStdString();
}

TEST_F(ComponentTest, LibraryOutsideTheAllowedFoldersIsRefused)
{
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath("libautomation_test_component.so");
    ASSERT_TRUE(QFile::copy(library, copy));

    // A registry entry that points at the copy: creation refuses to load it.
    Registry::add({{kProbe, "AutomationTest.Probe", "Probe", copy, false}});
    EXPECT_EQ(codeOf([] { createObject("AutomationTest.Probe"); }), E_ACCESSDENIED);
    const QString message = messageOf([] { createObject("AutomationTest.Probe"); });
    EXPECT_TRUE(message.contains(copy)) << message.toStdString();

    // Registering it is refused too, and so is a path that climbs out of an allowed folder.
    EXPECT_EQ(codeOf([&] { registerLibrary(copy); }), E_ACCESSDENIED);
    const QString climbing = QFileInfo(library).absolutePath() + "/../../../../../../../../.." + copy;
    ASSERT_TRUE(QFileInfo::exists(climbing));
    EXPECT_FALSE(isAllowedLibrary(climbing));
    EXPECT_EQ(codeOf([] { ComponentLibrary::load("/nonexistent/libnada.so"); }), E_ACCESSDENIED);

    // The program repairs the entry by registering its own library again.
    ensureRegistered("AutomationTest.Probe", "automation_test_component");
    EXPECT_EQ(Registry::find("AutomationTest.Probe")->library, QFileInfo(library).canonicalFilePath());
    EXPECT_NO_THROW(createObject("AutomationTest.Probe"));
}

TEST_F(ComponentTest, EnsureRegisteredRegistersOnlyWhenNeeded)
{
    unregisterLibrary(library);
    ensureRegistered("AutomationTest.Gauge", "automation_test_component");
    EXPECT_TRUE(Registry::find("AutomationTest.Gauge"));
    EXPECT_EQ(codeOf([] { ensureRegistered("AutomationTest.Nada", "automation_test_component"); }),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(codeOf([] { ensureRegistered("Nada.Nada", "no_such_component"); }), CO_E_DLLNOTFOUND);
}

TEST_F(ComponentTest, ClassObjectAndUnloadAnswer)
{
    const ComponentLibrary& lib = ComponentLibrary::load(library);
    EXPECT_EQ(lib.DllCanUnloadNow(), S_OK);
    {
        Dispatch probe = createObject("AutomationTest.Probe");
        Dispatch copy = probe;
        EXPECT_EQ(lib.DllCanUnloadNow(), S_FALSE);
        probe = Dispatch();
        EXPECT_EQ(lib.DllCanUnloadNow(), S_FALSE); // the copy still holds it
    }
    EXPECT_EQ(lib.DllCanUnloadNow(), S_OK);
    EXPECT_EQ(codeOf([&] { lib.DllGetClassObject(QUuid::createUuid()); }), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_TRUE(lib.DllGetClassObject(kGauge)->isControl());
}

TEST(ComponentLibraryLoad, AFileThatIsNoComponentIsRefused)
{
    TemporaryRegistry temp;
    // A library of the suite's own folder that exports no entry points.
    const QString notComponent = findComponentLibrary("platform_automation");
    ASSERT_FALSE(notComponent.isEmpty());
    EXPECT_EQ(codeOf([&] { registerLibrary(notComponent); }), CO_E_ERRORINDLL);
}

// The runtime and settings come from their own shared libraries, which the program and the
// components share: neither the program nor this library carries a copy of its own, so a
// language or setting set in one is seen by all.
TEST(Registry, SharesOneCopyOfTheRuntimeAndSettings)
{
    const auto moduleOf = [](void* address) {
        Dl_info info{};
        return dladdr(address, &info) && info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName()
                                                        : QString();
    };
    EXPECT_EQ(moduleOf(reinterpret_cast<void*>(&runtime::setProgramLanguage)),
              QStringLiteral("libplatform_runtime.so"));
    EXPECT_EQ(moduleOf(reinterpret_cast<void*>(&settings::systemReason)), QStringLiteral("libplatform_settings.so"));

    // A reason the library gives follows the language the program set.
    TemporaryRegistry registry;
    ASSERT_TRUE(QDir().mkpath(registry.filePath())); // the registry file is a folder
    runtime::setProgramLanguage(runtime::Language::English);
    QString told;
    try {
        Registry::add({{QUuid::createUuid(), "Prueba.Control", "Prueba", "/usr/lib/suite/prueba.so", true}});
    } catch (const Error& e) {
        told = e.message();
    }
    runtime::setProgramLanguage(runtime::Language::Spanish);
    EXPECT_TRUE(told.endsWith(QLatin1String(": Is a directory"))) << told.toStdString();
}
