/*
 * Tests the access password: that only its hash reaches the saved configuration, the start-up
 * prompt, the change dialog and its messages, a failed write, and the help button. The fixture
 * resets the shared program state and sets 500 hash iterations. It points a default configuration
 * at a temporary home. On teardown it resets again and restores 210000 iterations. The prompt is
 * answered from a zero-delay timer, because PedirClaveAcceso blocks in the dialog's event loop.
 */
#include "colektra/core/clave_acceso.h"
#include "colektra/core/configuracion.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/ventanas/clave_acceso_ventana.h"
#include "colektra/ventanas/guardar_configuracion.h"
#include "colektra/ventanas/pide_clave.h"
#include "platform/forms/messages.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace colektra;

namespace {

class ClaveTest : public ::testing::Test {
protected:
    ClaveTest()
    {
        programa().reiniciar();
        establecerIteracionesClave(500);
        // The home path gets a trailing slash so file names can be appended straight to it.
        programa().DatosConfiguracion = configuracionPorDefecto(home.path() + "/", QDate(2024, 3, 1));
    }
    ~ClaveTest() override
    {
        programa().reiniciar();
        establecerIteracionesClave(210000);
    }

    QByteArray cfgBytes() const
    {
        QFile f(home.file("colektra.cfg"));
        // A missing or unreadable file gives empty bytes, so comparisons still work.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Answers the start-up prompt: types `text` and presses Aceptar, or closes the window.
    static void answerPrompt(const QString& text, bool close = false)
    {
        // Runs on the next event-loop turn, which is inside the dialog's exec; a failed ASSERT
        // here leaves only the lambda, not the test.
        QTimer::singleShot(0, [text, close] {
            auto* prompt = qobject_cast<PideClave*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->windowTitle(), "Clave de acceso al programa");
            if (close) {
                prompt->close();
                return;
            }
            prompt->TextoClave->setText(text);
            prompt->Aceptar->click();
        });
    }

    void change(const QString& current, const QString& fresh, const QString& again)
    {
        // The dialog is never shown; the slot is called directly on the filled fields.
        ClaveAcceso w;
        w.ClaveActual->setText(current);
        w.NuevaClave->setText(fresh);
        w.VerificacionNuevaClave->setText(again);
        w.Aceptar_Click();
    }

    testing_support::TempHome home{"colektra"};
};

} // namespace

TEST_F(ClaveTest, ThePasswordIsStoredOnlyAsItsHash)
{
    RegistroConfiguracion& r = programa().DatosConfiguracion;
    EXPECT_FALSE(hayClaveAcceso(r));
    // With no password set, an all-blank answer counts as right but any other text does not.
    EXPECT_TRUE(claveAccesoCorrecta(r, "   "));
    EXPECT_FALSE(claveAccesoCorrecta(r, "x"));

    establecerClaveAcceso(r, "  Ab1Zq  ");
    EXPECT_TRUE(hayClaveAcceso(r));
    ASSERT_TRUE(GuardarConfiguracion());
    const QByteArray bytes = cfgBytes();
    // Neither the plain text nor its encoded form, unpadded or padded with blanks to ten
    // characters, may appear in the file.
    EXPECT_FALSE(bytes.contains("Ab1Zq"));
    EXPECT_FALSE(bytes.contains(Codificar("Ab1Zq", -1)));
    EXPECT_FALSE(bytes.contains(Codificar("Ab1Zq     ", -1)));

    // Clearing the in-memory record makes the next checks depend on what was read back from the
    // file.
    programa().DatosConfiguracion = RegistroConfiguracion();
    ASSERT_EQ(CargarConfiguracion(), CargaConfiguracion::Leida);
    EXPECT_TRUE(claveAccesoCorrecta(programa().DatosConfiguracion, "Ab1Zq"));
    // Surrounding blanks are ignored, but letter case is not.
    EXPECT_TRUE(claveAccesoCorrecta(programa().DatosConfiguracion, " Ab1Zq"));
    EXPECT_FALSE(claveAccesoCorrecta(programa().DatosConfiguracion, "ab1zq"));

    // A blank password removes protection and empties the stored hash.
    establecerClaveAcceso(programa().DatosConfiguracion, "  ");
    EXPECT_FALSE(hayClaveAcceso(programa().DatosConfiguracion));
    EXPECT_TRUE(programa().DatosConfiguracion.HuellaClave.isEmpty());
}

