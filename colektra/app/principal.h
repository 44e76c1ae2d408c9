#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace forms {
class SingleInstance;
}

namespace colektra {

class Filtrar;
class InicioPrograma;
class VerTablas;

// The main window: the start-up of the program, its menus and its exit.
class Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Principal(QWidget* parent = nullptr);
    ~Principal() override;

    QFrame* Frame1;
    QLabel* Image1;
    QLabel* Label1;
    QFrame* Line1;
    QLabel* Label2;
    QLabel* Label3;

    QMenu* Archivo;
    QAction* ArchivoSalir;
    QMenu* Monedas;
    QAction* MonedasFichero;
    QAction* MonedasFiltrar;
    QAction* MonedasListados;
    QAction* MonedasRevalorizar;
    QAction* MonedasValoracion;
    QMenu* Billetes;
    QAction* BilletesFichero;
    QAction* BilletesFiltrar;
    QAction* BilletesListados;
    QAction* BilletesRevalorizar;
    QAction* BilletesValoracion;
    QMenu* Sellos;
    QAction* SellosFichero;
    QAction* SellosFiltrar;
    QAction* SellosListados;
    QAction* SellosRevalorizar;
    QAction* SellosValoracion;
    QMenu* Herramientas;
    QAction* HerramientasGestionTablas;
    QAction* HerramientasPaises;
    QAction* VerOpciones;
    QAction* HerramientasPassword;
    QAction* HerramientasCambioDivisas;
    QAction* HerramientasCompactar;
    QAction* HerramientasImportar;
    QAction* HerramientasBackUp;
    QAction* HerramientasEscaner;
    QMenu* Ayuda;
    QAction* AyudaTemasDeAyuda;
    QAction* AyudaWeb;
    QAction* AyudaCambios;
    QAction* AyudaAcercaDe;

    // The start-up: when it ends the program, programa().terminado() tells.
    void Form_Load();
    void ArchivoSalir_Click();

    // Per collection, by its letter "M", "B" or "S": the table view, the filter window and
    // the valuation (the items Fichero, Filtrar and Valoracion of each collection's menu).
    void Fichero_Click(QChar tipo);
    void Filtrar_Click(QChar tipo);
    void Valoracion_Click(QChar tipo);

    // Opens the listings window for a collection over the window given; set by whoever
    // owns that window. The table view's "&Imprimir" uses it too.
    std::function<void(QWidget*, QChar)> abrirListados;

    // The table view and the filter window, loaded hidden at start-up.
    VerTablas* verTablas() const { return verTablas_.get(); }
    Filtrar* filtrar() const { return filtrar_.get(); }

    void VerOpciones_Click();
    void HerramientasPassword_Click();
    void HerramientasCompactar_Click();
    void HerramientasBackUp_Click();
    void HerramientasEscaner_Click();
    void AyudaTemasDeAyuda_Click();
    void AyudaWeb_Click();
    void AyudaCambios_Click();
    void AyudaAcercaDe_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void crearMenus();
    bool arrancar();
    // The data upgrade of the start-up; false when the program is to end.
    bool actualizarVersion();
    // Ends the program at once, after the windows it loaded are gone.
    void terminar();

    std::unique_ptr<forms::SingleInstance> copiaUnica_;
    std::unique_ptr<InicioPrograma> inicio_;
    std::unique_ptr<Filtrar> filtrar_;
    std::unique_ptr<VerTablas> verTablas_;
    bool saliendo_ = false;
};

} // namespace colektra
