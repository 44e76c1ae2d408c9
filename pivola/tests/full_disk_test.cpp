/*
 * Checks that storing a group, deleting one and saving the settings each fail on a full disk,
 * leave the old pivola.dat or pivola.ini bytes in place and tell the user. Each entry gives the
 * file, its bytes before the save and a call returning the shown message or error text.
 */
#include "pivola/configuration.h"
#include "pivola/tests/windows_fixture.h"

#include "platform/testing/full_disk.h"

#include <functional>

using namespace pivola_test;

namespace {

class FullDiskTest : public WindowsTest {};

} // namespace

TEST_F(FullDiskTest, GroupsAndSettingsKeepTheOldFileAndTheUserIsTold)
{
    writeDefaultIni();
    start();
    const pivola::GroupFile groups(home.path());
    const QByteArray twoGroups = *pivola::encodeRecord(makeGroup("Uno")) + *pivola::encodeRecord(makeGroup("Dos"));
    const auto error = [](const std::function<bool(QString*)>& save) {
        QString why;
        return save(&why) ? QStringLiteral("guardado") : why;
    };
    const struct {
        const char* file;
        QByteArray old;
        std::function<QString()> save;
    } saves[] = {
        {"pivola.dat", twoGroups,
         [&] { return error([&](QString* e) { return groups.store(makeGroup("Tres"), e); }); }},
        {"pivola.dat", twoGroups, [&] { return error([&](QString* e) { return groups.remove("Uno", e); }); }},
        {"pivola.ini", readBytes(file("pivola.ini")),
         [&] {
             // Settings report only through a shown message, so messages are cleared first and the
             // last one is returned.
             messages.clear();
             pivola::GuardarConfiguracion();
             return messages.lastPrompt();
         }},
    };
    for (const auto& s : saves)
        testing_support::expectFullDiskKeepsFile(file(s.file), s.old, s.save);
}
