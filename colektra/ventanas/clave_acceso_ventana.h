/*
 * Declares the password window, whose constructor builds the controls, wires the buttons and calls
 * Form_Load itself.
 */
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace colektra {

// Sets, changes or removes the access password.
class ClaveAcceso : public QDialog {
    Q_OBJECT
public:
    explicit ClaveAcceso(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* ClaveActual;
    QLabel* Label2;
    QLineEdit* NuevaClave;
    QLabel* Label3;
    QLineEdit* VerificacionNuevaClave;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Ayuda;

    // Caps the boxes' length and sizes and centres the window; callers need not call it.
    void Form_Load();
    void Aceptar_Click();
    void Cancelar_Click();
    void Ayuda_Click();
};

} // namespace colektra
