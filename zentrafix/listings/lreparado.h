#pragma once
#include "zentrafix/listings/listing_window.h"

#include "platform/db/condition.h"

#include <QMap>
#include <QWidget>

class QPushButton;
class QRadioButton;
class QTableView;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Entradas Reparadas y Sin Reparar": the tickets still in the workshop, or those released.
class Lreparado : public ListingWindow {
    Q_OBJECT
public:
    explicit Lreparado(QWidget* parent = nullptr);
    ~Lreparado() override;

    forms::DataControl* HISTORIAL = nullptr;
    QTableView* DBGrid2 = nullptr;
    QMap<int, QRadioButton*> SSOption1; // 0 "Articulos Sin reparar", 1 "Articulos Reparados"
    QPushButton* CandyHCommand8 = nullptr;

    QStringList lines() const;
    QString title() const;

public slots:
    void SSOption1_Click();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);
    void ORDENA();

protected:
    void activated() override;
};

} // namespace zentrafix
