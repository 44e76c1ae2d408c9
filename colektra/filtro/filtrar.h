#pragma once
#include <QDate>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Recordset;
}

namespace colektra {

// The filter window: narrows and orders one collection's cards by up to three conditions
// and a sort field. "A&plicar filtro" stores the collection's filter (programa().FiltroMonedas
// ...), which every later query of that collection's cards honours, and counts its cards.
class Filtrar : public QDialog {
    Q_OBJECT
public:
    explicit Filtrar(QWidget* parent = nullptr);

    // The collection, "M", "B" or "S": set before each showing.
    QString Tipo;

    std::array<QComboBox*, 3> Campo;
    std::array<QComboBox*, 3> Operador;
    std::array<QLineEdit*, 3> Valor;
    std::array<QPushButton*, 3> AccesoTablas;
    std::array<QComboBox*, 2> Ademas;
    QComboBox* Indice;
    QRadioButton* Ascendente;
    QRadioButton* Descendente;
    QCheckBox* MostrarSentencia;
    QLineEdit* FichasSeleccionadas;
    QPushButton* SeleccionarTodo;
    QPushButton* Aplicar;
    QPushButton* Cerrar;
    QPushButton* Ayuda;

    // The pickers of the value buttons (nothing when cancelled); tests put their own.
    std::function<std::optional<QDate>(QWidget*)> elegirFecha;
    std::function<std::optional<QString>(QWidget*, db::Recordset&)> elegirCodigo;

    // Sets `Tipo` and shows the window modally until it is closed.
    void mostrarModal(const QString& tipo);

    // Prepares the window for `Tipo` when it is another collection than the last one.
    void Form_Activate();
    void Campo_Click(int index);
    void AccesoTablas_Click(int index);
    void Aplicar_Click();
    void SeleccionarTodo_Click();
    void Cerrar_Click();
    void Ayuda_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString preparado_;
};

} // namespace colektra
