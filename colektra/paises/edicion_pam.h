#pragma once
#include "colektra/paises/dialogo_entrada.h"

namespace colektra {

// "País y moneda nacional": a country's code and name with its national currency's.
class EdicionPAM : public DialogoEntrada {
    Q_OBJECT
public:
    explicit EdicionPAM(QWidget* parent = nullptr);

    QLineEdit* CODPais;
    QLineEdit* NOMPais;
    QLineEdit* CODMN;
    QLineEdit* NOMMN;

    // Refuses the first empty box, then the first box longer than its field.
    void Aceptar_Click() override;
};

} // namespace colektra
