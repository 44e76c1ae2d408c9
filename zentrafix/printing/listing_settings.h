#pragma once
#include <QString>

namespace zentrafix {

// The print settings of one listing: the three CONFIGURACION fields of its prefix X
// (X_LETRA, X_PUNTOS, X_LINEAS; prefixes ENTRADAS, LCLIENTE, LPENDIENTE, AP, EXTRACTO,
// DIARIO, LIBRO, TARIFA, EXISTENCIAS), as stored: text.
struct ListingPrintSettings {
    QString LETRA;  // font name; blanks around it are ignored
    QString PUNTOS; // body font size in points
    QString LINEAS; // rows per page
};

} // namespace zentrafix
