/*
 * Runs the main window in a real X11 session and arms it through its own boxes and button for
 * 21:30 with the client-area capture type. It then shows the window and waits until it is active
 * and its pixels have settled. One timer tick at the armed minute follows, and the test checks
 * that the saved bitmap equals the pixels on screen, that one power-off was asked and that no
 * message appeared.
 */
#include "../tests/fakes.h"
#include "platform/capture/testing/x11_session.h"
#include "platform/forms/messages.h"
#include "platform/testing/temp_home.h"
#include "programador/principal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace programador;
using namespace programador::testing;
using namespace capture::testing;

// The window captures itself through its own capture control at the armed minute.
TEST(CaptureBeforeShutdown, TheClientAreaOfTheActiveWindowLandsInTheFile)
{
    testing_support::TempHome home("programador");
    forms::MessageScript messages;
    FakeClock clock;
    FakePowerOff power;
    Servicios servicios;
    servicios.clock = &clock;
    servicios.powerOff = &power;
    Principal window(servicios);
    // Stopped so that only the explicit Timer1_Timer call below runs the schedule.
    window.Timer1->stop();
    window.RutaFoto->setText(home.file("captura.bmp"));
    window.TipoCaptura->setCurrentIndex(2);
    window.Horas->setText("21");
    window.Minutos->setText("30");
    window.Activar->click();
    ASSERT_TRUE(window.Activar->isChecked());

    window.show();
    window.activateWindow();
    const auto id = static_cast<std::uint32_t>(window.winId());
    QImage shown;
    // Two reads of the client rectangle 100 ms apart, with events processed between them, must
    // agree, so the window has finished painting before the capture.
    ASSERT_TRUE(waitUntil([&] {
        if (activeWindowProperty() != id)
            return false;
        const QImage before = rootPixels(clientRectOf(id));
        QThread::msleep(100);
        QApplication::processEvents();
        shown = rootPixels(clientRectOf(id));
        return !shown.isNull() && shown == before;
    }));
    // The picture has the window's size, so it is the client area rather than the frame.
    ASSERT_EQ(shown.size(), window.size());

    clock.now = QTime(21, 30, 0);
    window.Timer1_Timer();
    EXPECT_EQ(power.requests, 1);
    EXPECT_TRUE(window.terminado());
    EXPECT_TRUE(messages.shown().empty());
    const QImage saved(home.file("captura.bmp"), "BMP");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
}

} // namespace
