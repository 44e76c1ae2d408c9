#pragma once
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace colektra {

class EdicionPAM;
class EdicionPAM2;

// Opens the editor of countries, national currencies and fractions modally over `padre`.
void mostrarEdicionPaises(QWidget* padre);

// "Gestión de países, monedas nacionales y fracciones de moneda": the countries of the
// collection with, for the selected one, its national currency and its fractions.
class EdicionPaises : public QDialog {
    Q_OBJECT
public:
    explicit EdicionPaises(QWidget* parent = nullptr);
    ~EdicionPaises() override;

    QFrame* Frame1;
    QLabel* Label1;
    QTreeWidget* ListaPaises;
    QPushButton* Agregar;
    QPushButton* Modificar;
    QPushButton* Eliminar;
    QLabel* Label2;
    QTreeWidget* MonedaNacional;
    QLabel* Label3;
    QTreeWidget* ListaFracciones;
    QPushButton* AgregarF;
    QPushButton* ModificarF;
    QPushButton* EliminarF;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    EdicionPAM* pam() const { return pam_; }
    EdicionPAM2* pam2() const { return pam2_; }

    void Form_Load();
    void ListaPaises_Click();
    void Agregar_Click();
    void Modificar_Click();
    void Eliminar_Click();
    void AgregarF_Click();
    void ModificarF_Click();
    void EliminarF_Click();
    void Aceptar_Click();
    void Ayuda_Click();

private:
    void listarPaises();
    void listarFracciones(const QString& codPais);
    QString paisSeleccionado(int columna = 0) const;
    // Runs a command; a database failure is shown and ends it.
    void conBaseDatos(const std::function<void()>& orden);

    EdicionPAM* pam_;
    EdicionPAM2* pam2_;
    bool rellenando_ = false;
};

} // namespace colektra
