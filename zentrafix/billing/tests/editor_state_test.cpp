/*
 * Checks how the three document editors move the enablement of New, Save, Edit-save and the grid
 * through new, save, find, cancel and delete, and how the command router's canRun follows those
 * buttons. The invoice and budget editors gate each command on its button, while the
 * supplier-order editor is unguarded and relies on its own refusals. Last, hints shown on hover or
 * focus are checked against the status bar and the tooltips.
 */
#include "editor_fixture.h"

using namespace editor_test;
using zentrafix::Command;

namespace {

// Enablement of New (command3d6), Save (Command3D8), Edit-save (Command3d9) and the line grid
// (list3), read in that order by buttons.
struct Buttons {
    bool newEnabled, saveEnabled, editEnabled, gridEnabled;
};

Buttons buttons(DocumentEditor* e)
{
    return {e->command3d6->isEnabled(), e->Command3D8->isEnabled(), e->Command3d9->isEnabled(), e->list3->isEnabled()};
}

// Wrapped in do/while(0) so it expands to one statement; each failure names the editor's object
// name and the button.
#define EXPECT_BUTTONS(e, n, s, ed, g)                                                                                 \
    do {                                                                                                               \
        const Buttons b = buttons(e);                                                                                  \
        EXPECT_EQ(b.newEnabled, n) << e->objectName().toStdString() << " New";                                         \
        EXPECT_EQ(b.saveEnabled, s) << e->objectName().toStdString() << " Save";                                       \
        EXPECT_EQ(b.editEnabled, ed) << e->objectName().toStdString() << " Edit";                                      \
        EXPECT_EQ(b.gridEnabled, g) << e->objectName().toStdString() << " grid";                                       \
    } while (0)

class EditorStateTest : public EditorTest {
protected:
    // The counterparty each editor's New picks, typed into its picker.
    static QString party(DocumentEditor* e)
    {
        // Order editors pick a supplier, REC; the others pick the client ANA.
        return e->profile().kind == zentrafix::EditorKind::Order ? QStringLiteral("REC") : QStringLiteral("ANA");
    }
    DocumentEditor* openEditor(const char* name)
    {
        if (QLatin1String(name) == QLatin1String("FACTURAS"))
            return editor<FACTURAS>(name);
        if (QLatin1String(name) == QLatin1String("PRESUPUESTOS"))
            return editor<PRESUPUESTOS>(name);
        // Any name other than the first two opens a supplier-order editor.
        return editor<PEDIDOS>(name);
    }
};

} // namespace

TEST_F(EditorStateTest, ButtonsFollowTheStateTableInEachEditor)
{
    for (const char* name : {"FACTURAS", "PRESUPUESTOS", "PEDIDOS"}) {
        SCOPED_TRACE(name);
        DocumentEditor* e = openEditor(name);
        ASSERT_NE(e, nullptr);
        // Opening an editor makes it the active form and titles it with its profile's caption.
        EXPECT_EQ(program().FORMULARIO_ACTIVO, name);
        EXPECT_EQ(e->windowTitle(), e->profile().caption);
        // Before New, the grid alone is disabled.
        EXPECT_BUTTONS(e, true, true, true, false);

        // Save and Edit-save with nothing under edit are refused and store nothing.
        messages.clear();
        e->GRABA_FACTURA();
        e->edita_factura();
        EXPECT_EQ(prompts(), QStringList({e->profile().saveRefusal, "No hay ningún documento cargado"}));
        EXPECT_EQ(count(e->profile().headerTable), 0);

        // New with the picker cancelled: a beep, the message, nothing else.
        messages.clear();
        startNew(e, QString());
        EXPECT_EQ(prompts(), QStringList({"Seleccione primero el cliente"}));
        EXPECT_BUTTONS(e, true, true, true, false);
        // No key is taken while nothing was chosen.
        EXPECT_EQ(e->key(), 0);

        startNew(e, party(e));
        // Once a document is open, only Save and the grid are enabled.
        EXPECT_BUTTONS(e, false, true, false, true);
        codeLine(e, "MOT-1");
        messages.clear();
        e->GRABA_FACTURA();
        EXPECT_EQ(prompts(), QStringList());
        EXPECT_BUTTONS(e, true, false, true, true); // stored: its changes can be stored
        // A second save of the same document is refused.
        e->GRABA_FACTURA();
        EXPECT_EQ(prompts(), QStringList({e->profile().saveRefusal}));
        // Still one header row, from the first save.
        EXPECT_EQ(count(e->profile().headerTable), 1);
        e->close();
    }
}

TEST_F(EditorStateTest, FindCancelAndDeleteMoveTheButtonsAsTheTableSays)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA");
    codeLine(e, "MOT-1");
    e->GRABA_FACTURA();
    startNew(e, "LUIS");
    EXPECT_BUTTONS(e, false, true, false, true);

    // Find over an unsaved new document replaces it: New is enabled again, Save disabled,
    // Edit-save enabled for the document found.
    pickNext("ANA");
    e->busca();
    // The found document is stored already, so Save is off and Edit-save on.
    EXPECT_BUTTONS(e, true, false, true, true);
    EXPECT_TRUE(e->holdsStoredDocument());
    EXPECT_TRUE(e->canRun(Command::Nuevo)); // F2 too

    e->ANULA_FACTURA();
    // Cancel leaves nothing loaded, so Edit-save is off too.
    EXPECT_BUTTONS(e, true, false, false, true);
    EXPECT_FALSE(e->holdsStoredDocument());

    pickNext("ANA");
    e->busca();
    e->BORRA_FACTURA();
    EXPECT_BUTTONS(e, true, false, false, true);
    EXPECT_EQ(prompts().last(), "FACTURA BORRADA");
}

