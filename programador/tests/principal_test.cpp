/*
 * Drives the Principal window with fakes for the clock, the power-off and the capture, plus a
 * temporary home, a temporary component registry and a script that records and answers message
 * boxes. Tests fill fields, click buttons and call Timer1_Timer themselves with the fake clock
 * set. They then check the controls, the settings file bytes, the fake's recorded calls and the
 * messages shown. One test gives no capture, so the window captures through its own placed control
 * on a fake desktop.
 */
#include "captura/identity.h"
#include "captura/testing/fake_desktop.h"
#include "captura/wnd_captura.h"
#include "fakes.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/registry.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/testing/temp_home.h"
#include "programador/mensajes.h"
#include "programador/principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

using namespace programador;
using namespace programador::testing;

class PrincipalTest : public ::testing::Test {
protected:
    automation::TemporaryRegistry registry; // the window registers its capture control here
    testing_support::TempHome home{"programador"};
    // Collects the message boxes the window shows; answer() sets what the next one returns.
    forms::MessageScript messages;
    FakeClock clock;
    FakePowerOff power;
    FakeCapture capture;
    QString captureRefusal; // what the session says about captures; empty: they work
    // Each open() replaces it, destroying the previous window.
    std::unique_ptr<Principal> window;

    QString cfg() const { return home.file("Programamdor.cfg"); }

    Principal& open()
    {
        // The availability check reads captureRefusal at each arming, so a test may set it after
        // opening.
        window = std::make_unique<Principal>(Servicios{&clock, &power, &capture, [this] { return captureRefusal; }});
        window->Timer1->stop(); // the tests tick it themselves
        return *window;
    }

    void clickActivar() { window->Activar->click(); }

    // The seven controls locked while armed; Salir and Activar stay usable, so they are left out.
    bool armedControlsDisabled() const
    {
        for (QWidget* w :
             std::initializer_list<QWidget*>{window->Ayuda, window->AcercaDe, window->Horas, window->Minutos,
                                             window->RutaFoto, window->TipoCaptura, window->RealizarCaptura})
            if (w->isEnabled())
                return false;
        return true;
    }
};

TEST_F(PrincipalTest, FirstStartShowsTheInitialOptionsAndWritesTheSettingsFile)
{
    Principal& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Programador de desconexión con captura"));
    EXPECT_EQ(w.Activar->text(), "ACTI&VAR");
    EXPECT_FALSE(w.Activar->isChecked());
    ASSERT_EQ(w.TipoCaptura->count(), 3);
    EXPECT_EQ(w.TipoCaptura->itemText(0), "Pantalla completa");
    EXPECT_EQ(w.TipoCaptura->itemText(1), "Ventana activa (con marco)");
    EXPECT_EQ(w.TipoCaptura->itemText(2), "Ventana activa (sin marco)");
    EXPECT_EQ(w.TipoCaptura->currentIndex(), 0);
    EXPECT_TRUE(w.RealizarCaptura->isChecked());
    EXPECT_FALSE(w.HoraActual->isEnabled());
    EXPECT_TRUE(w.Horas->text().isEmpty());
    EXPECT_TRUE(w.Minutos->text().isEmpty());

    const QString defaultPath = QDir::home().filePath("captura.bmp");
    EXPECT_EQ(w.RutaFoto->text(), defaultPath);
    // No file existed, so opening wrote the initial values.
    EXPECT_EQ(readFile(cfg()), "\"" + defaultPath.toUtf8() + "\"\r\n1\r\n0\r\n");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrincipalTest, TheCaptureTypeListShowsEachTextWholeInsideTheWindow)
{
    Principal& w = open();
    QStyleOptionComboBox option;
    option.initFrom(w.TipoCaptura);
    // Measures the edit field, not the whole box, because the arrow takes part of the box.
    const QRect field = w.TipoCaptura->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, w.TipoCaptura);
    for (int i = 0; i < w.TipoCaptura->count(); ++i)
        EXPECT_GE(field.width(), w.TipoCaptura->fontMetrics().horizontalAdvance(w.TipoCaptura->itemText(i)))
            << w.TipoCaptura->itemText(i).toStdString();

    for (QWidget* inFrame : std::initializer_list<QWidget*>{w.TipoCaptura, w.RutaFoto, w.RealizarCaptura})
        EXPECT_TRUE(w.Frame2->rect().contains(inFrame->geometry())) << inFrame->objectName().toStdString();
    for (QWidget* inWindow : std::initializer_list<QWidget*>{w.Frame2, w.Frame3, w.Ayuda, w.AcercaDe, w.Salir})
        EXPECT_TRUE(w.rect().contains(inWindow->geometry()));
    // After widening, Frame2 may reach past the bottom buttons' right edge by at most one pixel.
    EXPECT_LE(w.Frame2->geometry().right(), w.Salir->geometry().right() + 1);
}

