#pragma once
#include "zentrafix/listings/listing_window.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Artículos por Proveedores": the articles whose first supplier is the one chosen, with
// cost, price, VAT rate and stock.
class AP : public ListingWindow {
    Q_OBJECT
public:
    explicit AP(QWidget* parent = nullptr);
    ~AP() override;

    forms::DataControl* TARTICULOS2 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLabel* SSPanel6 = nullptr;            // the chosen supplier
    QToolButton* CandySphere1 = nullptr;   // the supplier picker
    QPushButton* CandyHCommand3 = nullptr; // "Genera el listado F2"
    QPushButton* CandyHCommand4 = nullptr; // "Imprime F7"

    QString supplier() const { return supplier_; }
    QStringList lines() const;

public slots:
    void busca_p();
    void genera_p();
    void IMPRIME_P();
    void FILTRO_P();
    void ORDENA_P();

private:
    QString supplier_ = QStringLiteral("-1");

protected:
    void activated() override;
};

} // namespace zentrafix
