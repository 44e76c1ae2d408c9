#pragma once
#include <QDialog>
#include <QMap>
#include <functional>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace colektra {

class EdicionTablasAM;

// Opens the editor of the lookup tables modally over `padre`.
void mostrarGestionTablas(QWidget* padre);

// "Gestión de tablas": one option a lookup table; the rows of the chosen one in a list,
// added, renamed and deleted through EdicionTablasAM.
class EdicionTablas : public QDialog {
    Q_OBJECT
public:
    explicit EdicionTablas(QWidget* parent = nullptr);
    ~EdicionTablas() override;

    // The options by their index: 100-103 coins, 200-201 banknotes, 300-307 stamps,
    // 400-402 common.
    QMap<int, QRadioButton*> Tabla;
    QTreeWidget* Lista;
    QPushButton* Agregar;
    QPushButton* Modificar;
    QPushButton* Eliminar;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    // The listed table's name.
    const QString& TablaActual() const { return tablaActual_; }
    EdicionTablasAM* dialogo() const { return dialogo_; }

    void Form_Load();
    // An index that names no table leaves the listed table as it was.
    void Tabla_Click(int indice);
    void Agregar_Click();
    void Modificar_Click();
    void Eliminar_Click();
    void Aceptar_Click();
    void Ayuda_Click();

private:
    void listar(int indice);
    int indiceSeleccionado() const;
    void conBaseDatos(const std::function<void()>& orden);

    QButtonGroup* grupo_;
    EdicionTablasAM* dialogo_;
    QString tablaActual_;
};

} // namespace colektra
