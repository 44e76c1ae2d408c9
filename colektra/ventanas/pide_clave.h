#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace colektra {

// The password prompt of the start-up.
class PideClave : public QDialog {
    Q_OBJECT
public:
    explicit PideClave(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* TextoClave;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    void Form_Load();
    void Aceptar_Click();
};

// The password check of the start-up: with a password set, asks for it. True when the
// start-up may go on; a wrong answer (or the prompt closed) shows the denial and answers
// false, and the program is to end.
bool PedirClaveAcceso();

} // namespace colektra
