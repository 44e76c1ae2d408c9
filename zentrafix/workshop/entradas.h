#pragma once
#include "zentrafix/core/commands.h"
#include "zentrafix/workshop/ticket_card.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

class NifBinding;
struct TemplateDocument;

// "Entradas en Taller": workshop intake. Each ticket is numbered from the counters of
// CONFIGURACION, adds its owner to CLIENTES when the name is new, stores the owner's NIF
// and prints the customer's receipt through the template "ENTRADAS".
class ENTRADAS : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit ENTRADAS(QWidget* parent = nullptr);
    ~ENTRADAS() override;

    forms::DataControl* TENTRADAS = nullptr;
    TicketCard card;
    QPushButton* Command2 = nullptr;       // "<<"
    QPushButton* Command3 = nullptr;       // "<"
    QPushButton* Command4 = nullptr;       // ">"
    QPushButton* Command5 = nullptr;       // ">>"
    QPushButton* Command1 = nullptr;       // "Busca Clientes F4"
    QPushButton* CandyHCommand1 = nullptr; // "Nueva Entrada F2"
    QPushButton* CandyHCommand2 = nullptr; // "Graba la entrada F5"
    QPushButton* command3d3 = nullptr;     // edit
    QPushButton* command3d4 = nullptr;     // delete
    QPushButton* command3d34 = nullptr;    // find
    QPushButton* CandyCommand1 = nullptr;  // print the receipt

    bool isLocked() const;
    QString Text4() const { return text4_; } // the number of the ticket saved last
    // The receipt as the template engine takes it: the boxes on screen and the business.
    TemplateDocument receipt() const;

public slots:
    void Form_Activate() override;
    void NUEVA();
    void GRABA();
    void EDITA();
    void borra();
    void BUSCAS();
    void IMPRIME();
    void bc();

private:
    void setLocked(bool locked);
    void move(int how);

    std::unique_ptr<NifBinding> nif_;
    QString text4_;
};

} // namespace zentrafix
