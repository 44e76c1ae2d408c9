#pragma once
#include "zentrafix/listings/listing_window.h"

#include "platform/db/condition.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Listado de clientes": the clients whose names lie between two bounds.
class LCLIENTE : public ListingWindow {
    Q_OBJECT
public:
    explicit LCLIENTE(QWidget* parent = nullptr);
    ~LCLIENTE() override;

    forms::DataControl* HISTORIAL = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;            // from
    QLineEdit* Text2 = nullptr;            // to
    QPushButton* CandyHCommand8 = nullptr; // "Genera el Listado F2"
    QToolButton* CandySphere2 = nullptr;   // print

    QStringList lines() const;

public slots:
    void genera();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);

protected:
    void activated() override;
};

} // namespace zentrafix
