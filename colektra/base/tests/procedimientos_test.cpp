/*
 * Tests the program's base procedures. They cover the path helpers and the program folder,
 * comma-to-point conversion, starting an external program through a recording shell, and loading a
 * file into a record field. They also cover tree-list styling, sorting and selection, window
 * centring, the wait pointer, and the reminder and data-version checks. Tests that touch files run
 * inside a temporary home, so RutaPrograma points there.
 */
#include "colektra/base/ajustes.h"
#include "colektra/base/base_datos.h"
#include "colektra/base/esquema.h"
#include "colektra/base/listas.h"
#include "colektra/base/procedimientos.h"
#include "colektra/base/programa.h"
#include "colektra/base/recordatorios.h"
#include "colektra/base/rutas.h"
#include "colektra/base/ventanas.h"
#include "platform/db/database.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace colektra;

TEST(Rutas, TheProgramFolderEndsInASeparator)
{
    // Under a temporary home, the program folder is that home with one '/' added.
    testing_support::TempHome home("colektra");
    EXPECT_EQ(RutaPrograma(), home.path() + "/");
    EXPECT_TRUE(RutaPrograma().endsWith('/'));
}

TEST(Rutas, SplittersScanFromTheEnd)
{
    // Each case follows the scan from the end. In "a.b/c" the extension is "b/c", because the last
    // dot counts even when a separator follows it. A path with no separator is its own folder, a
    // path with no dot is its own extension, and "fichero." has an empty extension.
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* extension;
    } cases[] = {
        {"/home/ana/Fotos/moneda1.bmp", "moneda1.bmp", "/home/ana/Fotos/", "bmp"},
        {"moneda1.bmp", "moneda1.bmp", "moneda1.bmp", "bmp"},
        {"/home/ana/Fotos/", "", "/home/ana/Fotos/", "/home/ana/Fotos/"},
        {"a.b/c", "c", "a.b/", "b/c"},
        {"fichero.", "fichero.", "fichero.", ""},
        {"", "", "", ""},
        {"/", "", "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NombreFichero(c.path), c.name) << c.path;
        EXPECT_EQ(CarpetaFichero(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtensionFichero(c.path), c.extension) << c.path;
    }
}

TEST(ComaAPunto, TurnsEveryCommaIntoAPoint)
{
    // Existing points stay and only commas change, so "1.234,56" becomes "1.234.56".
    EXPECT_EQ(ComaAPunto("1.234,56"), "1.234.56");
    EXPECT_EQ(ComaAPunto(",,a,"), "..a.");
    EXPECT_EQ(ComaAPunto(""), "");
    EXPECT_EQ(ComaAPunto("12"), "12");
}

TEST(EjecutarPrograma, StartsOnlyAFileThatIsThere)
{
    testing_support::TempHome home("colektra");
    shell::RecordingShell shell;
    // A missing file, an empty path and a folder all fail before the shell is asked to start
    // anything.
    EXPECT_FALSE(EjecutarPrograma(home.file("no-existe")));
    EXPECT_FALSE(EjecutarPrograma(QString()));
    EXPECT_FALSE(EjecutarPrograma(home.path()));
    EXPECT_TRUE(shell.calls().empty());

    QFile program(home.file("copia"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_TRUE(EjecutarPrograma(home.file("copia")));
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].kind, shell::RecordingShell::Call::Start);
    EXPECT_EQ(shell.calls()[0].program, home.file("copia"));
    EXPECT_TRUE(shell.calls()[0].arguments.isEmpty());

    // When the shell reports that the start failed, the call fails too, even though the file
    // exists.
    shell.setResult(shell::RecordingShell::Call::Start, false);
    EXPECT_FALSE(EjecutarPrograma(home.file("copia")));
}

TEST(FicheroACampo, AppendsExactlyTheFileInChunks)
{
    testing_support::TempHome home("colektra");
    programa().reiniciar();
    crearBaseDatos(home.file("colektra.prn"), claveBaseDatos(), tablasImpresion(), false);
    db::Database prn;
    ASSERT_TRUE(AbrirBaseDatos(prn, home.file("colektra.prn"), false));
    db::Recordset rs;
    AbrirConsulta(prn, "SELECT * FROM Sellos", rs);

    // Sizes run from empty to 40000 bytes. The byte pattern changes with position, so a chunk that
    // was written twice, dropped or put out of order would not match.
    for (int size : {0, 5, 16384, 40000}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + i / 300) & 0xFF);
        QFile f(home.file("foto.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();

        rs.addNew();
        rs["Referencia"] = QStringLiteral("S%1").arg(size);
        FicheroACampo(home.file("foto.jpg"), rs, "Imgfoto");
        // Loading a file that does not exist must leave the field as the previous call filled it.
        FicheroACampo(home.file("no-hay.jpg"), rs, "Imgfoto");
        rs.update();
        const db::Value stored =
            prn.scalar("SELECT Imgfoto FROM Sellos WHERE Referencia = ?", {db::Value(QStringLiteral("S%1").arg(size))});
        // An empty file leaves the field null instead of storing zero bytes.
        if (size == 0)
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored.toBytes(), bytes) << size;
    }
    programa().reiniciar();
}

