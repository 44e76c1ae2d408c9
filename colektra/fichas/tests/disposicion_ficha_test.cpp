/*
 * Tests the collection card window's layout: which buttons each layout code shows, where lining
 * them up puts them, which boxes each enabling code locks, the three tab panels, each collection's
 * boxes and help topic, and the registering of the card windows. Each test opens a card through
 * the FichaTest fixture's abrir. When a test loops over the letters M, B and S it resets the
 * shared ficha first, so each pass builds a fresh window. Laying out takes two calls:
 * ColocarBotones with a layout code picks the shown buttons, and a later call with "0" moves them.
 */
#include "colektra/fichas/tests/fichas_fixture.h"

#include "colektra/fichas/ventanas_ficha.h"
#include "colektra/ventanas/ventana_ficha.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"
#include "platform/shell/recording_shell.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

using namespace colektra;
using colektra_test::FichaTest;

namespace {

class DisposicionFicha : public FichaTest {
protected:
    // Lists the indices of the shown buttons in order. On the way it checks that each button is
    // hidden exactly when it is disabled, so a layout never leaves a hidden button enabled or a
    // shown one disabled.
    std::vector<int> visibles() const
    {
        std::vector<int> out;
        for (int i = 0; i < int(ficha->Botones.size()); ++i) {
            EXPECT_EQ(ficha->Botones[std::size_t(i)]->isHidden(), !ficha->Botones[std::size_t(i)]->isEnabled()) << i;
            if (!ficha->Botones[std::size_t(i)]->isHidden())
                out.push_back(i);
        }
        return out;
    }
    // Left edge of button i in pixels; the tests convert their twip positions with twipsToPixels
    // before comparing.
    int izquierda(int i) const { return ficha->Botones[std::size_t(i)]->x(); }
};

TEST_F(DisposicionFicha, EachLayoutShowsItsButtonsAndLinesThemUpOnlyWhenAsked)
{
    Ficha& f = abrir('M');
    // Expected positions are offsets from the window's right edge in twips, so the width is taken
    // once in twips and each left edge is w minus an offset.
    const int w = forms::pixelsToTwips(f.frameGeometry().width());
    f.ColocarBotones("MAM");
    f.ColocarBotones("0");
    EXPECT_EQ(visibles(), (std::vector<int>{7, 8, 9}));
    // Lined up after MAM, the last shown button sits 800 twips in from the right edge and button 7
    // sits 2250 twips in.
    EXPECT_EQ(izquierda(9), forms::twipsToPixels(w - 800));
    EXPECT_EQ(izquierda(7), forms::twipsToPixels(w - 2250));
    const int antes8 = izquierda(8);

    f.ColocarBotones("MN");
    // MN shows buttons 0 to 7 and 10, and hides 8 and 9.
    EXPECT_EQ(visibles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10}));
    EXPECT_EQ(izquierda(7), forms::twipsToPixels(w - 2250)); // a layout alone moves nothing
    f.ColocarBotones("0");
    // Lined up under MN, the eight buttons step left by 725 twips each: button 0 at w − 6600,
    // button 1 at w − 5875, down to button 7 at w − 1525, while button 10 takes the 800 slot.
    const int esperadas[] = {6600, 5875, 5150, 4425, 3700, 2975, 2250, 1525};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(izquierda(i), forms::twipsToPixels(w - esperadas[i])) << i;
    EXPECT_EQ(izquierda(10), forms::twipsToPixels(w - 800));
    EXPECT_EQ(izquierda(8), antes8); // hidden buttons keep their place

    // The X code leaves 11 buttons shown.
    f.ColocarBotones("X");
    EXPECT_EQ(visibles().size(), 11u);
}

TEST_F(DisposicionFicha, BrowsingLocksTheCardAndEditingUnlocksAllButTheDates)
{
    // The enabling code is the collection letter followed by N for browsing, or by AM for adding
    // and modifying.
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        Ficha& f = abrir(letra);
        const QString l(QChar::fromLatin1(letra));
        // ProxRef is enabled first so that the N code can be seen to disable it.
        f.habilitarProxRef(true);
        f.HabilitarFicha(l + "N");
        EXPECT_TRUE(f.Referencia->isReadOnly());
        EXPECT_TRUE(f.Codigos.back()->isReadOnly());
        EXPECT_TRUE(f.Observaciones->isReadOnly());
        EXPECT_TRUE(f.FechaAdquisicion->isReadOnly());
        EXPECT_FALSE(f.ProxRef->isEnabled());
        EXPECT_FALSE(f.Tabla.back()->isEnabled());
        EXPECT_FALSE(f.OpcionSi->isEnabled());
        EXPECT_FALSE(f.CODMonFra->isEnabled());
        EXPECT_FALSE(f.AccesoCal[0]->isEnabled());
        EXPECT_FALSE(f.Buscar[0]->isEnabled());
        EXPECT_TRUE(f.Ver[0]->isEnabled()); // photos can still be looked at

        f.HabilitarFicha(l + "AM");
        EXPECT_FALSE(f.Referencia->isReadOnly());
        EXPECT_FALSE(f.Codigos.back()->isReadOnly());
        EXPECT_FALSE(f.Descripcion[0]->isReadOnly());
        EXPECT_FALSE(f.Localizacion->isReadOnly());
        // While editing, the dates and MonNac stay read-only; FechaEmision may be null in a
        // collection without that box.
        EXPECT_TRUE(f.FechaAdquisicion->isReadOnly());
        EXPECT_TRUE(!f.FechaEmision || f.FechaEmision->isReadOnly());
        EXPECT_TRUE(f.MonNac->isReadOnly());
        EXPECT_FALSE(f.ProxRef->isEnabled()); // not enabled by the layout
        EXPECT_TRUE(f.Tabla.back()->isEnabled());
        EXPECT_TRUE(f.AccesoCal[1]->isEnabled());

        // A code that is neither the letter plus N nor the letter plus AM leaves Referencia
        // editable, as AM left it.
        f.HabilitarFicha("Z");
        EXPECT_FALSE(f.Referencia->isReadOnly());
    }
}

