#pragma once
#include "zentrafix/listings/listing_window.h"

#include "platform/db/condition.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Historico de entradas": one client's tickets, or every client's, between two months.
class HISTORICOCLIENTES : public ListingWindow {
    Q_OBJECT
public:
    explicit HISTORICOCLIENTES(QWidget* parent = nullptr);
    ~HISTORICOCLIENTES() override;

    forms::DataControl* HISTORIAL = nullptr;
    QTableView* DBGrid2 = nullptr;
    QMap<int, QLineEdit*> NUMERO;          // 0 from, 1 to: "mm/yyyy"
    QCheckBox* SSCheck1 = nullptr;         // "-Todos-"
    QLineEdit* Text1 = nullptr;            // the client
    QToolButton* CandySphere1 = nullptr;   // the client picker
    QPushButton* CandyHCommand8 = nullptr; // "Genera el Listado F2"
    QToolButton* CandySphere2 = nullptr;   // print
    QFrame* SSPanel2 = nullptr;            // a click prints too

    QStringList lines() const;

public slots:
    void BUCACLIENTES();
    void genera_historial_video();
    void imprime_historial();
    void FILTRO(const db::Condition& filter);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void activated() override;

private:
    void showTickets(const db::Condition& where); // the tickets that meet it, read afresh
};

} // namespace zentrafix
