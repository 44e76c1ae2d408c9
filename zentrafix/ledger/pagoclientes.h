#pragma once
#include "zentrafix/core/commands.h"

#include "platform/db/condition.h"

#include <QMap>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Control de pagos de clientes": the invoices one client still owes, with the debt; a
// confirmed payment removes the selected invoice from PAGADAS.
class PAGOCLIENTES : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit PAGOCLIENTES(QWidget* parent = nullptr);
    ~PAGOCLIENTES() override;

    forms::DataControl* PAGA = nullptr;
    QLineEdit* Text1 = nullptr;          // the client chosen; typing is discarded
    QToolButton* CandySphere1 = nullptr; // the client picker
    QLabel* DBGrid1Caption = nullptr;    // "Seleccione la factua  a pagar"
    QTableView* DBGrid1 = nullptr;
    QPushButton* CandyHCommand1 = nullptr; // "Pago F5"
    QMap<int, QLineEdit*> numero;          // 0: the debt

    // The client whose invoices are listed; nullopt: none.
    std::optional<QString> client() const { return client_; }

public slots:
    void Form_Activate() override;
    void localiza();
    void pago();
    void FILTRO(const db::Condition& filter);
    void ORDENA(const QString& field);
    void CALCULA();

private:
    void listClient();

    std::optional<QString> client_;
};

} // namespace zentrafix