TEST_F(PrincipalTest, TheSettingsFileRestoresTheCaptureOptions)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString ruta;
        bool realizar;
        int tipo;
    };
    const QString defaultPath = QDir::home().filePath("captura.bmp");
    // Index 7 lies outside the three entries and leaves 0, a check value of 2 counts as checked,
    // and a one-line file keeps the other initial values.
    const Case cases[] = {
        {"unchecked", "\"/tmp/a.bmp\"\r\n0\r\n2\r\n", "/tmp/a.bmp", false, 2},
        {"check value 2 takes a capture", "\"/tmp/e.bmp\"\r\n2\r\n1\r\n", "/tmp/e.bmp", true, 1},
        {"empty path", "\"\"\r\n1\r\n1\r\n", "", true, 1},
        {"one line", "\"/tmp/b.bmp\"\r\n", "/tmp/b.bmp", true, 0},
        {"index 7 refused", "\"/tmp/c.bmp\"\r\n1\r\n7\r\n", "/tmp/c.bmp", true, 0},
        {"extra lines", "\"/tmp/d.bmp\"\r\n1\r\n1\r\n0\r\nxx\r\n", "/tmp/d.bmp", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(cfg(), c.file);
        Principal& w = open();
        EXPECT_EQ(w.RutaFoto->text(), c.ruta);
        EXPECT_EQ(w.RealizarCaptura->isChecked(), c.realizar);
        EXPECT_EQ(w.TipoCaptura->currentIndex(), c.tipo);
        // The enabled state follows the restored check, through the direct RealizarCaptura_Click
        // in LeerConfiguracion.
        EXPECT_EQ(w.RutaFoto->isEnabled(), c.realizar);
        EXPECT_EQ(w.TipoCaptura->isEnabled(), c.realizar);
        EXPECT_EQ(readFile(cfg()), c.file); // reading never rewrites an existing file
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrincipalTest, AnUnreadableSettingsFileIsReportedAndTheInitialValuesKept)
{
    // A directory where the file belongs cannot be read.
    ASSERT_TRUE(QDir(home.path()).mkdir("Programamdor.cfg"));
    Principal& w = open();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.lastPrompt().startsWith("No se ha podido leer la configuración"));
    EXPECT_TRUE(w.RealizarCaptura->isChecked());
    EXPECT_EQ(w.TipoCaptura->currentIndex(), 0);
}

TEST_F(PrincipalTest, ArmingWithoutHourOrMinuteIsRefusedAndTheSettingsAreStillSaved)
{
    Principal& w = open();
    // Removed so the save made by the refused arming can be seen.
    QFile::remove(cfg());
    w.Horas->setText("7");
    w.RealizarCaptura->setChecked(false);
    clickActivar();

    EXPECT_FALSE(w.Activar->isChecked());
    EXPECT_EQ(w.Activar->text(), "ACTI&VAR");
    EXPECT_TRUE(w.Horas->isEnabled());
    EXPECT_TRUE(w.Ayuda->isEnabled());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, mensajes::faltaHora());
    EXPECT_EQ(messages.shown()[0].title, "Aviso");
    EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);
    // The refusal reruns the disarm branch, which saves capture off and index 0.
    EXPECT_TRUE(readFile(cfg()).endsWith("\r\n0\r\n0\r\n"));
}

