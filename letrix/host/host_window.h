#pragma once
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace automation {
class HostedControl;
}

namespace letrix {

// A small window that hosts the NIF control, created through the component registry: the
// user types a DNI, presses "Calcular" (or Enter) and reads the NIF.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    // Throws automation::Error when the control cannot be created.
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    automation::HostedControl& Letrabox1() const { return *letrabox1_; }

    void cmdCalcular_Click();
    void cmdAcerca_Click();

    QLabel* lblDni;
    QLineEdit* dni;
    QLabel* lblNif;
    QLineEdit* nif;
    QPushButton* cmdCalcular;
    QPushButton* cmdAcerca;

private:
    std::unique_ptr<automation::HostedControl> letrabox1_;
};

} // namespace letrix