TEST_F(DisposicionFicha, EachCollectionHasItsControlsAndOnePanelShowsAtATime)
{
    // For each collection: how many code boxes it has, how many photo sides, and its help context.
    struct Caso {
        char letra;
        int codigos;
        int fotos;
        int ayuda;
    } casos[] = {{'M', 8, 2, 90}, {'B', 6, 2, 100}, {'S', 12, 1, 120}};
    for (const Caso& c : casos) {
        ficha.reset();
        Ficha& f = abrir(c.letra);
        EXPECT_EQ(int(f.Codigos.size()), c.codigos);
        EXPECT_EQ(int(f.Foto.size()), c.fotos);
        EXPECT_EQ(f.coleccion().ayuda, c.ayuda);
        EXPECT_EQ(f.Codigos.back()->maxLength(), 5);
        EXPECT_EQ(f.Tabs->count(), 3);
        EXPECT_EQ(f.Botones[7]->text(), "Ay&uda");
        EXPECT_EQ(f.tabActual(), 0);
        EXPECT_FALSE(f.ContenedorTab[0]->isHidden());
        // Changing the tab shows only that tab's panel; Tabs_Click then finds the same index and
        // keeps it.
        f.Tabs->setCurrentIndex(2);
        EXPECT_TRUE(f.ContenedorTab[0]->isHidden());
        EXPECT_FALSE(f.ContenedorTab[2]->isHidden());
        EXPECT_TRUE(f.ContenedorTab[1]->isHidden());
        f.Tabs_Click(); // the same tab again changes nothing
        EXPECT_FALSE(f.ContenedorTab[2]->isHidden());
        EXPECT_EQ(f.tabActual(), 2);
    }
    // These checks apply to the last window opened, the S card: it has no Emision box, help
    // context 120 on its twelfth code box, a CodYvert box and the stamps title.
    EXPECT_EQ(ficha->Emision, nullptr);
    EXPECT_EQ(shell::helpContextOf(ficha->Codigos[11]), 120);
    EXPECT_NE(ficha->CodYvert, nullptr);
    EXPECT_TRUE(ficha->windowTitle().startsWith("Acceso al fichero de SELLOS."));
}

TEST_F(DisposicionFicha, ShowingRefreshesTheCurrencyNamesAndTheStartUpRegistersTheThreeWindows)
{
    // Registers one window per collection; ventanaFicha finds them in either letter case, as the
    // lowercase s shows.
    cargarVentanasFicha();
    auto* m = dynamic_cast<Ficha*>(ventanaFicha('M'));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->letra(), "M");
    EXPECT_EQ(dynamic_cast<Ficha*>(ventanaFicha('s'))->letra(), "S");
    EXPECT_FALSE(m->isVisible());
    // The configuration changes while the window is hidden, so only the show itself can put EUR
    // into LMonedaCompra.
    programa().DatosConfiguracion.C1MonedaCompra = QStringLiteral("EUR");
    m->show();
    EXPECT_EQ(m->LMonedaCompra->text().trimmed(), "EUR");
    m->hide();
    // Unloading drops the registrations, so both lookups return null.
    descargarVentanasFicha();
    EXPECT_EQ(ventanaFicha('M'), nullptr);
    EXPECT_EQ(ventanaFicha('B'), nullptr);
}

TEST_F(DisposicionFicha, HelpOpensTheCollectionsTopic)
{
    shell::RecordingShell shell;
    // Makes the help path exist before the help button is pressed.
    ASSERT_TRUE(QDir().mkpath(home.file("colektra.hlp")));
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        // Button 7 is the Ay&uda button; each collection records its own help context: 90, 100 and
        // 120.
        abrir(letra).Botones_Click(7);
    }
    std::vector<int> temas;
    for (const auto& c : shell.callsOf(shell::RecordingShell::Call::Help))
        temas.push_back(c.context);
    EXPECT_EQ(temas, (std::vector<int>{90, 100, 120}));
}

} // namespace
