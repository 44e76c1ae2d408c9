#pragma once
#include <QString>

class QComboBox;

namespace colektra {

// The names a card shows beside its codes, read from colektra.dat with the code as a bound
// value. A code without a row, or a failed read, reads as "No disponible" where the card
// shows a name.

// The name of the code in a lookup table (Paises, Cecas, ...).
QString NombreDeCodigo(const QString& tabla, const QString& codigo);
// The name of the national currency of the country, or "" when it has none.
QString NombreMonedaNacional(const QString& pais);
// The name of a currency or fraction, or "No disponible".
QString NombreMonedaFraccion(const QString& codigo);
// Appends the codes of the country's currencies and fractions and selects the first.
void CargarFracciones(const QString& pais, QComboBox* combo);

} // namespace colektra
