#pragma once
#include <QString>

class QDialog;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace colektra {

// What the windows of the long passes (revaluation, currency change, import) share.

// Shows `hechas` of `total` on the bar and lets the window repaint now and then, taking no
// input meanwhile, so that a long pass neither freezes the window nor lets a click in.
void avanzarProgreso(QProgressBar* barra, int hechas, int total);

// Turns every "," of the box into "." as it is typed, keeping the cursor in its place.
void comaAPuntoEnCaja(QLineEdit* caja);

// Lays out a bulk-change window: its frame above, the three buttons in a row below.
void colocarVentana(QDialog* ventana, QWidget* marco, QPushButton* ayuda, QPushButton* cerrar, QPushButton* aplicar);

} // namespace colektra