TEST_F(ClaveTest, TheStartUpPromptLetsTheRightPasswordThrough)
{
    forms::MessageScript script;
    EXPECT_TRUE(PedirClaveAcceso()); // no password: nothing asked
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    establecerClaveAcceso(programa().DatosConfiguracion, "Moneda");
    // The right password with blanks around it is accepted without any notice.
    answerPrompt("  Moneda ");
    EXPECT_TRUE(PedirClaveAcceso());
    EXPECT_TRUE(script.shown().empty());

    // Wrong case, a prefix and an empty answer are each refused with the same denial notice.
    for (const QString& wrong : {QString("moneda"), QString("MONEDA"), QString("Moned"), QString()}) {
        answerPrompt(wrong);
        EXPECT_FALSE(PedirClaveAcceso()) << wrong.toStdString();
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.lastPrompt(), QString::fromUtf8("La clave no es correcta.\r\r¡ACCEO DENEGADO!"));
        EXPECT_EQ(script.shown().back().style, 16);
        EXPECT_EQ(script.shown().back().title, "Mensaje");
    }

    // Closing the prompt with its close box is a wrong answer.
    script.clear();
    // The prompt is closed without typing anything.
    answerPrompt(QString(), true);
    EXPECT_FALSE(PedirClaveAcceso());
    // Exactly one notice, the denial, follows a closed prompt.
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(ClaveTest, ChangingThePasswordChecksTheCurrentOneAndTheVerification)
{
    forms::MessageScript script;
    {
        ClaveAcceso w;
        EXPECT_EQ(w.windowTitle(), "Gestión de la clave de acceso");
        EXPECT_EQ(w.ClaveActual->maxLength(), 10);
        EXPECT_EQ(w.NuevaClave->maxLength(), 10);
        EXPECT_EQ(w.VerificacionNuevaClave->maxLength(), 10);
        EXPECT_EQ(w.NuevaClave->echoMode(), QLineEdit::Password);
    }

    // No password yet: an empty current password is right.
    change("", "  Sello7 ", "Sello7");
    // One success message is recorded for the first password.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.lastPrompt(), "La clave de acceso al programa se ha cambiado con éxito.");
    EXPECT_EQ(script.shown()[0].style, 64);
    EXPECT_EQ(script.shown()[0].title, "Colektra");
    // Reloading from the file proves the new password was saved.
    programa().DatosConfiguracion = RegistroConfiguracion();
    ASSERT_EQ(CargarConfiguracion(), CargaConfiguracion::Leida);
    EXPECT_TRUE(claveAccesoCorrecta(programa().DatosConfiguracion, "Sello7"));

    // A wrong current password changes nothing.
    script.clear();
    // The saved bytes must not change when the current password is wrong.
    const QByteArray before = cfgBytes();
    change("sello7", "otra", "otra");
    EXPECT_EQ(script.lastPrompt(), "La clave de acceso actual que ha teclaeado, no coincide con la almacenada.");
    EXPECT_EQ(script.shown().back().style, 16);
    EXPECT_EQ(cfgBytes(), before);

    // A verification that differs changes nothing.
    change(" Sello7", "otra", "otra "); // blanks do not count
    // The change succeeded, so "otra" is now the current password.
    EXPECT_EQ(script.lastPrompt(), "La clave de acceso al programa se ha cambiado con éxito.");
    script.clear();
    // New entries that differ only in case are a mismatch, and the password stays "otra".
    change("otra", "nueva", "Nueva");
    EXPECT_EQ(script.lastPrompt(), "La nueva clave de acceso tecleada y su verificación no coinciden.");
    EXPECT_TRUE(claveAccesoCorrecta(programa().DatosConfiguracion, "otra"));

    // Removing it: the right current password, both new fields blank.
    script.clear();
    // A blank new password and an empty verification together remove the password.
    change("otra", " ", "");
    EXPECT_EQ(script.lastPrompt(),
              "El acceso al programa mediante clave ha sido anulado. Cualquier persona podrá entrar "
              "ahora al programa.");
    EXPECT_EQ(script.shown().back().style, 48);
    programa().DatosConfiguracion = RegistroConfiguracion();
    ASSERT_EQ(CargarConfiguracion(), CargaConfiguracion::Leida);
    EXPECT_FALSE(hayClaveAcceso(programa().DatosConfiguracion));
    // With no password stored, start-up asks nothing.
    EXPECT_TRUE(PedirClaveAcceso());
}

TEST_F(ClaveTest, AFailedWriteIsReportedAndThePasswordStaysAsItWas)
{
    // A directory with the configuration file's name makes saving fail.
    ASSERT_TRUE(QDir(home.path()).mkdir("colektra.cfg"));
    forms::MessageScript script;
    change("", "Clave", "Clave");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.lastPrompt().startsWith("No se ha podido guardar la configuración en el fichero COLEKTRA.CFG"));
    EXPECT_EQ(script.shown()[0].style, 16);
    // The failed save also leaves the in-memory password unset.
    EXPECT_FALSE(hayClaveAcceso(programa().DatosConfiguracion));
}

TEST_F(ClaveTest, TheHelpButtonOpensTopic160)
{
    // A directory named like the help file is enough for the file to count as present.
    ASSERT_TRUE(QDir(home.path()).mkdir("colektra.hlp"));
    shell::RecordingShell shell;
    ClaveAcceso w;
    w.Ayuda->click();
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].context, 160);
}
