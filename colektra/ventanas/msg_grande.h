#pragma once
#include <QWidget>

class QFrame;
class QLabel;

namespace colektra {

// The wait window of long operations: while it exists the main window takes no input.
// The caller creates it, sets Texto, shows it, does the work, and then destroys it. It is a
// window of its own, so that it stays enabled while the main window is not.
class MsgGrande : public QWidget {
    Q_OBJECT
public:
    MsgGrande();
    ~MsgGrande() override;

    QFrame* Frame1;
    QLabel* Texto;

    void Form_Load();
    void Form_Unload();

    // Shows the window with its text at once, before the work starts.
    void mostrar(const QString& texto);
};

} // namespace colektra
