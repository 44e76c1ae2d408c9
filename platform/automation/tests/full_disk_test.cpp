#include "platform/automation/errors.h"
#include "platform/automation/registry.h"
#include "platform/testing/full_disk.h"

#include <gtest/gtest.h>

// The lock file beside the registry is small and fits; the registry does not.
TEST(FullDisk, TheRegistryKeepsTheOldFileAndSaysWhy)
{
    automation::TemporaryRegistry registry;
    const QString library = "/usr/lib/suite/" + QString(300, QLatin1Char('x')) + ".so";
    const auto add = [&] {
        try {
            automation::Registry::add({{QUuid::createUuid(), "Prueba.Control", "Prueba", library, true}});
        } catch (const automation::Error& e) {
            return e.message();
        }
        return QStringLiteral("registrado");
    };
    testing_support::expectFullDiskKeepsFile(registry.filePath(), "{\"classes\": []}", add, 300);

    // A lock that cannot be made is no lock held by another program.
    const QString told = testing_support::reportOnFullDisk(add);
    EXPECT_TRUE(told.startsWith("No se puede crear el archivo de bloqueo")) << told.toStdString();
}
