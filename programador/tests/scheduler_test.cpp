/*
 * Drives Scheduler through fakes for the clock, the capture control and the power-off. Each test
 * arms a minute, sets the fake time and calls tick() by hand, then checks the returned Tick, the
 * calls the capture received, the power-off requests and the bitmap left at the schedule's path. A
 * second fixture builds the scheduler over the real capture control, placed through a temporary
 * component registry and reached through LateBoundCaptura, with a fake desktop in place of the
 * screen. A firing disarms the scheduler, so every loop round arms again before its tick.
 */
#include "captura/identity.h"
#include "captura/testing/fake_desktop.h"
#include "captura/wnd_captura.h"
#include "fakes.h"
#include "platform/automation/component_library.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/registry.h"
#include "programador/capture_file.h"
#include "programador/scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

namespace {

using testing_support::readFile;

using namespace programador;
using namespace programador::testing;

class SchedulerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    FakeCapture capture;
    FakePowerOff power;
    // Declared after the three fakes it is given, so its references bind to objects already built,
    // since members are constructed in declaration order.
    Scheduler scheduler{clock, capture, power};
    QString path = dir.filePath("captura.bmp");

    void armAt(int hour, int minute, bool withCapture = true, int type = 0)
    {
        // path is read at each call, so a test that changes path before arming arms with the new
        // one, as the unwritable path case does.
        scheduler.arm(Schedule{hour, minute, withCapture, type, path});
    }
};

TEST_F(SchedulerTest, TheArmedMinuteFiresOnceCapturingThenPoweringOff)
{
    armAt(7, 5);
    // Each time differs from 07:05 in one part only: one second early, another hour, and the same
    // digits twelve hours later. The match is therefore on hour and minute of a 24-hour clock.
    for (QTime t : {QTime(7, 4, 59), QTime(6, 5, 0), QTime(17, 5, 0)}) {
        clock.now = t;
        EXPECT_FALSE(scheduler.tick().fired);
    }
    EXPECT_EQ(power.requests, 0);
    EXPECT_FALSE(QFile::exists(path));

    // Thirty seconds into the armed minute still fires, because seconds are not compared.
    clock.now = QTime(7, 5, 30);
    const Tick tick = scheduler.tick();
    ASSERT_TRUE(tick.fired);
    EXPECT_EQ(tick.now, clock.now);
    EXPECT_TRUE(tick.captureTaken) << tick.captureError.toStdString();
    // For type 0, Area is set to 2 before Captura and then Imagen are called.
    EXPECT_EQ(capture.calls, QStringList({"Area=2", "Captura", "Imagen"}));
    EXPECT_EQ(power.requests, 1);
    EXPECT_TRUE(tick.powerOffError.isEmpty());

    // A BMP file starts with the bytes BM, and the pixels are compared after conversion to RGB32
    // because the loaded format may differ.
    EXPECT_TRUE(readFile(path).startsWith("BM"));
    EXPECT_EQ(QImage(path, "BMP").convertToFormat(QImage::Format_RGB32), capture.picture);

    // This is still the armed minute, yet nothing fires, because the firing disarmed the
    // scheduler.
    clock.now = QTime(7, 5, 31);
    EXPECT_FALSE(scheduler.tick().fired);
    EXPECT_EQ(power.requests, 1);
    EXPECT_FALSE(scheduler.armed());
}

TEST_F(SchedulerTest, MidnightAndTheLastMinuteOfTheDayMatch)
{
    // Both ends of the day fire, and the second arm shows that arming again after a firing works.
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
    // The type selects the Area value: 0 gives 2, 1 gives 0 and 2 gives 1. A type outside these
    // sends no Area call.
    const std::pair<int, QStringList> cases[] = {
        {0, {"Area=2", "Captura", "Imagen"}},
        {1, {"Area=0", "Captura", "Imagen"}},
        {2, {"Area=1", "Captura", "Imagen"}},
        {7, {"Captura", "Imagen"}}, // another entry leaves the area as it is
    };
    for (const auto& [type, calls] : cases) {
        SCOPED_TRACE(type);
        // The fake keeps its call list across rounds, so it is emptied before each one.
        capture.calls.clear();
        armAt(10, 30, true, type);
        clock.now = QTime(10, 30, 0);
        ASSERT_TRUE(scheduler.tick().fired);
        EXPECT_EQ(capture.calls, calls);
    }
}

TEST_F(SchedulerTest, WithoutCaptureNoFileIsTouchedAndThePowerOffIsAsked)
{
    // A file already at the path shows whether the firing overwrote it.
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
    EXPECT_EQ(readFile(path), "anterior");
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
    // In one case the capture refuses with a message. In the other it reports nothing but returns
    // an empty picture. Both must come back as errors.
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
        // Even with no message from the control, the empty picture yields a non-empty
        // captureError.
        EXPECT_FALSE(tick.captureError.isEmpty());
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(tick.captureError, c.failure);
        }
        EXPECT_EQ(readFile(path), "anterior");
    }
    // Two firings give two power-off requests, so a failed capture does not stop the shutdown.
    EXPECT_EQ(power.requests, 2);
    EXPECT_EQ(dir.path(), QFileInfo(path).path());
    // Only the old file remains, so a failed capture leaves no other file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"captura.bmp"}));
}

TEST_F(SchedulerTest, APathThatCannotBeWrittenIsReported)
{
    // The subfolders do not exist, so writing the bitmap fails. The error must name the path, and
    // the power-off is still asked.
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
    // The refusal still disarms the scheduler, so the next second does not ask again and the count
    // stays at 1.
    EXPECT_FALSE(scheduler.armed());
    clock.now = QTime(22, 15, 1);
    EXPECT_FALSE(scheduler.tick().fired);
    EXPECT_EQ(power.requests, 1);
}

