#pragma once
#include <QString>
#include <array>
#include <vector>

namespace zentrafix {

// The nine commands of the main window's "Opciones" menu, in menu order.
enum class Command { Nuevo, Graba, Edita, Borra, Busca, Imprime, BuscaClientes, AnulaFacturas, BorraFacturas };
inline constexpr int kCommandCount = 9;

// One line of the routing table: the name a window registers in FORMULARIO_ACTIVO, the
// window that registers it, and the procedure each command calls there (empty: nothing).
struct Route {
    QString name;
    QString window;
    std::array<QString, kCommandCount> procedures;
    bool guarded = false;  // the document editors: a command runs only when its button allows it
};

const std::vector<Route>& routingTable();

// The route of a registered name (compared exactly, case included), or nullptr.
const Route* findRoute(const QString& name);

// The button of a guarded window whose state lets a command run: it must be enabled, or, for
// Imprime, the save button must be disabled. Empty for a command without a guard.
struct Guard {
    QString button;
    bool mustBeEnabled = true;
};
Guard guardOf(Command command);

// Runs a command on the window named in FORMULARIO_ACTIVO: finds its route, opens the window
// again when it was closed, checks the guard and calls the procedure by name. Names without
// a route, an empty name, a failed guard and any failure of the routing do nothing. True when
// a procedure was called.
bool route(Command command);

} // namespace zentrafix
