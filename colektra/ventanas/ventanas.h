#pragma once

class QWidget;

namespace colektra {

// Places the window in the middle of its screen: (screen - window) / 2 on each axis, so a
// window larger than the screen gets a negative place.
void CentrarFormulario(QWidget* ventana);

// Mode 1: the window's pointer becomes the hourglass; mode 0: the default pointer again;
// any other mode changes nothing.
void PunteroEspera(int modo, QWidget* ventana);

} // namespace colektra
