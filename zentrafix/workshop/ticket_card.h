#pragma once
#include <QMap>

class QCheckBox;
class QFrame;
class QLineEdit;
class QWidget;

namespace forms {
class DataControl;
}

namespace zentrafix {

// The boxes of a workshop ticket, bound to the current row of ENTRADAS, as the intake and
// release windows show them.
struct TicketCard {
    QFrame* panel1 = nullptr;    // holds every box; its enabled state is the lock
    QMap<int, QLineEdit*> Text1; // 0 NUMERO, 1 to 8 owner and collector, 9 APARATO, 10 NUMEROSERIE, 11 to 15 D1 to D5
    QLineEdit* NUMERO = nullptr; // the entry date, "dd/mm/yyyy"
    QLineEdit* Text3 = nullptr;  // hidden: NUMEROREAL
    QMap<int, QCheckBox*> SSCheck1; // 0 PRESUPUESTO, 1 REPARADO, 2 FACTURADO (release window)

    // The Enter order: Text1(0), the date box, Text1(1) to Text1(15), round again.
    QWidget* nextInChain(QWidget* from) const;
};

// Builds the card in `owner` and binds it to the data control's set; Enter in one of its
// boxes moves to the next of the chain.
TicketCard buildTicketCard(QWidget* owner, forms::DataControl* data, bool withInvoiced);

} // namespace zentrafix
