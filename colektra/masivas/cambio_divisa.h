#pragma once
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace db {
class Database;
}

namespace colektra {

// Multiplies ValorMercado (`mercado`) or ValorCompra of every card of Monedas, Billetes and
// Sellos by `factor`, and notes `nombre` as their currency in place of `anterior`
// (divisa_pendiente.h), in one transaction: all of it or nothing. `progreso` hears the
// table, the cards done and their number. The number of cards; throws db::Error.
int cambiarDivisa(db::Database& base, bool mercado, double factor, const QString& anterior, const QString& nombre,
                  const std::function<void(const QString&, int, int)>& progreso = {});

// The window that changes the currency of the purchase or the market values.
class CambioDivisa : public QDialog {
    Q_OBJECT
public:
    explicit CambioDivisa(QWidget* parent = nullptr);

    QFrame* Frame2;
    QLabel* Label2;
    QRadioButton* DivisaCompra;
    QLabel* Label4;
    QLineEdit* NuevaMoneda;
    QRadioButton* DivisaMercado;
    QLabel* Label5;
    QLineEdit* FactorConversion;
    QLabel* Info;
    QProgressBar* Progreso;
    QPushButton* Ayuda;
    QPushButton* Cerrar;
    QPushButton* Aplicar;

    void Form_Load();
    void DivisaCompra_Click();
    void DivisaMercado_Click();
    void FactorConversion_Change();
    void Aplicar_Click();
    void Cerrar_Click();
    void Ayuda_Click();
};

} // namespace colektra
