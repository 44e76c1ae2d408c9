/*
 * Tests the numbered messages and the help opener. Messages are read back from a message script
 * and shell calls from a recording shell. The first test checks the text, style and "Mensaje"
 * title of each known number. It checks that unknown numbers show nothing, the line layout of
 * message 15, and how message 24 appends a database error. The second test covers a missing help
 * file, calls carrying the context number, and a shell that reports failure.
 */
#include "colektra/core/programa.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace colektra;

TEST(MostrarMensaje, ShowsTheNumberedMessagesWithTheTitleMensaje)
{
    programa().reiniciar();
    struct Case {
        int number;
        int style;
        const char* text;
    } cases[] = {
        {3, 48, "La referencia especificada ya existe en el fichero."},
        {4, 16, "Ocurrió un error al ejecutar el programa."},
        {5, 48, "No hay fichas para mostrar. Primero tiene que dar de alta alguna."},
        {8, 64, "Se ha llegado al final del fichero."},
        {18, 48, "No existen fichas para valorar."},
        {31, 64,
         "El programa asociado al escáner, cámara digital, etc. no ha sido encontrado, debe seleccionar uno en la "
         "configuración del programa."},
        {32, 16, "Se produjo un error leyendo los datos."},
    };
    for (const Case& c : cases) {
        // A fresh script per case so each message is counted alone.
        forms::MessageScript script;
        MostrarMensaje(c.number);
        ASSERT_EQ(script.shown().size(), 1u) << c.number;
        EXPECT_EQ(script.shown()[0].prompt, QString::fromUtf8(c.text));
        EXPECT_EQ(script.shown()[0].style, c.style);
        EXPECT_EQ(script.shown()[0].title, "Mensaje");
    }

    forms::MessageScript script;
    // Numbers with no message, including zero and negatives, show nothing at all.
    for (int none : {0, 6, 99, -1})
        MostrarMensaje(none);
    EXPECT_TRUE(script.shown().empty());

    // Message 15: a line, an empty line, then the two lines that begin with "- ".
    MostrarMensaje(15);
    // Splitting on CR LF must give exactly four lines.
    const QStringList lines = script.lastPrompt().split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].startsWith("- Si el fichero está vacío"));
    EXPECT_TRUE(lines[3].startsWith("- Si está seguro"));

    // Message 24 ends with the error number of the failed operation, with no blank added,
    // and its reason.
    MostrarMensaje(24, db::Error(3075, "Error de sintaxis en la consulta: Valor"));
    EXPECT_TRUE(script.lastPrompt().startsWith("Se produjo un error al ejecutar la sentencia SQL:\r\n\r\nAsegúrese"));
    EXPECT_TRUE(script.lastPrompt().endsWith("Error número 3075: Error de sintaxis en la consulta: Valor"));
    EXPECT_EQ(script.shown().back().style, 16);
    programa().reiniciar();
}

TEST(MostrarAyuda, OpensTheTopicOfTheContextNumber)
{
    testing_support::TempHome home("colektra");
    shell::RecordingShell shell;
    forms::MessageScript script;

    // No help file exists yet in the temporary home, so only the warning appears and the shell is
    // never called.
    MostrarAyuda("&H1", 160);
    EXPECT_TRUE(shell.calls().empty());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.lastPrompt(),
              "No se encuentra el fichero de ayuda, COLEKTRA.HLP. Asegúrese que está en el mismo "
              "directorio que el programa.");
    EXPECT_EQ(script.shown()[0].style, 48);
    EXPECT_EQ(script.shown()[0].title, "Colektra");

    // Once the help file counts as present, each call reaches the shell with the home's help path
    // and its context number.
    ASSERT_TRUE(QDir(home.path()).mkdir("colektra.hlp"));
    script.clear();
    MostrarAyuda("&H1", 160);
    MostrarAyuda("1", 20);
    EXPECT_TRUE(script.shown().empty());
    const auto help = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].book, home.file("colektra.hlp"));
    EXPECT_EQ(help[0].context, 160);
    EXPECT_EQ(help[1].context, 20);

    // When the shell reports failure, the second warning is shown instead.
    shell.setResult(shell::RecordingShell::Call::Help, false);
    MostrarAyuda("&H1", 10);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.lastPrompt(),
              "Se produjo un error al acceder al fichero de ayuda. Asegúrese de que el fichero "
              "COLEKTRA.HLP es el adecuado.");
    EXPECT_EQ(script.shown()[0].style, 48);
}
