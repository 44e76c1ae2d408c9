#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace forms {

// A window that tells the user to wait during long work: a raised frame with a large text
// and, once progress is told, a bar from 0 to 100. It stays on top of the program's windows
// and is painted at once, before the work goes on.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(const QString& texto = {});

    QFrame* Frame1;
    QLabel* Texto;
    QProgressBar* Barra;

    // Shows the window with its text at once, centred on the screen.
    void mostrar(const QString& texto);
    // Shows the bar at `percent` (0 to 100) and paints it at once.
    void avance(int percent);

private:
    void centrar();
    void pintar();
};

} // namespace forms
