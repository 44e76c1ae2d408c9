#pragma once
#include "zentrafix/listings/listing_window.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace forms {
class DataControl;
}

namespace zentrafix {

// The grid of the ticket listings: client, telephones, number, date, appliance, serial.
QTableView* ticketListGrid(forms::DataControl* control, QWidget* parent);

// "Entradas Pendientes de Retirar": the tickets whose appliance is still in the workshop.
class LPENDIENTE : public ListingWindow {
    Q_OBJECT
public:
    explicit LPENDIENTE(QWidget* parent = nullptr);
    ~LPENDIENTE() override;

    forms::DataControl* HISTORIAL = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton* CandyHCommand8 = nullptr; // "Imprime el Listado F7"

    QStringList lines() const;

public slots:
    void IMPRIME();

protected:
    void activated() override;
};

} // namespace zentrafix
