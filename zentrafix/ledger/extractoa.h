#pragma once
#include "zentrafix/core/commands.h"

#include "platform/db/condition.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Impagados": the account extract, the unpaid invoices of one client or of every client
// in a date range, with the debt, printed as "EXTRACTO DE IMPAGADOS".
class EXTRACTOA : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit EXTRACTOA(QWidget* parent = nullptr);
    ~EXTRACTOA() override;

    forms::DataControl* PAGA = nullptr;
    QTableView* DBGrid2 = nullptr;
    QLabel* SSPanel6 = nullptr;            // the client chosen, "-TODOS-" for every client
    QToolButton* CandySphere1 = nullptr;   // the client picker
    QMap<int, QLineEdit*> numero;          // 0 "Fecha Inicial", 1 "Fecha Final"
    QLabel* panel = nullptr;               // "Total Deuda"
    QPushButton* CandyHCommand3 = nullptr; // "Genera el listado F2"
    QPushButton* CandyHCommand4 = nullptr; // "Imprime F7"

    // The client the list is built for; nullopt: every client.
    std::optional<QString> client() const { return client_; }
    // The range of the rows listed.
    QDate firstDay() const { return first_; }
    QDate lastDay() const { return last_; }

public slots:
    void Form_Activate() override;
    void busca_p();
    void genera_p();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);
    void ORDENA_P();

private:
    void showTotal();

    std::optional<QString> client_;
    QDate first_;
    QDate last_;
};

} // namespace zentrafix
