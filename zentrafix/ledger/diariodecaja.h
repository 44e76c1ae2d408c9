#pragma once
#include "zentrafix/core/commands.h"
#include "zentrafix/ledger/cash_book.h"

#include <QDate>
#include <QMap>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace forms {
class DataControl;
}

namespace zentrafix {

// "Diario de Caja": the cash book of one day (every CABECERA row dated that day, documents
// and cash entries) with its income, expenses and balance; the entry panel adds a payment,
// an income or the day's opening balance.
class DIARIODECAJA : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit DIARIODECAJA(QWidget* parent = nullptr);
    ~DIARIODECAJA() override;

    forms::DataControl* Data1 = nullptr; // the day's rows of CABECERA
    QTableView* DBGrid1 = nullptr;
    QMap<int, QLineEdit*> numero;          // 0 "Fecha Diario:", 1 "Fecha Apunte", 2 "Pago", 3 "Ingreso"
    QToolButton* CandySphere1 = nullptr;   // show the day typed
    QPushButton* CandyHCommand1 = nullptr; // "Inserta un apunte F5"
    QToolButton* CandySphere2 = nullptr;   // the opening balance
    QToolButton* CandySphere3 = nullptr;   // print
    QMap<int, QLabel*> SSPanel4;           // 0 income, 1 expenses, 2 balance
    QFrame* panel2 = nullptr;              // the entry panel
    QLabel* SSPanel1 = nullptr;            // "Número de tique"
    QLineEdit* Text1 = nullptr;            // "Concepto"
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

    // The day whose rows the grid shows, and their sums.
    QDate dayShown() const { return day_; }
    const CashTotals& totals() const { return totals_; }

public slots:
    void Form_Activate() override;
    void CandySphere1_Click();
    void inserta_apunte();
    void CandySphere2_Click();
    void imprime_caja();
    void GRABA_APUNTE();
    void Cancelar_Click();
    void FILTRO_LINEAS_TIQUE();
    void CALCULA_TOTALES();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openEntry(bool openingBalance);
    void closeEntry();

    QDate day_;
    CashTotals totals_;
};

} // namespace zentrafix
