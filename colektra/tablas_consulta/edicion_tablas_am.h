#pragma once
#include "colektra/paises/dialogo_entrada.h"

namespace colektra {

// "Gestión de tablas": the code and the datum of one row of a lookup table. Before each
// showing the caller stores the table's name in Resultado; the lengths are checked
// against that table's fields.
class EdicionTablasAM : public DialogoEntrada {
    Q_OBJECT
public:
    explicit EdicionTablasAM(QWidget* parent = nullptr);

    QLineEdit* Codigo;
    QLineEdit* Dato;

    void Aceptar_Click() override;
};

} // namespace colektra
