#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zentrafix {

// "Euros a Pesetas": converts every price of every article with the rate in the box,
// towards the currency chosen, with progress, all at once or not at all.
class EUROS : public QDialog {
    Q_OBJECT
public:
    explicit EUROS(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;   // " Valor del Cambio"
    QLineEdit* Text1 = nullptr; // the rate, pesetas per euro
    QRadioButton* Pesetas = nullptr;
    QRadioButton* Euros = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

public slots:
    void Form_Activate();
    void Aceptar_Click();
    void Cancelar_Click();
};

} // namespace zentrafix
