#pragma once

class QProgressBar;

namespace colektra {

// Shows `hechas` of `total` on the bar and lets the window repaint now and then, taking no
// input meanwhile, so that a long pass neither freezes the window nor lets a click in.
void avanzarProgreso(QProgressBar* barra, int hechas, int total);

} // namespace colektra
