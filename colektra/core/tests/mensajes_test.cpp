#include "colektra/core/mensajes.h"

#include "platform/db/error.h"

#include <gtest/gtest.h>

using namespace colektra;

// A numbered message shown for a failure keeps its words, and the reason follows them:
// where the message ends in "Error número " the number and description go there, else on
// a paragraph of their own.
TEST(MensajeNumerado, TheReasonOfTheFailureFollowsTheMessage)
{
    const db::Error motivo(db::FileInUse, db::errorText(db::FileInUse, "colektra.dat"));
    const QString razon = QString::number(db::FileInUse) + ": " + db::errorText(db::FileInUse, "colektra.dat");
    for (int numero : {16, 24, 12}) {
        SCOPED_TRACE(numero);
        QString solo;
        int estiloSolo = 0;
        ASSERT_TRUE(mensajeNumerado(numero, &solo, &estiloSolo));
        QString texto;
        int estilo = 0;
        ASSERT_TRUE(mensajeNumerado(numero, motivo, &texto, &estilo));
        EXPECT_EQ(estilo, estiloSolo);
        if (numero == 24)
            EXPECT_EQ(texto, solo + razon);
        else
            EXPECT_EQ(texto, solo + "\r\n\r\nError número " + razon);
    }
    QString texto = "sin tocar";
    int estilo = -1;
    EXPECT_FALSE(mensajeNumerado(99, motivo, &texto, &estilo));
    EXPECT_EQ(texto, "sin tocar");
    EXPECT_EQ(textoError(motivo), "Error número " + razon);
    EXPECT_EQ(textoError(3022, "Duplicado."), "Error número 3022: Duplicado.");
    EXPECT_EQ(numeroYMotivo(motivo), razon);
}
