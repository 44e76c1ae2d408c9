/*
 * Checks what the invoice, budget and supplier-order editors print: a saved invoice's page through
 * its template, a found budget at its stored rate with its ticket's address, and a printout
 * stopped by an unreadable counterparty. Printed text is matched by substring against whole lines
 * through anyLine, so the spacing inside each expected string is part of what is checked.
 */
#include "editor_fixture.h"

using namespace editor_test;
using zentrafix::Command;

namespace {

// True when any printed line contains text; an empty list gives false.
bool anyLine(const QStringList& lines, const QString& text)
{
    for (const QString& l : lines)
        if (l.contains(text))
            return true;
    return false;
}

} // namespace

TEST_F(EditorTest, ASavedInvoicePrintsThroughItsTemplate)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    // A fixed date, so the printed Fecha line does not depend on today.
    f->numero[4]->setText("02/03/2026");
    codeLine(f, "MOT-1", "2");
    codeLine(f, "MO");
    carriage(f, "12");

    // Unsaved: the editor asks for the save and prints nothing.
    f->IMPRIME();
    EXPECT_EQ(prompts(), QStringList({"Grabe primero la factura"}));
    EXPECT_EQ(printedPages(), 0);

    f->GRABA_FACTURA();
    // The router runs Imprime only while Save is disabled, which the save just did.
    ASSERT_TRUE(command(Command::Imprime));
    ASSERT_EQ(printedPages(), 1);
    const QStringList lines = printedLines();
    EXPECT_TRUE(anyLine(lines, "Factura número:       7")) << lines.join('\n').toStdString();
    EXPECT_TRUE(anyLine(lines, "Fecha:                02/03/2026"));
    EXPECT_TRUE(anyLine(lines, "Nombre:          ANA RUIZ"));
    EXPECT_TRUE(anyLine(lines, "Población:       28001 MADRID"));
    EXPECT_TRUE(anyLine(lines, " MOT-1              MOTOR"));
    EXPECT_TRUE(anyLine(lines, "     2      90,00     180,00")) << lines.join(QChar(10)).toStdString();
    // 10 % off 180 leaves a base of 162; 21 % of 162 is 34,02.
    EXPECT_TRUE(anyLine(lines, "I.V.A. 21 %:   importe neto 180,00   base imponible 162,00   cuota 34,02"));
    // Zero prints as 0,00; the equivalence surcharge has its place on the page.
    EXPECT_TRUE(anyLine(lines, "I.V.A. 4 %:   importe neto 0,00   base imponible 0,00   cuota 0,00"));
    // 5,2 % of the whole base, 162 + 27 = 189, is 9,828, printed as 9,83.
    EXPECT_TRUE(anyLine(lines, "Recargo de equivalencia: 5,2 %   importe 9,83"));
    EXPECT_TRUE(anyLine(lines, "Portes:     12,00"));
    EXPECT_TRUE(anyLine(lines, "TOTAL FACTURA:          247,55 €"));
}

TEST_F(EditorTest, AFoundBudgetPrintsWithItsOwnRateAndItsTicketsAddress)
{
    setConfig("IVA1", 21.0);
    // Ticket 30 is the one ANA's new budget is made from, so its address is what the page must
    // show.
    datos().execute("UPDATE ENTRADAS SET DIRECCION = 'TALLER 9' WHERE NUMEROREAL = 30");
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    codeLine(b, "MOT-1");
    b->GRABA_FACTURA();
    // Emptied, so the printout comes from the budget found in storage after the rate has moved to
    // 16.
    b->ANULA_FACTURA();
    setConfig("IVA1", 16.0);

    pickNext("ANA");
    b->busca();
    b->IMPRIME();
    const QStringList lines = printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(anyLine(lines, "TALLER 9")) << lines.join('\n').toStdString();
    EXPECT_TRUE(anyLine(lines, "I.V.A. 21 %")) << lines.join('\n').toStdString();
    // 90 - 10 % = 81, + 21 % = 98.01
    EXPECT_TRUE(anyLine(lines, "98,01"));
}

// A counterparty row that cannot be read stops the printout with the error, rather than
// printing a page without the client's, the ticket's or the supplier's address.
TEST_F(EditorTest, ACounterpartyThatCannotBeReadStopsThePrintoutWithTheError)
{
    const struct {
        const char* window;
        const char* typed;
        const char* table;
    } cases[] = {
        {"FACTURAS", "ANA", "CLIENTES"},
        {"PRESUPUESTOS", "ANA", "ENTRADAS"},
        {"PEDIDOS", "REC", "PROVEEDORES"},
    };
    // Each document is stored first, since an unsaved one is refused before any counterparty is
    // read.
    std::vector<FailingWindow> printing;
    for (const auto& c : cases) {
        auto* e = editor<DocumentEditor>(c.window);
        ASSERT_NE(e, nullptr);
        startNew(e, QString::fromLatin1(c.typed));
        codeLine(e, "MOT-1");
        e->GRABA_FACTURA();
        ASSERT_TRUE(e->holdsStoredDocument()) << c.window;
        // Captures nothing; it casts whatever window it is given and prints it.
        printing.push_back({c.window, c.table, [](QWidget* w) { static_cast<DocumentEditor*>(w)->IMPRIME(); }});
    }
    expectEachSaysItsTableFailed(printing);
    EXPECT_EQ(printedPages(), 0);
}
