#pragma once
#include <QChar>
#include <QString>

namespace db {
struct Selection;
}

namespace colektra {

// The view query of a collection ("M" coins, "B" banknotes, "S" stamps): the cards with the
// names of their lookup codes, columns captioned for people. Empty for any other letter.
QString consultaVista(QChar letra);
// The card table of a collection ("Monedas", "Billetes", "Sellos"); empty for another letter.
QString tablaColeccion(QChar letra);
// The collection's current filter and order (FiltroMonedas, FiltroBilletes, FiltroSellos).
db::Selection* filtroColeccion(QChar letra);

} // namespace colektra