// The scheduler with the capture control placed through the component registry and called
// late-bound, over the control's fake desktop.
class LateBoundSchedulerTest : public ::testing::Test {
protected:
    automation::TemporaryRegistry registry;
    QTemporaryDir dir;
    QString path = dir.filePath("captura.bmp");
    QWidget window;
    captura::testing::FakeDesktop desktop;
    std::unique_ptr<automation::HostedControl> site;
    FakeClock clock;
    FakePowerOff power;

    // Registers the control's ProgID, hosts it in window and points the hosted wndCaptura at the
    // fake desktop. If the widget is not a wndCaptura, the fatal assertion ends SetUp and gtest
    // skips the test body.
    void SetUp() override
    {
        const QString progId = QString::fromLatin1(captura::identity::kProgId);
        automation::ensureRegistered(progId, QStringLiteral("captura"));
        site = std::make_unique<automation::HostedControl>(progId, &window);
        site->Load({});
        auto* control = qobject_cast<captura::wndCaptura*>(site->widget());
        ASSERT_NE(control, nullptr);
        control->setDesktop(&desktop);
    }

    // A fresh Scheduler is built on each call but shares clock and power, so power.requests counts
    // across calls. 06:30:15 falls inside the armed minute.
    Tick fireAt(CaptureControl& capture, int type)
    {
        Scheduler scheduler{clock, capture, power};
        scheduler.arm(Schedule{6, 30, true, type, path});
        clock.now = QTime(6, 30, 15);
        return scheduler.tick();
    }

    // Reads the control's Area property by its dispatch id, late-bound, the way the scheduler sets
    // it.
    qint32 area() const { return site->object().get(captura::identity::kDispidArea).toInt(); }
};

TEST_F(LateBoundSchedulerTest, EachCaptureTypeLandsItsRectangleInTheFile)
{
    LateBoundCaptura capture(site.get());
    // The order matters: the last case leaves Area at Interior, and the type 7 firing below relies
    // on that.
    const struct {
        int type;
        qint32 area;
        QRect rect;
    } cases[] = {
        {0, captura::Pantalla, desktop.screen},
        {1, captura::Ventana, desktop.window->frame},
        {2, captura::Interior, desktop.window->client},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Tick tick = fireAt(capture, c.type);
        ASSERT_TRUE(tick.fired);
        EXPECT_TRUE(tick.captureTaken) << tick.captureError.toStdString();
        EXPECT_EQ(area(), c.area);
        // grabs records each rectangle the fake desktop was asked for, and the last one belongs to
        // this firing.
        EXPECT_EQ(desktop.grabs.back(), c.rect);
        EXPECT_EQ(tick.picture, captura::testing::FakeDesktop::pixelsOf(c.rect));
        EXPECT_EQ(QImage(path, "BMP").convertToFormat(QImage::Format_RGB32), tick.picture);
    }
    EXPECT_EQ(power.requests, 3);

    // Another list entry leaves Area as it was: the last capture is taken again.
    desktop.grabs.clear();
    // Type 7 sets no Area, so the control grabs the client rectangle again, since Area is still
    // Interior from the type 2 case.
    EXPECT_TRUE(fireAt(capture, 7).captureTaken);
    EXPECT_EQ(desktop.grabs, std::vector<QRect>{desktop.window->client});
}

TEST_F(LateBoundSchedulerTest, TheControlsFailureKeepsThePreviousFileAndStillPowersOff)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();

    desktop.refusal = QStringLiteral("La sesión gráfica es Wayland: no se pueden leer otras ventanas.");
    LateBoundCaptura capture(site.get());
    Tick tick = fireAt(capture, 0);
    EXPECT_TRUE(tick.fired);
    EXPECT_FALSE(tick.captureTaken);
    // The fake desktop's refusal text reaches captureError unchanged through the control.
    EXPECT_EQ(tick.captureError, desktop.refusal);
    EXPECT_EQ(readFile(path), "anterior");
    EXPECT_EQ(power.requests, 1);

    // A control that could not be placed fails every call with the reason, and the
    // shutdown still comes.
    LateBoundCaptura missing(nullptr, QStringLiteral("no está registrado"));
    tick = fireAt(missing, 0);
    EXPECT_EQ(tick.captureError, "no está registrado");
    EXPECT_EQ(readFile(path), "anterior");
    EXPECT_EQ(power.requests, 2);

    // Nor does a control that went with its window.
    LateBoundCaptura gone(site.get());
    // Deleting the hosted widget leaves gone pointing at a site without its control, so the call
    // must fail with some error.
    delete site->widget();
    tick = fireAt(gone, 0);
    EXPECT_FALSE(tick.captureError.isEmpty());
    // Three firings give three power-off requests, whatever became of the capture.
    EXPECT_EQ(power.requests, 3);
}

TEST(ApagarSistema, OnlyTheShutdownFlagIsAsked)
{
    FakePowerOff power;
    // Only EWX_SHUTDOWN reaches the power-off and yields an empty error. The other flag value
    // returns an error without making a request.
    EXPECT_TRUE(ApagarSistema(power, EWX_SHUTDOWN).isEmpty());
    EXPECT_EQ(power.requests, 1);
    EXPECT_FALSE(ApagarSistema(power, 2).isEmpty());
    EXPECT_EQ(power.requests, 1);
}

} // namespace
