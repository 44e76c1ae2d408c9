/*
 * Stands in for the program's child windows. A static route table maps each window to the
 * procedure that each of the kCommandCount commands runs there. FakeWindow binds every non-empty
 * procedure so that running it appends "objectName.procedure" to one static list shared by all
 * instances. On activation it writes its route name into Program::FORMULARIO_ACTIVO. canRun also
 * consults the refused list. PlainWindow only carries a text box.
 */
#include "zentrafix/testing/fake_windows.h"

namespace zentrafix_test {

using zentrafix::Command;

namespace {

// A null entry becomes an empty QString, so an empty procedure means the command has none.
Route line(const char* name, const char* window, std::array<const char*, zentrafix::kCommandCount> procedures,
           bool guarded = false)
{
    Route r;
    r.name = QString::fromLatin1(name);
    r.window = QString::fromLatin1(window);
    for (int i = 0; i < zentrafix::kCommandCount; ++i)
        r.procedures[size_t(i)] = procedures[size_t(i)] ? QString::fromLatin1(procedures[size_t(i)]) : QString();
    r.guarded = guarded;
    return r;
}

// Short name for nullptr, which keeps the table's columns aligned.
constexpr const char* _ = nullptr;

// The layout and the edit are both parented to the window, so the window owns them. The new edit
// is handed back through box.
QWidget* addBox(QWidget* window, QLineEdit** box)
{
    auto* layout = new QVBoxLayout(window);
    *box = new QLineEdit(window);
    layout->addWidget(*box);
    return window;
}

} // namespace

// The table is built once, on the first call. A row with fewer than kCommandCount entries leaves
// the trailing commands null, and so empty. A row with more entries does not compile.
const std::vector<Route>& routes()
{
    //                                        Nuevo  Graba  Edita  Borra  Busca  Imprime  Busca Clientes  Anula  Borra Facturas
    static const std::vector<Route> table = {
        line("FCLIENTES", "FCLIENTES",
             {"INSERTE", "GRABA_ARTICULO", "EDITA_ARTICULO", "BORRA_ARTICULOS", _, _, _, _, _}),
        line("FPROVEEDORES", "FPROVEEDORES",
             {"INSERTE", "GRABA_ARTICULO", "EDITA_ARTICULO", "BORRA_ARTICULOS", _, _, _, _, _}),
        line("FARTICULOS", "FARTICULOS",
             {"INSERTE", "GRABA_ARTICULO", "EDITA_ARTICULO", "BORRA_ARTICULOS", "ayuda_proveedor", _, _, _, _}),
        line("ENTRADAS", "ENTRADAS", {"NUEVA", "GRABA", "EDITA", "borra", "BUSCAS", "IMPRIME", "bc", _, _}),
        line("SALIDAS", "SALIDAS", {_, "sale", _, _, "busca", _, _, _, _}),
        line("EXISTENCIAS", "EXISTENCIAS", {"genera", _, _, _, _, "IMPRIME", _, _, _}),
        line("TARIFA", "Tarifa", {"genera", _, _, _, _, "IMPRIME", _, _, _}),
        line("AP", "AP", {"genera_p", _, _, _, "busca_p", "IMPRIME_P", _, _, _}),
        line("LCLIENTE", "LCLIENTE", {"genera", _, _, _, _, "IMPRIME", _, _, _}),
        line("HISTORICOCLIENTES", "HISTORICOCLIENTES",
             {"genera_historial_video", _, _, _, "BUCACLIENTES", "imprime_historial", _, _, _}),
        line("LREPARADO", "Lreparado", {_, _, _, _, _, "IMPRIME", _, _, _}),
        line("LPENDIENTE", "LPENDIENTE", {_, _, _, _, _, "IMPRIME", _, _, _}),
        line("FACTURAS", "FACTURAS",
             {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, "ANULA_FACTURA",
              "BORRA_FACTURA"},
             true),
        line("PRESUPUESTOS", "PRESUPUESTOS",
             {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, "ANULA_FACTURA",
              "BORRA_FACTURA"},
             true),
        line("PEDIDOS", "PEDIDOS", {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, _, _}),
        line("DIARIODECAJA", "DIARIODECAJA", {_, "inserta_apunte", _, _, _, "imprime_caja", _, _, _}),
        line("LIBRO", "LIBRO", {"genera", _, _, _, _, "IMPRIME", _, _, _}),
        line("EXTRACTOA", "EXTRACTOA", {"genera_p", _, _, _, "busca_p", "IMPRIME", _, _, _}),
        line("PAGOCLIENTES", "PAGOCLIENTES", {_, "pago", _, _, "localiza", _, _, _, _}),
        line("FORMATO", "Formato", {_, _, _, _, _, _, _, _, _}),
    };
    // Returns a reference to the function-local static, so the Route pointers handed out by
    // routeOfWindow stay valid.
    return table;
}

// Linear search returning the first match. The comparison is exact, so "TARIFA" does not find the
// route whose window is "Tarifa".
const Route* routeOfWindow(const QString& window)
{
    for (const Route& r : routes())
        if (r.window == window)
            return &r;
    return nullptr;
}

QStringList& routedCalls()
{
    // Never cleared here, so calls from earlier tests stay in the list until a test clears it.
    static QStringList calls;
    return calls;
}

// Stores the route's name rather than its window, for activation. For example, TARIFA registers
// "TARIFA" while its object name is "Tarifa".
FakeWindow::FakeWindow(const Route& route, int* made) : registered_(route.name)
{
    setObjectName(route.window);
    setWindowTitle(route.window);
    addBox(this, &box);
    for (int c = 0; c < zentrafix::kCommandCount; ++c) {
        // Copied per command, so each lambda keeps its own procedure after the loop moves on.
        const QString procedure = route.procedures[size_t(c)];
        if (!procedure.isEmpty())
            bind(Command(c), [this, procedure] { routedCalls() << objectName() + "." + procedure; });
    }
    // Counts constructions for a caller that passes a counter. A null counter is skipped.
    if (made)
        ++*made;
}

void FakeWindow::Form_Activate() { zentrafix::Program::instance().FORMULARIO_ACTIVO = registered_; }

// A command runs only if the base allows it and it is not in refused.
bool FakeWindow::canRun(Command command) const { return BoundCommands::canRun(command) && !refused.contains(command); }

PlainWindow::PlainWindow(const QString& name)
{
    setObjectName(name);
    setWindowTitle(name);
    // The edit stays owned by the window. No pointer to it is kept.
    QLineEdit* box = nullptr;
    addBox(this, &box);
}

} // namespace zentrafix_test
