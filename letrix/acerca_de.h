#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace letrix {

// The control's about box: a fixed dialog of 4680 by 2805 twips, centred on the screen.
class AcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit AcercaDe(QWidget* parent = nullptr);

    // Where the box goes on a screen of the given size: centred, worked in twips.
    static QPoint centredOn(const QRect& screen);

    QLabel* lblTitulo;
    QLabel* lblLinea;
    QFrame* linea1;
    QLabel* lblCredito1;
    QLabel* lblCredito2;
    QLabel* lblCredito3;
    QFrame* linea2;
    QLabel* lblPie;
    QPushButton* cmdOk;
};

} // namespace letrix
