#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace db {
class Database;
struct Selection;
} // namespace db

namespace colektra {

// Revalues ValorMercado of the cards of `tabla` that pass `filtro` (all when null) in one
// transaction, every card or none: a fixed amount (`cifra`) added to each, or `cifra` per
// cent of it when `porcentaje`. The number of cards; throws db::Error.
int revalorizarFichas(db::Database& base, const QString& tabla, const db::Selection* filtro, bool porcentaje,
                      double cifra, const std::function<void(int, int)>& progreso = {});

// The revaluation window of a collection (Tipo "M", "B" or "S", set before it is shown).
class Revalorizacion : public QDialog {
    Q_OBJECT
public:
    explicit Revalorizacion(QWidget* parent = nullptr);

    QString Tipo;

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QRadioButton* CantidadFija;
    QRadioButton* Porcentaje;
    // 0 the fixed amount, 1 the percentage.
    std::array<QLineEdit*, 2> ValorAplicable;
    QLabel* MonedaCfg;
    QLabel* Label3;
    QCheckBox* TodasLasFichas;
    QProgressBar* Progreso;
    QPushButton* Ayuda;
    QPushButton* Cerrar;
    QPushButton* Aplicar;

    void Form_Load();
    void Form_Activate();
    void ValorAplicable_Change(int index);
    void Aplicar_Click();
    void Cerrar_Click();
    void Ayuda_Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace colektra
