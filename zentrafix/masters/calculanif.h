#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrafix {

class NifBinding;

// "Calculo N.I.F.": the NIF of the DNI typed, computed by the NIF control; it stays open so
// that several numbers can be computed in a row, and stores nothing.
class CALCULANIF : public QDialog {
    Q_OBJECT
public:
    explicit CALCULANIF(QWidget* parent = nullptr);
    ~CALCULANIF() override;

    QLabel* Label1 = nullptr; // "D.N.I."
    QLineEdit* dni = nullptr;
    QLabel* Label2 = nullptr; // "N.I.F."
    QLineEdit* nif1 = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;
    NifBinding& binding() const { return *binding_; }

public slots:
    void Aceptar_Click();
    void Cancelar_Click();

private:
    std::unique_ptr<NifBinding> binding_;
};

} // namespace zentrafix
