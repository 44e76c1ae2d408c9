#pragma once
#include "zentrafix/billing/document_editor.h"

namespace zentrafix {

// "Facturas y Albaranes": invoices and delivery notes to clients. Besides the editor's
// own work it takes a budget, a workshop ticket or the client's delivery notes into the
// invoice being made; budgets and notes leave their tables only when the invoice is saved.
class FACTURAS : public DocumentEditor {
    Q_OBJECT
public:
    explicit FACTURAS(QWidget* parent = nullptr);

    QToolButton* db4 = nullptr;      // the delivery-note summary
    QToolButton* Command2 = nullptr; // invoice a budget
    QToolButton* Command3 = nullptr; // invoice a workshop ticket

    std::vector<qint64> takenBudgets() const { return state_.takenKeys(EditorKind::Budget); }
    std::vector<qint64> takenDeliveryNotes() const { return state_.takenKeys(EditorKind::Invoice); }

public slots:
    void Command2_Click();
    void Command3_Click();
    void falbaranes();

protected:
    std::optional<NewCounterparty> chooseCounterparty() override;
};

} // namespace zentrafix
