/*
 * Tests the modem port helpers: modemPorts lists the serial-style device files of a folder in a
 * fixed order, chosenModem turns a saved index into one of those ports or an empty string, and
 * modemName reads a stored text either as an old numeric index or as a port name.
 */
#include "platform/testing/files.h"
#include "sentrova/alarm/voice_modem_choice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;

TEST(VoiceModemChoiceTest, TheSavedIndexPicksAPortOrNone)
{
    QTemporaryDir dev;
    for (const char* n : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM0", "tty0", "null"})
        testing_support::writeFile(dev.filePath(QString::fromLatin1(n)), "");
    const QStringList ports = modemPorts(dev.path());
    // The expected list drops tty0 and null, puts ttyACM before ttyUSB before ttyS, and ranks
    // ttyS2 before ttyS10, so the number is compared as a number and not as text.
    EXPECT_EQ(ports,
              (QStringList{dev.filePath(QStringLiteral("ttyACM0")), dev.filePath(QStringLiteral("ttyUSB0")),
                           dev.filePath(QStringLiteral("ttyS2")), dev.filePath(QStringLiteral("ttyS10"))}));
    struct Case {
        int index;
        QString port;
    };
    // Indexes 0 to 3 give that port; -1, 4 (one past the end) and 99 give an empty string.
    for (const Case& c : {Case{0, ports.value(0)}, Case{3, ports.value(3)}, Case{-1, {}}, Case{4, {}}, Case{99, {}}})
        EXPECT_EQ(chosenModem(ports, c.index), c.port) << c.index;
}

TEST(VoiceModemChoiceTest, AnOldIndexReadsAsThePortItNamedAndAPortNameAsItself)
{
    const QStringList ports{QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyUSB0"),
                            QStringLiteral("/dev/ttyS2")};
    // A text without a number reads as 0, as the old program's did.
    const std::pair<const char*, const char*> stored[] = {{"-1", ""},
                                                          {"2", "/dev/ttyS2"},
                                                          {"1.5", "/dev/ttyS2"},
                                                          {"-7", ""},
                                                          {"x", "/dev/ttyACM0"},
                                                          {"", "/dev/ttyACM0"},
                                                          {"/dev/ttyUSB0", "/dev/ttyUSB0"},
                                                          {" /dev/ttyS9 ", "/dev/ttyS9"}};
    // Numeric texts pick from the list, "1.5" reaching index 2; a path such as " /dev/ttyS9 "
    // comes back trimmed even though it is not in the list.
    for (const auto& [text, port] : stored)
        EXPECT_EQ(modemName(QString::fromLatin1(text), ports), QString::fromLatin1(port)) << text;
}

} // namespace
