/*
 * Tests a collection card's photos: choosing a picture and which files are accepted, showing and
 * hiding a side, removing a photo and deleting its file, the scanner buttons, and the
 * enlarged-photo window AmplFoto. Each test replaces the file dialog through the card's
 * elegirFichero hook so it decides the chosen path. Questions are answered beforehand through the
 * fixture's message script. Files are checked on disk in the photo folder the fixture creates, so
 * a test sees exactly which file a save or a deletion removed.
 */
#include "colektra/fichas/ampl_foto.h"
#include "colektra/fichas/tests/fichas_fixture.h"
#include "colektra/ventanas/tests/al_mostrarse.h"
#include "platform/shell/recording_shell.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace colektra;
using colektra_test::alMostrarse;
using colektra_test::FichaTest;

namespace {

// The question asked on each removal, with %1 the photo's file name.
const QString kQuitar = QString::fromUtf8(
    "Además de eliminar la referencia a la foto, ¿Desea eliminar el fichero que contiene dicha foto (%1)?");

class FotosFicha : public FichaTest {
protected:
    // Writes a solid blue PNG at ruta and returns ruta, so a test can create a picture and use its
    // path in one call.
    QString imagen(const QString& ruta, int ancho = 8, int alto = 8)
    {
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(Qt::blue);
        EXPECT_TRUE(i.save(ruta, "PNG")) << ruta.toStdString();
        return ruta;
    }
    QString foto(const QString& nombre) { return imagen(home.file("Fotos/" + nombre)); }
    bool hay(const QString& nombre) const { return QFile::exists(home.file("Fotos/" + nombre)); }
    // Makes the card's file dialog return ruta; an empty ruta acts as a cancelled dialog.
    void elegir(Ficha& f, const QString& ruta)
    {
        f.elegirFichero = [ruta](QWidget*, const QString&) { return ruta; };
    }
};

TEST_F(FotosFicha, OnlyAPictureOfThePhotoFolderItselfIsAttached)
{
    QDir().mkpath(home.file("Fotos/sub"));
    foto("a.png");
    imagen(home.file("Fotos/sub/b.png"));
    imagen(home.file("fuera.png"));
    QFile texto(home.file("Fotos/nota.png"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no es una imagen");
    texto.close();
    struct Caso {
        const char* ruta;  // relative to the home folder; "" a cancelled dialog
        const char* aviso; // the start of the message, or "" for none
    } casos[] = {
        {"", ""},
        {"Fotos/falta.png", "El fichero indicado no existe."},
        {"Fotos/sub/b.png", "El fichero seleccionado (b.png)"},
        {"fuera.png", "El fichero seleccionado (fuera.png)"},
        {"Fotos/nota.png", "Ocurrió un error leyendo el fichero"},
    };
    Ficha& f = abrir('M');
    nuevaFicha();
    elegir(f, home.file("Fotos/a.png"));
    // a.png is attached first, so each rejected choice can be seen to keep it.
    f.Buscar_Click(1);
    ASSERT_EQ(f.fotoTag(1), "a.png");
    // Every rejected choice, and the cancel, leaves a.png attached and shown. Each case except the
    // cancel shows a message starting as given.
    for (const Caso& caso : casos) {
        script.clear();
        elegir(f, *caso.ruta ? home.file(QString::fromUtf8(caso.ruta)) : QString());
        f.Buscar_Click(1);
        EXPECT_EQ(f.fotoTag(1), "a.png") << caso.ruta;
        EXPECT_FALSE(f.Foto[1]->pixmap().isNull()) << caso.ruta;
        if (*caso.aviso) {
            EXPECT_TRUE(script.lastPrompt().startsWith(QString::fromUtf8(caso.aviso)))
                << caso.ruta << " " << script.lastPrompt().toStdString();
        } else {
            EXPECT_TRUE(script.shown().empty()) << caso.ruta;
        }
    }
    // The file and the folder are named as they are on disk.
    script.clear();
    elegir(f, home.file("fuera.png"));
    f.Buscar_Click(1);
    EXPECT_EQ(
        script.lastPrompt(),
        QString::fromUtf8("El fichero seleccionado (fuera.png) no está situado en la carpeta destinada a las fotos "
                          "asociadas a las fichas del programa. Si desea vincular la foto seleccionada a esta "
                          "ficha, debe copiar dicho fichero a la carpeta destinada a tal efecto (")
            + home.file("Fotos") + "/).");
}

TEST_F(FotosFicha, TheFolderSettingMayEndWithOrWithoutASeparator)
{
    foto("a.png");
    base().execute("INSERT INTO Sellos (Referencia, Foto) VALUES ('1', 'a.png')");
    // The same folder, given with a slash, with none and with a backslash, must find a.png each
    // time.
    for (const QString& carpeta : {home.file("Fotos") + "/", home.file("Fotos"), home.file("Fotos") + "\\"}) {
        programa().DatosConfiguracion.CarpetaFotos = carpeta;
        ficha.reset();
        Ficha& f = abrir('S');
        verFicha("1");
        EXPECT_FALSE(f.Foto[0]->pixmap().isNull()) << carpeta.toStdString();
        nuevaFicha();
        f.Ver[0]->setChecked(false); // a chosen photo shows all the same
        elegir(f, home.file("Fotos/a.png"));
        f.Buscar_Click(0);
        EXPECT_EQ(f.fotoTag(0), "a.png") << carpeta.toStdString();
        EXPECT_FALSE(f.Foto[0]->pixmap().isNull()) << carpeta.toStdString();
        // Ver_Click with Ver unchecked hides the picture; checking Ver again shows it, and the
        // file name is kept throughout.
        f.Ver_Click(0);
        EXPECT_TRUE(f.Foto[0]->pixmap().isNull());
        f.Ver[0]->setChecked(true);
        EXPECT_FALSE(f.Foto[0]->pixmap().isNull()) << carpeta.toStdString();
        EXPECT_EQ(f.fotoTag(0), "a.png");
    }
}

TEST_F(FotosFicha, ARemovedPhotoIsDeletedOnlyOnSaveAndOnlyWhenNoCardNamesIt)
{
    foto("comun.png");
    foto("propia.png");
    foto("nueva.png");
    base().execute(
        "INSERT INTO Monedas (Referencia, Valor, FotoAnverso, FotoReverso) VALUES ('1', 1, 'comun.png', 'propia.png')");
    base().execute("INSERT INTO Sellos (Referencia, Foto) VALUES ('9', 'comun.png')");
    Ficha& f = abrir('M');
    verFicha("1");

    // Removed and answered Yes, then cancelled: nothing goes, the card is as it was.
    f.Botones_Click(4);
    script.answer(forms::vbYes);
    script.answer(forms::vbYes);
    f.Borrar_Click(0);
    f.Borrar_Click(1);
    EXPECT_EQ(prompts(), QStringList({kQuitar.arg("comun.png"), kQuitar.arg("propia.png")}));
    EXPECT_TRUE(f.Foto[0]->pixmap().isNull());
    EXPECT_TRUE(hay("comun.png") && hay("propia.png"));
    // Button 8 leaves the edit: the files remain, the reverse name comes back and nothing is
    // waiting to be deleted.
    f.Botones_Click(8);
    EXPECT_TRUE(hay("comun.png") && hay("propia.png"));
    EXPECT_EQ(f.fotoTag(1), "propia.png");
    EXPECT_TRUE(f.fotosABorrar().isEmpty());

    // An edit left through the title bar, then the card opened again from the table view:
    // the removal is forgotten as well.
    f.Botones_Click(4);
    script.answer(forms::vbYes);
    f.Borrar_Click(1);
    // Closing the window and opening the card again drops the pending removal, so storing with
    // button 9 keeps propia.png.
    f.close();
    verFicha("1");
    f.Botones_Click(4);
    f.Botones_Click(9);
    EXPECT_TRUE(hay("propia.png"));
    EXPECT_EQ(campo("Monedas", "1", "FotoReverso").toString(), "propia.png");

    // Removed both with Yes, the reverse replaced, saved: only the file no card names goes.
    f.Botones_Click(4);
    script.clear();
    script.answer(forms::vbYes);
    script.answer(forms::vbYes);
    f.Borrar_Click(0);
    f.Borrar_Click(1);
    elegir(f, home.file("Fotos/nueva.png"));
    f.Buscar_Click(1);
    // Stamp 9 also names comun.png, so the save deletes only propia.png.
    f.Botones_Click(9);
    EXPECT_EQ(campo("Monedas", "1", "FotoAnverso").toString(), "");
    EXPECT_EQ(campo("Monedas", "1", "FotoReverso").toString(), "nueva.png");
    EXPECT_TRUE(hay("comun.png")); // the stamp still shows it
    EXPECT_FALSE(hay("propia.png"));
    EXPECT_TRUE(hay("nueva.png"));

    // Answered No: the name goes, the file stays.
    f.Botones_Click(4);
    script.answer(forms::vbNo);
    f.Borrar_Click(1);
    f.Borrar_Click(0); // no photo: no question
    f.Botones_Click(9);
    EXPECT_EQ(campo("Monedas", "1", "FotoReverso").toString(), "");
    EXPECT_TRUE(hay("nueva.png"));
}

TEST_F(FotosFicha, ANameWithAFolderNeitherShowsNorDeletesAnythingOutside)
{
    imagen(home.file("fuera.png"));
    // The stored name climbs out of the photo folder.
    base().execute("INSERT INTO Sellos (Referencia, Valor, Foto) VALUES ('1', 1, '../fuera.png')");
    Ficha& f = abrir('S');
    verFicha("1");
    // Such a name shows no picture; removing it with Yes clears the field but leaves the outside
    // file in place.
    EXPECT_TRUE(f.Foto[0]->pixmap().isNull());
    f.Botones_Click(4);
    script.answer(forms::vbYes);
    f.Borrar_Click(0);
    f.Botones_Click(9);
    EXPECT_EQ(campo("Sellos", "1", "Foto").toString(), "");
    EXPECT_TRUE(QFile::exists(home.file("fuera.png")));
}

TEST_F(FotosFicha, DeletingACardKeepsAPhotoAnotherCardShows)
{
    foto("comun.png");
    foto("propia.png");
    base().execute(
        "INSERT INTO Billetes (Referencia, FotoAnverso, FotoReverso) VALUES ('1', 'comun.png', 'propia.png'),"
        " ('2', NULL, NULL)");
    base().execute("INSERT INTO Monedas (Referencia, FotoReverso) VALUES ('5', 'comun.png')");
    Ficha& f = abrir('B');
    verFicha("1");
    // Two Yes answers are queued before button 5 deletes the card.
    script.answer(forms::vbYes);
    script.answer(forms::vbYes);
    f.Botones_Click(5);
    EXPECT_EQ(cuenta("Billetes"), 1);
    // comun.png is kept because coin 5 names it; propia.png, named only by the deleted banknote,
    // goes.
    EXPECT_TRUE(hay("comun.png"));
    EXPECT_FALSE(hay("propia.png"));
}

TEST_F(FotosFicha, BothScannerButtonsStartTheConfiguredProgram)
{
    shell::RecordingShell shell;
    Ficha& f = abrir('M');
    nuevaFicha();
    programa().DatosConfiguracion.ProgramaEscaneo = home.file("no-hay");
    // A program path that does not exist shows a message and starts nothing.
    f.Programa[1]->click();
    EXPECT_TRUE(script.lastPrompt().startsWith(QString::fromUtf8("El programa asociado al escáner")));
    EXPECT_TRUE(shell.callsOf(shell::RecordingShell::Call::Start).empty());

    // Any existing file serves as the program; it is created as a picture only so that it exists.
    const QString escaner = foto("escaner.sh");
    programa().DatosConfiguracion.ProgramaEscaneo = escaner;
    script.clear();
    f.Programa[0]->click();
    f.Programa[1]->click();
    const auto llamadas = shell.callsOf(shell::RecordingShell::Call::Start);
    ASSERT_EQ(llamadas.size(), 2u);
    // Both buttons start the same program with no arguments.
    for (const auto& llamada : llamadas) {
        EXPECT_EQ(llamada.program, escaner);
        EXPECT_TRUE(llamada.arguments.isEmpty());
    }
    EXPECT_TRUE(script.shown().empty());
    // When the start fails, the card shows the error message.
    shell.setResult(shell::RecordingShell::Call::Start, false);
    f.Programa[0]->click();
    EXPECT_EQ(script.lastPrompt(), QString::fromUtf8("Ocurrió un error al ejecutar el programa."));
}

TEST_F(FotosFicha, EnlargingShowsTheSidesPictureAndDescription)
{
    foto("a.png");
    base().execute("INSERT INTO Monedas (Referencia, FotoReverso, TextoReverso) VALUES ('1', 'a.png', 'Escudo')");
    Ficha& f = abrir('M');
    verFicha("1");
    QString descripcion;
    bool conImagen = false;
    // alMostrarse runs when the enlarged window shows; it records the text and whether there is a
    // picture, then clicks Aceptar so the window closes and the test goes on.
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<AmplFoto*>(w);
        ASSERT_NE(v, nullptr);
        descripcion = v->Descripcion->toPlainText();
        conImagen = !v->Imagen->pixmap().isNull();
        v->Aceptar->click();
    });
    f.Ampliar[1]->click();
    EXPECT_EQ(descripcion, "Escudo");
    EXPECT_TRUE(conImagen);

    // A click on the obverse's empty image enlarges that side.
    descripcion = "?";
    alMostrarse([&](QWidget* w) {
        auto* v = qobject_cast<AmplFoto*>(w);
        ASSERT_NE(v, nullptr);
        descripcion = v->Descripcion->toPlainText();
        conImagen = !v->Imagen->pixmap().isNull();
        v->Aceptar->click();
    });
    // A left-button release on the obverse image also enlarges that side; this side has no photo
    // and no text.
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(f.Foto[0], &suelta);
    EXPECT_EQ(descripcion, "");
    EXPECT_FALSE(conImagen);
}

TEST(AmplFoto, OwnSizeCentresASmallPictureAndCutsALargeOneFromItsCorner)
{
    AmplFoto v;
    const QSize area = v.Imagen->size();
    // Own size starts checked; while it is checked, the image fills the whole area scaled.
    ASSERT_TRUE(v.AjustarTamagno->isChecked());
    struct Caso {
        QSize foto;
        QRect esperado;
    } casos[] = {
        {QSize(10, 20), QRect((area.width() - 10) / 2, (area.height() - 20) / 2, 10, 20)},
        {area + QSize(50, 50), QRect(QPoint(0, 0), area)},
        {QSize(area.width() + 5, 10), QRect(0, (area.height() - 10) / 2, area.width(), 10)},
        {QSize(10, area.height() + 5), QRect((area.width() - 10) / 2, 0, 10, area.height())},
    };
    // Unchecked, each dimension is handled on its own: a smaller one is centred and a larger one
    // is cut to the area from 0. A 10×20 picture in a W×H area sits at ((W − 10) / 2, (H − 20) /
    // 2).
    for (const Caso& caso : casos) {
        QPixmap foto(caso.foto);
        foto.fill(Qt::green);
        v.AjustarTamagno->setChecked(true);
        v.ponerImagen(foto);
        EXPECT_EQ(v.Imagen->geometry(), QRect(QPoint(0, 0), area));
        EXPECT_TRUE(v.Imagen->hasScaledContents());
        v.AjustarTamagno->setChecked(false);
        EXPECT_EQ(v.Imagen->geometry(), caso.esperado) << caso.foto.width() << "x" << caso.foto.height();
        EXPECT_FALSE(v.Imagen->hasScaledContents());
    }
}

TEST_F(FotosFicha, TheEnlargedPhotoCopiesToTheClipboardAndOpensItsHelp)
{
    shell::RecordingShell shell;
    ASSERT_TRUE(QDir().mkpath(home.file("colektra.hlp")));
    AmplFoto v;
    // With no image yet, the copy fails with a message.
    v.CopiarPortapapeles->click();
    EXPECT_EQ(script.lastPrompt(), "Se produjo un error copiando la imagen al portapapeles.");
    QPixmap foto(6, 4);
    foto.fill(Qt::red);
    v.ponerImagen(foto);
    v.CopiarPortapapeles->click();
    EXPECT_EQ(script.lastPrompt(), "La imagen se ha copiado al portapapeles.");
    EXPECT_EQ(QGuiApplication::clipboard()->pixmap().size(), QSize(6, 4));
    // The enlarged window's help opens context 200.
    v.Ayuda->click();
    const auto ayuda = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(ayuda.size(), 1u);
    EXPECT_EQ(ayuda[0].context, 200);
}

} // namespace
