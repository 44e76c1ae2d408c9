#pragma once

namespace colektra {

// Loads the three card windows hidden (coins, banknotes, stamps, in this order) and
// registers each under its letter. Run once the database is open and the configuration
// loaded.
void cargarVentanasFicha();
// Forgets and destroys them, in the same order.
void descargarVentanasFicha();

} // namespace colektra
