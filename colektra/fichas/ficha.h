#pragma once
#include "colektra/ventanas/ventana_ficha.h"
#include "colektra/core/ficha/conjunto_fichas.h"
#include "colektra/core/ficha/estado_ficha.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;

namespace db {
class Recordset;
}

namespace colektra {

// The card window of one collection (FichaM coins, FichaB banknotes, FichaS stamps): a view
// of the card it holds (EstadoFicha), one at a time of the cards the table view opened for
// the visit, browsed, modified, added and deleted through its command bar. Controls absent
// from a collection are null.
class Ficha : public QDialog, public VentanaFicha {
    Q_OBJECT
public:
    explicit Ficha(const Coleccion& coleccion, QWidget* parent = nullptr);
    ~Ficha() override;

    const Coleccion& coleccion() const { return col_; }
    QString letra() const { return QString(col_.letra); }

    const EstadoFicha& estado() const { return estado_; }
    ModoFicha modo() const { return estado_.modo; }
    // The cards the command bar works on; the table view's set while the window is shown.
    void usarFichas(db::Recordset* fichas) { conjunto_ = ConjuntoFichas(fichas); }

    // General data
    QGroupBox* InfoTab;
    QLineEdit* Referencia;
    QPushButton* ProxRef;
    std::vector<QLineEdit*> Codigos;
    std::vector<QPushButton*> Tabla;
    std::vector<QLabel*> InfoTabla;
    QLineEdit* Valor;
    QComboBox* CODMonFra;
    QLabel* InfoMonFra;
    QLineEdit* MonNac;
    QLineEdit* Localizacion;

    // Tabs and panels
    QTabBar* Tabs;
    std::vector<QFrame*> ContenedorTab;

    // Panel 0
    QLineEdit* NumeroSerie = nullptr;
    QLineEdit* Emision = nullptr;
    QLineEdit* FechaEmision = nullptr;
    QLineEdit* FechaAdquisicion;
    std::vector<QPushButton*> AccesoCal;
    QLineEdit* ValorCompra;
    QLineEdit* ValorMercado;
    QLabel* LMonedaCompra;
    QLabel* LMonedaMercado;
    std::vector<QLabel*> SegundaD;
    QLineEdit* Diametro = nullptr;
    QLineEdit* Peso = nullptr;
    QLineEdit* Cantidad = nullptr;
    QLineEdit* CodYvert = nullptr;
    QLineEdit* CodEdifil = nullptr;
    QRadioButton* OpcionSi; // RepetidaSi, RepetidoSi, EmitidoSi
    QRadioButton* OpcionNo;

    // Photos: one element a side (stamps have one)
    std::vector<QGroupBox*> Frame1;
    std::vector<QLabel*> Foto;
    std::vector<QPushButton*> Ampliar;
    std::vector<QPushButton*> Borrar;
    std::vector<QPushButton*> Buscar;
    std::vector<QPushButton*> Programa;
    std::vector<QCheckBox*> Ver;
    std::vector<QPlainTextEdit*> Descripcion;
    QLineEdit* TiradaPrevista = nullptr;
    QLineEdit* TiradaReal = nullptr;

    // Panel 2
    QPlainTextEdit* Observaciones;
    QPlainTextEdit* Historia;

    // Command bar
    std::vector<QToolButton*> Botones;

    // The photo file name of a side (the image's tag).
    QString fotoTag(int indice) const;
    void ponerFotoTag(int indice, const QString& nombre);

    void Form_Load();
    void Form_Activate();
    void Tabs_Click();
    void Botones_Click(int indice);
    void ProxRef_Click();
    void Codigos_Change(int indice);
    void CODMonFra_Click();
    void Tabla_Click(int indice);
    void AccesoCal_Click(int indice);
    void ValorCompra_Change();
    void ValorMercado_Change();
    void EmitidoSi_Click();
    void EmitidoNo_Click();

    // Photo sides
    void Buscar_Click(int indice);
    void Borrar_Click(int indice);
    void Ver_Click(int indice);
    void Ampliar_Click(int indice);
    void Programa_Click(int indice);
    // The photo files the user chose to delete with Borrar; they go once the card is saved.
    const QStringList& fotosABorrar() const { return estado_.fotosABorrar; }

    // The pickers (nothing when cancelled) and the file-open dialog; tests put their own.
    std::function<std::optional<QString>(QWidget*, db::Recordset&)> elegirCodigo;
    std::function<std::optional<QDate>(QWidget*)> elegirFecha;
    std::function<QString(QWidget*, const QString& carpeta)> elegirFichero;
    int tabActual() const { return tabActual_; }

    // VentanaFicha
    void LimpiarFicha() override;
    void HabilitarFicha(const QString& disposicion) override;
    void ColocarBotones(const QString& disposicion) override;
    void MostrarFicha(db::Recordset& fichas) override;
    void ponerModo(ModoFicha modo) override { estado_.modo = modo; }
    void habilitarProxRef(bool si) override;
    void mostrarModal(db::Recordset& fichas) override;

    // The text the card holds for a box; empty for the option pair.
    QString textoDe(Control control, int indice) const;
    void ponerTexto(Control control, int indice, const QString& texto);
    QWidget* control(Control control, int indice) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void crearDatosGenerales();
    void crearPanelAmpliado();
    void crearPanelFotos();
    void crearPanelTextos();
    void crearBotones();
    // A lookup code's row: label, code box, picker button and name.
    void ponerCodigo(QWidget* panel, int indice, int left, int top, int anchoEtiqueta, int anchoNombre);
    // Every box writes what it holds into the card as it changes.
    void seguirCajas();
    // Shows the card just read, box by box in the order of the collection's fields.
    void mostrarEstado();
    void mostrarMoneda(const QString& codigo);

    void moverFicha(int indice);
    void eliminarFicha();
    bool aceptarFicha();
    void mostrarActual();
    void cargarFotos();
    void mostrarFoto(int indice);
    void borrarFotosPendientes();
    void quitarMonedaAjena();
    void ocultar();

    const Coleccion& col_;
    EstadoFicha estado_;
    ConjuntoFichas conjunto_;
    int tabActual_ = 0;
    // A stored currency code that the country's list lacks, added to the list to be kept.
    QString monedaAjena_;
};

} // namespace colektra
