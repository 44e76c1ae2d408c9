#pragma once
#include <QDialog>

class QLabel;
class QTimer;

namespace zentrafix {

// The splash: a borderless orange window with the program's picture, its name three times
// as a shadow and the version line. It closes itself on the third tick of its 1000 ms timer.
class presentacion : public QDialog {
    Q_OBJECT
public:
    explicit presentacion(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // red, in front
    QLabel* Label2 = nullptr; // dark grey
    QLabel* Label3 = nullptr; // light grey, at the back
    QLabel* Label4 = nullptr; // the version line
    QTimer* Timer1 = nullptr;

    int counter() const { return contador_; }

public slots:
    void Timer1_Timer();

private:
    int contador_ = 0;
};

} // namespace zentrafix
