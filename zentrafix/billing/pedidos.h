#pragma once
#include "zentrafix/billing/document_editor.h"

namespace zentrafix {

// "Pedidos a Proveedores": orders to suppliers, priced at cost, with the shop's own
// surcharge and no discount.
class PEDIDOS : public DocumentEditor {
    Q_OBJECT
public:
    explicit PEDIDOS(QWidget* parent = nullptr);

protected:
    std::optional<NewCounterparty> chooseCounterparty() override;
};

} // namespace zentrafix
