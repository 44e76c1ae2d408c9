#pragma once
#include <QChar>
#include <QString>

namespace db {
struct Selection;
}

namespace colektra {

// The view of a collection ("M" coins, "B" banknotes, "S" stamps): the cards with the names
// of their lookup codes, columns captioned for people. Empty for any other letter.
QString VistaColeccion(QChar letra);
// The card table of a collection ("Monedas", "Billetes", "Sellos"); empty for another letter.
QString TablaColeccion(QChar letra);
// The collection's current filter and order (FiltroMonedas, FiltroBilletes, FiltroSellos).
const db::Selection* FiltroColeccion(QChar letra);

} // namespace colektra
