/*
 * Sends the main menu's nine commands to whichever window last registered its name in
 * FORMULARIO_ACTIVO. A static table maps each registered name to a window name and, for each
 * command, the name of a slot on that window. route() looks up the row, fetches the window from
 * the program's registry, checks the guard button on the document editors, and then calls the slot
 * by name. Any missing piece along this path ends the call with false instead of an error.
 */
#include "zentrafix/core/router.h"

#include "zentrafix/core/program.h"

#include "platform/forms/window_registry.h"

#include <QMetaObject>
#include <QWidget>

namespace zentrafix {

namespace {

// Builds one table row; a null entry in `procedures` becomes an empty QString, which route() reads
// as "this command does nothing here".
Route line(const char* name, const char* window, std::array<const char*, kCommandCount> procedures, bool guarded = false)
{
    Route r;
    r.name = QString::fromLatin1(name);
    r.window = QString::fromLatin1(window);
    for (int i = 0; i < kCommandCount; ++i)
        r.procedures[size_t(i)] = procedures[size_t(i)] ? QString::fromLatin1(procedures[size_t(i)]) : QString();
    r.guarded = guarded;
    return r;
}

// A short name for nullptr, used only so the table's empty columns stay aligned under their
// headings.
constexpr const char* _ = nullptr;

} // namespace

const std::vector<Route>& routingTable()
{
    //                                        Nuevo  Graba  Edita  Borra  Busca  Imprime  Busca Clientes  Anula  Borra Facturas
    static const std::vector<Route> table = {
        line("FCLIENTES", "FCLIENTES", {"INSERTE", "GRABA_ARTICULO", "EDITA_ARTICULO", "BORRA_ARTICULOS", _, _, _, _, _}),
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
             {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, "ANULA_FACTURA", "BORRA_FACTURA"},
             true),
        line("PRESUPUESTOS", "PRESUPUESTOS",
             {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, "ANULA_FACTURA", "BORRA_FACTURA"},
             true),
        line("PEDIDOS", "PEDIDOS", {"nueva_factura", "GRABA_FACTURA", "edita_factura", _, "busca", "IMPRIME", _, _, _}),
        line("DIARIODECAJA", "DIARIODECAJA", {_, "inserta_apunte", _, _, _, "imprime_caja", _, _, _}),
        line("LIBRO", "LIBRO", {"genera", _, _, _, _, "IMPRIME", _, _, _}),
        line("EXTRACTOA", "EXTRACTOA", {"genera_p", _, _, _, "busca_p", "IMPRIME", _, _, _}),
        line("PAGOCLIENTES", "PAGOCLIENTES", {_, "pago", _, _, "localiza", _, _, _, _}),
    };
    return table;
}

const Route* findRoute(const QString& name)
{
    // The variable starts unset, so before any child window has registered, every command falls
    // out here.
    if (name.isEmpty())
        return nullptr;
    for (const Route& r : routingTable())
        if (r.name == name)
            return &r;
    return nullptr;
}

Guard guardOf(Command command)
{
    switch (command) {
    // Only these five commands carry a guard; Borra, BuscaClientes, AnulaFacturas and
    // BorraFacturas fall through to the empty guard and run unchecked even on guarded windows.
    case Command::Nuevo: return {QStringLiteral("command3d6"), true};
    case Command::Graba: return {QStringLiteral("Command3D8"), true};
    case Command::Edita: return {QStringLiteral("Command3d9"), true};
    case Command::Busca: return {QStringLiteral("Command1"), true};
    // Imprime checks the same button as Graba but with the opposite requirement: printing runs
    // only while saving is not possible.
    case Command::Imprime: return {QStringLiteral("Command3D8"), false};
    default: return {};
    }
}

bool route(Command command)
{
    Program& program = Program::instance();
    const Route* r = findRoute(program.FORMULARIO_ACTIVO);
    if (!r)
        return false;
    // The enum's value indexes the array directly, so Command's order must match the table's
    // column order.
    const QString& procedure = r->procedures[size_t(command)];
    if (procedure.isEmpty())
        return false;
    try {
        QWidget* window = program.windows().window(r->window);
        if (!window)
            return false;
        if (r->guarded) {
            const Guard guard = guardOf(command);
            if (!guard.button.isEmpty()) {
                const QWidget* button = window->findChild<QWidget*>(guard.button);
                // A guard button that cannot be found counts as a failed guard. For example,
                // Imprime on FACTURAS with Command3D8 enabled gives isEnabled() true, which
                // differs from mustBeEnabled false, so nothing is called.
                if (!button || button->isEnabled() != guard.mustBeEnabled)
                    return false;
            }
        }
        // With a direct connection the slot runs before this returns. Qt gives false when the
        // window has no invokable method of that name, and an exception thrown inside the slot
        // reaches the catch below.
        return QMetaObject::invokeMethod(window, procedure.toLatin1().constData(), Qt::DirectConnection);
    } catch (...) {
        return false;
    }
}

} // namespace zentrafix
