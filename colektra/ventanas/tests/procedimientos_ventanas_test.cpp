/*
 * Tests the program launcher, the list helpers, window centring and the wait pointer.
 * EjecutarPrograma must hand only an existing regular file to the shell and must pass on the
 * shell's result. The list tests cover the style flags, the one sort order shared by every column,
 * and exact-text selection.
 */
#include "colektra/ventanas/ejecutar_programa.h"
#include "colektra/ventanas/listas.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace colektra;

TEST(EjecutarPrograma, StartsOnlyAFileThatIsThere)
{
    testing_support::TempHome home("colektra");
    shell::RecordingShell shell;
    // A missing file, an empty name and a directory are all refused before the shell is called.
    EXPECT_FALSE(EjecutarPrograma(home.file("no-existe")));
    EXPECT_FALSE(EjecutarPrograma(QString()));
    EXPECT_FALSE(EjecutarPrograma(home.path()));
    EXPECT_TRUE(shell.calls().empty());

    // An empty file is enough to count as a program that is there.
    QFile program(home.file("copia"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_TRUE(EjecutarPrograma(home.file("copia")));
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].kind, shell::RecordingShell::Call::Start);
    EXPECT_EQ(shell.calls()[0].program, home.file("copia"));
    EXPECT_TRUE(shell.calls()[0].arguments.isEmpty());

    // A shell that fails to start the program makes the call return false.
    shell.setResult(shell::RecordingShell::Call::Start, false);
    EXPECT_FALSE(EjecutarPrograma(home.file("copia")));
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
    // The rows start as B, C, A; the first sort on column 0 is descending and the next ascending.
    OrdenarLista(&lista, 0);
    EXPECT_EQ(firstColumn(0), "C B A");
    OrdenarLista(&lista, 0);
    EXPECT_EQ(firstColumn(0), "A B C");
    OrdenarLista(&lista, 1); // the order turns round whichever column is clicked
    EXPECT_EQ(firstColumn(1), "uno tres dos");

    // Selection is by exact, case-sensitive text in the first column; no match leaves nothing
    // selected.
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
    // For example, a 1920-pixel screen and a 320-pixel frame give a left edge 800 pixels past the
    // screen's left.
    EXPECT_EQ(ventana.frameGeometry().left(), screen.left() + (screen.width() - ventana.frameGeometry().width()) / 2);
    EXPECT_EQ(ventana.frameGeometry().top(), screen.top() + (screen.height() - ventana.frameGeometry().height()) / 2);

    QWidget big;
    // A window wider than the screen gets a negative offset and starts left of the screen.
    big.resize(screen.width() + 200, 100);
    CentrarFormulario(&big);
    EXPECT_LT(big.frameGeometry().left(), screen.left());

    PunteroEspera(1, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::WaitCursor);
    // Mode 2 leaves the cursor as it was, so the wait pointer stays.
    PunteroEspera(2, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::WaitCursor);
    PunteroEspera(0, &ventana);
    EXPECT_EQ(ventana.cursor().shape(), Qt::ArrowCursor);
}
