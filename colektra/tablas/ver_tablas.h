#pragma once
#include "platform/db/recordset.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeView;

namespace colektra {

class ModeloVista;

// The table view of one collection: a row a card, the columns of the collection's view,
// under the collection's filter. From it cards are added, opened and deleted, the filter set
// and the listings reached.
class VerTablas : public QDialog {
    Q_OBJECT
public:
    explicit VerTablas(QWidget* parent = nullptr);
    ~VerTablas() override;

    // The collection, "M", "B" or "S": set before the window is filled and shown.
    QString Tipo;

    QTreeView* TablaDatos;
    QPushButton* Altas;
    QPushButton* Detalles;
    QPushButton* Eliminar;
    QPushButton* Filtro;
    QPushButton* Imprimir;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    // Shows the filter window for a collection over the window given, until it closes.
    std::function<void(QWidget*, QChar)> abrirFiltro;
    // Opens the listings window for a collection over the window given; set by whoever
    // owns that window.
    std::function<void(QWidget*, QChar)> abrirListados;

    ModeloVista* modelo() const { return modelo_; }

    // Fills the list from the collection's view under its filter. False, after telling the
    // user why, when the cards cannot be read; the list is then empty.
    bool rellenar();

    void Form_Activate();
    void Altas_Click();
    void Detalles_Click();
    void Eliminar_Click();
    void Filtro_Click();
    void Imprimir_Click();
    void Aceptar_Click();
    void Ayuda_Click();
    void TablaDatos_ColumnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens the cards of the collection under its filter for a card window's visit; false
    // after telling why it could not.
    bool abrirFichas();
    // After a card window closed: the list again, with the card last shown selected.
    void despuesDeFicha(bool mostrada);
    void seleccionarFila(int fila);
    bool rellenarConEspera();

    ModeloVista* modelo_;
    // The cards a card window works on, open only while it is shown.
    db::Recordset fichas_;
};

} // namespace colektra