TEST_F(PrincipalTest, AnEntryThatFailsTheCheckCannotBeArmed)
{
    struct Case {
        const char* hour;
        const char* minute;
        bool hourAtFault;
    };
    // Entries that the strict check at arming refuses, including a blank and 1.5, which the focus
    // check lets pass.
    const Case cases[] = {
        {"24", "5", true}, {"-1", "5", true},  {"abc", "5", true}, {"1.5", "5", true},
        {" ", "5", true},  {"7", "60", false}, {"7", "x", false},
    };
    Principal& w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
        messages.clear();
        w.Horas->setText(c.hour);
        w.Minutos->setText(c.minute);
        clickActivar();
        EXPECT_FALSE(w.Activar->isChecked());
        EXPECT_EQ(w.Activar->text(), "ACTI&VAR");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.lastPrompt(), c.hourAtFault ? mensajes::horaIncorrecta() : mensajes::minutosIncorrectos());
        EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);

        // A tick at the entered time shows that nothing was armed.
        clock.now = QTime(7, 5, 0);
        w.Timer1_Timer();
        EXPECT_EQ(power.requests, 0);
    }
}

TEST_F(PrincipalTest, ArmedAtSevenItCapturesAndPowersOffAtSevenOhFiveAndEnds)
{
    Principal& w = open();
    w.RutaFoto->setText("captura de prueba.bmp"); // relative: lands in the program's folder
    w.TipoCaptura->setCurrentIndex(2);
    w.Horas->setText("7");
    w.Minutos->setText("5");
    clickActivar();

    ASSERT_TRUE(w.Activar->isChecked());
    EXPECT_EQ(w.Activar->text(), "DESACTI&VAR");
    EXPECT_TRUE(armedControlsDisabled());
    EXPECT_TRUE(w.Salir->isEnabled());
    // Saved as typed, still relative; only capturePath resolves it.
    EXPECT_EQ(readFile(cfg()), "\"captura de prueba.bmp\"\r\n1\r\n2\r\n");
    EXPECT_TRUE(messages.shown().empty());

    // One second before the minute, nothing fires; any second inside it fires, here second 30.
    clock.now = QTime(7, 4, 59);
    w.Timer1_Timer();
    EXPECT_EQ(w.HoraActual->text(), "7:04:59");
    EXPECT_EQ(power.requests, 0);

    clock.now = QTime(7, 5, 30);
    w.Timer1_Timer();
    // Calls on the capture control, in order: area set, capture taken, picture read.
    EXPECT_EQ(capture.calls, QStringList({"Area=1", "Captura", "Imagen"}));
    const QString saved = home.file("captura de prueba.bmp");
    // The BMP holds the fake's pixels and lies in the home folder, where the relative path
    // resolved.
    EXPECT_EQ(QImage(saved, "BMP").convertToFormat(QImage::Format_RGB32), capture.picture);
    EXPECT_EQ(power.requests, 1);
    EXPECT_TRUE(w.terminado());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(messages.shown().empty());
}

