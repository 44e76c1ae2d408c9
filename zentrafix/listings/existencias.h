#pragma once
#include "zentrafix/listings/listing_window.h"

#include "platform/db/condition.h"

#include <QMap>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Listado de existencias": the stock of a range of articles, by code or by description.
class EXISTENCIAS : public ListingWindow {
    Q_OBJECT
public:
    explicit EXISTENCIAS(QWidget* parent = nullptr);
    ~EXISTENCIAS() override;

    forms::DataControl* TARTICULOS = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QMap<int, QLineEdit*> Text1;
    QPushButton* CandyHCommand1 = nullptr; // "Listar F2"
    QPushButton* CandyHCommand2 = nullptr; // "Imprimir F7"

    // The lines the print shows for the rows on screen.
    QStringList lines() const;

public slots:
    void genera();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);
    void ORDENA(const QString& field);

protected:
    void activated() override;
};

} // namespace zentrafix
