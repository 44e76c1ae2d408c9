#pragma once
#include "zentrafix/listings/listing_window.h"

#include "platform/db/condition.h"

#include <QMap>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Tarifas de Precios": the price list of a range of articles at the cost or one of the
// three sale prices, shown as text lines in the list's print font.
class Tarifa : public ListingWindow {
    Q_OBJECT
public:
    explicit Tarifa(QWidget* parent = nullptr);
    ~Tarifa() override;

    forms::DataControl* TARTICULOS = nullptr;
    QListWidget* List1 = nullptr;
    QMap<int, QRadioButton*> SSOption1; // 0 "Costo", 1 to 3 "P.V.P. 1" to "P.V.P. 3"
    QTabWidget* SSTab1 = nullptr;
    QMap<int, QLineEdit*> Text1;
    QPushButton* CandyHCommand1 = nullptr; // "Listar F2"
    QPushButton* CandyHCommand2 = nullptr; // "Imprimir F7"

    QStringList listLines() const; // every line of List1
    QString priceField() const;    // the field of the option selected

public slots:
    void genera();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);
    void ORDENA(const QString& field);

protected:
    void activated() override;
};

} // namespace zentrafix