TEST_F(EditorStateTest, TheRouterRunsTheEditorsOnlyWhereTheirButtonsAllow)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    pickNext("ANA");
    // F2 runs New, which reads ANA from the queued picker answer.
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_FALSE(f->command3d6->isEnabled());
    // New is disabled now: F2 does nothing, so the document on screen stays.
    const qint64 key = f->key();
    EXPECT_FALSE(command(Command::Nuevo));
    EXPECT_EQ(f->key(), key);
    // Printing waits for the save.
    EXPECT_FALSE(command(Command::Imprime));
    codeLine(f, "MOT-1");
    EXPECT_TRUE(command(Command::Graba));
    // After the save Save is disabled, so the router refuses a second Graba.
    EXPECT_FALSE(command(Command::Graba));

    // The supplier-order editor has no guards: its own refusal stops a second save.
    auto* o = editor<PEDIDOS>("PEDIDOS");
    pickNext("REC");
    ASSERT_TRUE(command(Command::Nuevo));
    codeLine(o, "MOT-1");
    EXPECT_TRUE(command(Command::Graba));
    messages.clear();
    // With no guard, the router runs Graba again and the editor itself refuses, storing nothing
    // more.
    EXPECT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({"No se puede grabar"}));
    EXPECT_EQ(count("CABECERAPEDIDO"), 1);
    // Order editors cannot run AnulaFacturas at all.
    EXPECT_FALSE(command(Command::AnulaFacturas));
}

TEST_F(EditorStateTest, EachCommandFollowsItsButtonInTheInvoiceAndBudgetEditors)
{
    const struct {
        Command command;
        // Pointer to the DocumentEditor member holding the command's button, so one table serves
        // each editor.
        QToolButton* DocumentEditor::*button;
        // Imprime runs when Save is disabled; every other command here runs when its button is
        // enabled.
        bool runsWhenEnabled;
    } guards[] = {
        {Command::Nuevo, &DocumentEditor::command3d6, true},    {Command::Graba, &DocumentEditor::Command3D8, true},
        {Command::Edita, &DocumentEditor::Command3d9, true},    {Command::Busca, &DocumentEditor::Command1, true},
        {Command::Imprime, &DocumentEditor::Command3D8, false}, // nothing waits to be saved
    };
    for (const char* name : {"FACTURAS", "PRESUPUESTOS", "PEDIDOS"}) {
        DocumentEditor* e = openEditor(name);
        // Only the supplier-order editor is unguarded; there canRun is true whatever the button
        // shows.
        const bool guarded = e->profile().kind != zentrafix::EditorKind::Order;
        for (const auto& g : guards) {
            QToolButton* button = e->*g.button;
            const bool was = button->isEnabled();
            for (bool enabled : {false, true}) {
                button->setEnabled(enabled);
                EXPECT_EQ(e->canRun(g.command), !guarded || enabled == g.runsWhenEnabled)
                    << name << " " << int(g.command) << " enabled " << enabled;
            }
            // Restored so the next guard in the table sees the editor's own state.
            button->setEnabled(was);
        }
        EXPECT_EQ(e->canRun(Command::AnulaFacturas), guarded) << name;
        EXPECT_EQ(e->canRun(Command::BorraFacturas), guarded) << name;
        // Borra and BuscaClientes are refused in every document editor.
        EXPECT_FALSE(e->canRun(Command::Borra)) << name;
        EXPECT_FALSE(e->canRun(Command::BuscaClientes)) << name;
    }
}

TEST_F(EditorStateTest, HintsGoToTheStatusBarAndBecomeTooltipsButTheFindButtonKeepsItsOwn)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    // A synthetic Enter event triggers the hint, as the pointer arriving would.
    auto hover = [](QWidget* w) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
    };
    hover(f->Command3d9);
    EXPECT_EQ(main->MENSAJE()->text(), "Almacena los cambios de una factura editada");
    EXPECT_EQ(f->Command3d9->toolTip(), "Almacena los cambios de una factura editada");
    hover(f->Command1);
    EXPECT_EQ(main->MENSAJE()->text(), "Localiza la factura");
    // The find button keeps its own tooltip; the hint only reaches the status bar.
    EXPECT_EQ(f->Command1->toolTip(), "Localiza facturas");
    EXPECT_EQ(f->db4->toolTip(), "Facturación por resumen de albaranes");
    hover(f->db4);
    // Hovering replaces db4's tooltip with its hint.
    EXPECT_EQ(f->db4->toolTip(), "Factura por resumen de albaranes");
    hover(f->list3);
    EXPECT_EQ(main->MENSAJE()->text(), "Haga Dboble Clip para editar la linea");
    EXPECT_EQ(f->Command2->toolTip(), "Factura Presupuestos");

    // The carriage box reminds the user to fix it with Enter.
    QFocusEvent focus(QEvent::FocusIn);
    // numero[100] is the carriage box; focus-in shows its hint.
    QCoreApplication::sendEvent(f->numero[100], &focus);
    EXPECT_EQ(main->MENSAJE()->text(), "Recuerde pulsa el 'ENTER' para fijar los portes");
    EXPECT_EQ(f->numero[100]->toolTip(), "Recuerde pulsa el 'ENTER' para fijar los portes");
    EXPECT_EQ(f->Command3->toolTip(), "Factura entradas");
}
