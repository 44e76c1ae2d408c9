#pragma once
#include "colektra/paises/dialogo_entrada.h"

namespace colektra {

// "Fracción de moneda": the code and name of one fraction of a country's currency.
class EdicionPAM2 : public DialogoEntrada {
    Q_OBJECT
public:
    explicit EdicionPAM2(QWidget* parent = nullptr);

    QLineEdit* Codigo;
    QLineEdit* MonedaFraccion;

    // Refuses an empty box; reports each box longer than its field.
    void Aceptar_Click() override;
};

} // namespace colektra
