#include "fakes.h"
#include "programador/capture_file.h"
#include "programador/scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace programador;
using namespace programador::testing;

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SchedulerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    FakeCapture capture;
    FakePowerOff power;
    Scheduler scheduler{clock, capture, power};
    QString path = dir.filePath("captura.bmp");

    void armAt(int hour, int minute, bool withCapture = true, int type = 0)
    {
        scheduler.arm(Schedule{hour, minute, withCapture, type, path});
    }
};

TEST_F(SchedulerTest, TheArmedMinuteFiresOnceCapturingThenPoweringOff)
{
    armAt(7, 5);
    for (QTime t : {QTime(7, 4, 59), QTime(6, 5, 0), QTime(17, 5, 0)}) {
        clock.now = t;
        EXPECT_FALSE(scheduler.tick().fired);
    }
    EXPECT_EQ(power.requests, 0);
    EXPECT_FALSE(QFile::exists(path));

    clock.now = QTime(7, 5, 30);
    const Tick tick = scheduler.tick();
    ASSERT_TRUE(tick.fired);
    EXPECT_EQ(tick.now, clock.now);
    EXPECT_TRUE(tick.captureTaken) << tick.captureError.toStdString();
    EXPECT_EQ(capture.calls, QStringList({"Area=2", "Captura", "Imagen"}));
    EXPECT_EQ(power.requests, 1);
    EXPECT_TRUE(tick.powerOffError.isEmpty());

    EXPECT_TRUE(contents(path).startsWith("BM"));
    EXPECT_EQ(QImage(path, "BMP").convertToFormat(QImage::Format_RGB32), capture.picture);

    clock.now = QTime(7, 5, 31);
    EXPECT_FALSE(scheduler.tick().fired);
    EXPECT_EQ(power.requests, 1);
    EXPECT_FALSE(scheduler.armed());
}

TEST_F(SchedulerTest, MidnightAndTheLastMinuteOfTheDayMatch)
{
    for (QTime t : {QTime(0, 0, 0), QTime(23, 59, 59)}) {
        armAt(t.hour(), t.minute(), false);
        clock.now = t;
        EXPECT_TRUE(scheduler.tick().fired) << t.toString().toStdString();
    }
    EXPECT_EQ(power.requests, 2);
}

TEST_F(SchedulerTest, NothingFiresWhileDisarmed)
{
    armAt(9, 0);
    scheduler.disarm();
    clock.now = QTime(9, 0, 1);
    EXPECT_FALSE(scheduler.tick().fired);
    EXPECT_EQ(power.requests, 0);
}

TEST_F(SchedulerTest, EachCaptureTypeSetsItsArea)
{
    const std::pair<int, QStringList> cases[] = {
        {0, {"Area=2", "Captura", "Imagen"}},
        {1, {"Area=0", "Captura", "Imagen"}},
        {2, {"Area=1", "Captura", "Imagen"}},
        {7, {"Captura", "Imagen"}},  // another entry leaves the area as it is
    };
    for (const auto& [type, calls] : cases) {
        SCOPED_TRACE(type);
        capture.calls.clear();
        armAt(10, 30, true, type);
        clock.now = QTime(10, 30, 0);
        ASSERT_TRUE(scheduler.tick().fired);
        EXPECT_EQ(capture.calls, calls);
    }
}

TEST_F(SchedulerTest, WithoutCaptureNoFileIsTouchedAndThePowerOffIsAsked)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();

    armAt(8, 0, false);
    clock.now = QTime(8, 0, 0);
    const Tick tick = scheduler.tick();
    EXPECT_TRUE(tick.fired);
    EXPECT_FALSE(tick.captureTaken);
    EXPECT_TRUE(capture.calls.isEmpty());
    EXPECT_EQ(contents(path), "anterior");
    EXPECT_EQ(power.requests, 1);
}

TEST_F(SchedulerTest, AFailedCaptureKeepsThePreviousFileAndStillPowersOff)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();

    struct Case {
        const char* name;
        QString failure;
        QImage picture;
    };
    const Case cases[] = {
        {"refused", QStringLiteral("la sesión es Wayland"), QImage(4, 4, QImage::Format_RGB32)},
        {"empty", QString(), QImage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture.failure = c.failure;
        capture.picture = c.picture;
        armAt(8, 0);
        clock.now = QTime(8, 0, 0);
        const Tick tick = scheduler.tick();
        EXPECT_TRUE(tick.fired);
        EXPECT_FALSE(tick.captureTaken);
        EXPECT_FALSE(tick.captureError.isEmpty());
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(tick.captureError, c.failure);
        }
        EXPECT_EQ(contents(path), "anterior");
    }
    EXPECT_EQ(power.requests, 2);
    EXPECT_EQ(dir.path(), QFileInfo(path).path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"captura.bmp"}));
}

TEST_F(SchedulerTest, APathThatCannotBeWrittenIsReported)
{
    path = dir.filePath("no/existe/captura.bmp");
    armAt(8, 0);
    clock.now = QTime(8, 0, 0);
    const Tick tick = scheduler.tick();
    EXPECT_FALSE(tick.captureTaken);
    EXPECT_TRUE(tick.captureError.contains(path)) << tick.captureError.toStdString();
    EXPECT_EQ(power.requests, 1);
}

TEST_F(SchedulerTest, ARefusedPowerOffIsReportedAndDoesNotRepeat)
{
    power.refusal = QStringLiteral("Acceso denegado");
    armAt(22, 15);
    clock.now = QTime(22, 15, 0);
    const Tick tick = scheduler.tick();
    EXPECT_TRUE(tick.fired);
    EXPECT_EQ(tick.powerOffError, "Acceso denegado");
    EXPECT_FALSE(scheduler.armed());
    clock.now = QTime(22, 15, 1);
    EXPECT_FALSE(scheduler.tick().fired);
    EXPECT_EQ(power.requests, 1);
}

TEST(ApagarSistema, OnlyTheShutdownFlagIsAsked)
{
    FakePowerOff power;
    EXPECT_TRUE(ApagarSistema(power, EWX_SHUTDOWN).isEmpty());
    EXPECT_EQ(power.requests, 1);
    EXPECT_FALSE(ApagarSistema(power, 2).isEmpty());
    EXPECT_EQ(power.requests, 1);
}

} // namespace
