#pragma once
#include "zentrafix/core/commands.h"
#include "zentrafix/workshop/ticket_card.h"

#include "platform/db/condition.h"

#include <QWidget>

class QPushButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Salidas del Taller": confirms that a repaired appliance left the workshop (SALIDA).
class SALIDAS : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit SALIDAS(QWidget* parent = nullptr);
    ~SALIDAS() override;

    forms::DataControl* TENTRADAS = nullptr;
    TicketCard card;
    QPushButton* CandyHCommand1 = nullptr; // "Busca Artículo F11"
    QPushButton* CandyHCommand2 = nullptr; // "Confirma la Salida F5"

    int beeps() const { return beeps_; } // refusals so far (three beeps each)

public slots:
    void Form_Activate() override;
    void busca();
    void sale();
    void FILTRO(const db::Condition& filter);

private:
    int beeps_ = 0;
};

} // namespace zentrafix