// Without a capture control of its own given, the window captures through the control it
// placed, late-bound, and the picture lands in the file.
TEST_F(PrincipalTest, TheCaptureGoesThroughTheControlPlacedOnTheWindow)
{
    // No capture in Servicios, so the window falls back to the control it placed.
    window = std::make_unique<Principal>(Servicios{&clock, &power, nullptr, [] { return QString(); }});
    Principal& w = *window;
    w.Timer1->stop();
    ASSERT_NE(w.Captura, nullptr);
    EXPECT_EQ(w.Captura->widget()->parentWidget(), &w);
    EXPECT_EQ(w.Captura->widget()->geometry(), forms::twipsRect(528, 2352, 384, 384));
    EXPECT_EQ(w.Captura->object().get(captura::identity::kDispidArea).toInt(), 0); // no Area stored
    EXPECT_TRUE(automation::Registry::find(QLatin1String(captura::identity::kProgId)));
    captura::testing::FakeDesktop desktop;
    // The placed control reads from a fake desktop instead of the screen.
    qobject_cast<captura::wndCaptura*>(w.Captura->widget())->setDesktop(&desktop);

    w.RutaFoto->setText(home.file("captura.bmp"));
    w.TipoCaptura->setCurrentIndex(1);
    w.Horas->setText("23");
    w.Minutos->setText("59");
    clickActivar();
    clock.now = QTime(23, 59, 0);
    w.Timer1_Timer();
    EXPECT_EQ(power.requests, 1);
    EXPECT_TRUE(w.terminado());
    // List index 1 set the control's Area to captura::Ventana, and the file holds the fake
    // window's frame pixels.
    EXPECT_EQ(w.Captura->object().get(captura::identity::kDispidArea).toInt(), captura::Ventana);
    EXPECT_EQ(QImage(home.file("captura.bmp"), "BMP").convertToFormat(QImage::Format_RGB32),
              captura::testing::FakeDesktop::pixelsOf(desktop.window->frame));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrincipalTest, WhenTheSystemRefusesToPowerOffItSaysSoAndStaysOpenDisarmed)
{
    // Both the power-off and the capture fail, so the message must carry both texts.
    power.refusal = QStringLiteral("Interactive authentication required.");
    capture.failure = QStringLiteral("la sesión es Wayland");
    Principal& w = open();
    w.show();
    // Leading zeros are accepted.
    w.Horas->setText("07");
    w.Minutos->setText("05");
    clickActivar();
    ASSERT_TRUE(w.Activar->isChecked());

    clock.now = QTime(7, 5, 0);
    w.Timer1_Timer();
    EXPECT_EQ(power.requests, 1);
    EXPECT_FALSE(w.terminado());
    // A refused shutdown keeps the window open and disarmed, with the controls handed back.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Activar->isChecked());
    EXPECT_EQ(w.Activar->text(), "ACTI&VAR");
    EXPECT_TRUE(w.Horas->isEnabled());
    EXPECT_TRUE(w.RutaFoto->isEnabled());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(), mensajes::apagadoRechazado(power.refusal, capture.failure));
    EXPECT_TRUE(messages.lastPrompt().contains(power.refusal));
    EXPECT_TRUE(messages.lastPrompt().contains(capture.failure));

    // A later tick in the same minute asks for no second power-off.
    clock.now = QTime(7, 5, 1);
    w.Timer1_Timer();
    EXPECT_EQ(power.requests, 1);
}

TEST_F(PrincipalTest, ArmingACaptureThatTheSessionCannotTakeWarnsButArms)
{
    captureRefusal = QStringLiteral("la sesión gráfica es Wayland");
    Principal& w = open();
    w.Horas->setText("6");
    w.Minutos->setText("0");
    clickActivar();
    EXPECT_TRUE(w.Activar->isChecked());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(), mensajes::capturaImposible(captureRefusal));
    EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);

    // This click disarms; afterwards, with the capture unchecked, arming does not ask the session
    // at all.
    clickActivar();
    messages.clear();
    w.RealizarCaptura->setChecked(false);
    clickActivar();
    EXPECT_TRUE(w.Activar->isChecked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrincipalTest, DisarmingGivesTheControlsBackAndSavesTheSettings)
{
    Principal& w = open();
    w.RealizarCaptura->setChecked(false);
    w.Horas->setText("23");
    w.Minutos->setText("59");
    clickActivar();
    ASSERT_TRUE(armedControlsDisabled());
    // Removed while armed, to show that disarming writes it again.
    QFile::remove(cfg());

    clickActivar();
    EXPECT_FALSE(w.Activar->isChecked());
    EXPECT_EQ(w.Activar->text(), "ACTI&VAR");
    EXPECT_TRUE(w.Horas->isEnabled());
    EXPECT_TRUE(w.RealizarCaptura->isEnabled());
    EXPECT_FALSE(w.RutaFoto->isEnabled()); // no capture chosen: they stay off
    EXPECT_FALSE(w.TipoCaptura->isEnabled());
    EXPECT_TRUE(QFile::exists(cfg()));

    // The minute passes without any power-off request.
    clock.now = QTime(23, 59, 0);
    w.Timer1_Timer();
    EXPECT_EQ(power.requests, 0);
}

