#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace db {
class Recordset;
}

namespace colektra {

// The picker of a code: a list of the rows of a lookup table (code first) to choose one
// from. Shared by the card windows and the filter window.
class ConsultasParciales : public QDialog {
    Q_OBJECT
public:
    explicit ConsultasParciales(QWidget* parent = nullptr);

    QTreeWidget* Consulta;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

    // The text of the row chosen; "" after Cancelar.
    QString ValorSeleccionado;
    bool cancelada() const { return cancelada_; }

    void Aceptar_Click();
    void Cancelar_Click();
    void Consulta_ColumnClick(int columna);
    void Consulta_DblClick();

protected:
    // Escape and the close box cancel as Cancelar does.
    void reject() override;

private:
    bool cancelada_ = false;
};

// Shows the rows of `filas` in the picker over `dueno` and waits: the code of the row
// chosen, or nothing when the user cancelled or closed the picker. Throws db::Error when
// the rows cannot be read.
std::optional<QString> ElegirCodigo(QWidget* dueno, db::Recordset& filas);

} // namespace colektra
