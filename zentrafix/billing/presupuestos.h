#pragma once
#include "zentrafix/billing/document_editor.h"

namespace zentrafix {

// "Presupuestos": budgets for an appliance left in the workshop. New starts from a
// workshop ticket; one VAT rate, no surcharge.
class PRESUPUESTOS : public DocumentEditor {
    Q_OBJECT
public:
    explicit PRESUPUESTOS(QWidget* parent = nullptr);

protected:
    std::optional<NewCounterparty> chooseCounterparty() override;
};

} // namespace zentrafix