TEST_F(PrincipalTest, TheCaptureOptionSwitchesPathAndType)
{
    Principal& w = open();
    // click() toggles the box, so RealizarCaptura_Click runs through the toggled signal.
    w.RealizarCaptura->click();
    EXPECT_FALSE(w.RutaFoto->isEnabled());
    EXPECT_FALSE(w.TipoCaptura->isEnabled());
    w.RealizarCaptura->click();
    EXPECT_TRUE(w.RutaFoto->isEnabled());
    EXPECT_TRUE(w.TipoCaptura->isEnabled());
}

TEST_F(PrincipalTest, TheFocusChecksWarnOnlyOutsideTheRange)
{
    Principal& w = open();
    // Only 24 and -1 are out of range; a blank, abc and 1.5 pass the focus check, and every text
    // stays as typed.
    const std::pair<const char*, bool> hours[]
        = {{"24", true}, {"-1", true}, {"abc", false}, {"", false}, {"1.5", false}, {"23", false}};
    for (const auto& [text, warns] : hours) {
        messages.clear();
        w.Horas->setText(text);
        // Called directly, so the event filter and its queued call are skipped.
        w.Horas_LostFocus();
        EXPECT_EQ(messages.shown().size(), warns ? 1u : 0u) << text;
        if (warns) {
            EXPECT_EQ(messages.lastPrompt(), mensajes::horaIncorrecta());
            EXPECT_EQ(messages.shown()[0].title, "Mensaje");
        }
        EXPECT_EQ(w.Horas->text(), QString::fromUtf8(text));
    }
    messages.clear();
    w.Minutos->setText("60");
    w.Minutos_LostFocus();
    EXPECT_EQ(messages.lastPrompt(), mensajes::minutosIncorrectos());
    messages.clear();
    w.Minutos->setText("59");
    w.Minutos_LostFocus();
    EXPECT_TRUE(messages.shown().empty());

    w.RutaFoto_LostFocus();
    EXPECT_EQ(messages.lastPrompt(), mensajes::avisoRuta());
    EXPECT_EQ(messages.shown().back().title, "Aviso Importante");
}

TEST_F(PrincipalTest, SalirAsksBeforeLeaving)
{
    Principal& w = open();
    w.show();
    messages.answer(forms::vbNo);
    w.Salir_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages.shown().back().prompt, "¿Abandonar el programa?");
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);

    messages.answer(forms::vbYes);
    w.Salir_Click();
    // Yes closes the window.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PrincipalTest, HelpAndAboutShowTheirTexts)
{
    Principal& w = open();
    w.Ayuda->click();
    EXPECT_EQ(messages.shown().back().title, "Ayuda");
    EXPECT_TRUE(messages.lastPrompt().startsWith("INSTRUCCIONES DE USO E INFORMACION RELEVANTE:\n\n1. "));
    w.AcercaDe->click();
    EXPECT_EQ(messages.shown().back().title, "Acerca de...");
    EXPECT_TRUE(messages.lastPrompt().startsWith("Programador de desconexión con captura v2.0"));
}

} // namespace
