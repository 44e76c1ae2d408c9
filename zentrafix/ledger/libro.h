#pragma once
#include "zentrafix/core/commands.h"

#include "platform/db/condition.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace forms {
class DataControl;
}

namespace zentrafix {

struct IncomeBookRow;

// "Libro Ingresos y Gastos": the CABECERA rows (documents and cash entries) dated within a
// period, by number, printed landscape as the income and expense book.
class LIBRO : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit LIBRO(QWidget* parent = nullptr);
    ~LIBRO() override;

    forms::DataControl* CABECERA = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMap<int, QLineEdit*> numero;          // 0 "Fecha Inicial", 1 "Fecha Final"
    QPushButton* CandyHCommand1 = nullptr; // "Listar F2"
    QPushButton* CandyHCommand2 = nullptr; // "Imprimir F7"

    // The period of the rows listed (the one a print heads its pages with).
    QDate firstDay() const { return first_; }
    QDate lastDay() const { return last_; }

    // What a print lists: the listed period's rows as stored, by number; none before a
    // period is listed. Throws db::Error.
    std::vector<IncomeBookRow> printedRows() const;

public slots:
    void Form_Activate() override;
    void genera();
    void IMPRIME();
    void FILTRO(const db::Condition& filter);
    void ORDENA(const QString& field);

private:
    // The period from the first of this month to today, and an empty list.
    void showEmptyMonth();

    QDate first_;
    QDate last_;
    bool listed_ = false; // a period is listed, not the empty month
};

} // namespace zentrafix
