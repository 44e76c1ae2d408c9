#pragma once
#include <QPixmap>

namespace colektra {

// The program's pictures, drawn at the size asked for: a coin, a banknote and a stamp
// (main window, splash, about box) and a key (password windows).
QPixmap dibujoColeccion(int lado);
QPixmap dibujoLlave(int lado);

} // namespace colektra