TEST(Listas, StyleSortAndSelect)
{
    QTreeWidget lista;
    EstiloLista(&lista);
    EXPECT_EQ(lista.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(lista.header()->sectionsMovable());
    EXPECT_EQ(lista.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(lista.rootIsDecorated());

    lista.setHeaderLabels({"Código", "Nombre"});
    for (auto [code, name] : {std::pair{"B", "uno"}, {"C", "tres"}, {"A", "dos"}})
        lista.addTopLevelItem(new QTreeWidgetItem(QStringList{code, name}));
    const auto firstColumn = [&](int column) {
        QString out;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            out += lista.topLevelItem(i)->text(column) + " ";
        return out.trimmed();
    };
    // The first sort on a column is descending and the next one is ascending.
    OrdenarLista(&lista, 0);
    EXPECT_EQ(firstColumn(0), "C B A");
    OrdenarLista(&lista, 0);
    EXPECT_EQ(firstColumn(0), "A B C");
    OrdenarLista(&lista, 1);  // the order turns round whichever column is clicked
    EXPECT_EQ(firstColumn(1), "uno tres dos");

    // Selection matches the first column's text exactly, letter case included. "b" finds nothing,
    // and a miss clears the earlier selection.
    SeleccionarElemento(&lista, "B");
    ASSERT_EQ(lista.selectedItems().size(), 1);
    EXPECT_EQ(lista.selectedItems()[0]->text(0), "B");
    SeleccionarElemento(&lista, "Z");
    EXPECT_TRUE(lista.selectedItems().isEmpty());
    SeleccionarElemento(&lista, "b");
    EXPECT_TRUE(lista.selectedItems().isEmpty());
}

TEST(Ventanas, CentreAndWaitPointer)
{
    QWidget ventana;
    ventana.resize(300, 200);
    CentrarFormulario(&ventana);
    const QRect screen = ventana.screen()->geometry();
    // The frame, not the client area, is centred on the screen's geometry, and the halving uses
    // integer division.
    EXPECT_EQ(ventana.frameGeometry().left(), screen.left() + (screen.width() - ventana.frameGeometry().width()) / 2);
    EXPECT_EQ(ventana.frameGeometry().top(), screen.top() + (screen.height() - ventana.frameGeometry().height()) / 2);

    QWidget big;
    big.resize(screen.width() + 200, 100);
    CentrarFormulario(&big);
    // A window wider than the screen is not clamped, so it starts left of the screen's edge.
    EXPECT_LT(big.frameGeometry().left(), screen.left());

    PunteroEspera(1, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::WaitCursor);
    // Going from level 1 to level 2 keeps the wait pointer, and level 0 brings back the arrow.
    PunteroEspera(2, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::WaitCursor);
    PunteroEspera(0, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::ArrowCursor);
}

TEST(Recordatorios, DaysAndDataVersions)
{
    // The reminder is due only when more days than the interval have passed. With 100 and 116, 16
    // > 15 is due, while 115 gives exactly 15 and is not. An interval of 0 never asks, and neither
    // does a last date after today.
    EXPECT_TRUE(tocaRecordatorio(15, 100, 116));
    EXPECT_FALSE(tocaRecordatorio(15, 100, 115));
    EXPECT_FALSE(tocaRecordatorio(0, 0, 50000));
    EXPECT_FALSE(tocaRecordatorio(15, 200, 100));
    EXPECT_TRUE(tocaRecordatorio(-1, 100, 100));  // a negative setting asks every time, as before
    // Versions up to 1.1, with or without blanks round them, need the data upgrade. Version 1.2
    // and later, a blank text and 1.0d do not.
    for (const char* old : {"1.0", "1.0a", "1.0b", "1.0c", "1.1", " 1.1 "})
        EXPECT_TRUE(necesitaActualizacion(old)) << old;
    for (const char* current : {"1.2", "", "2.0", "1.2 ", "1.0d"})
        EXPECT_FALSE(necesitaActualizacion(current)) << current;
}
