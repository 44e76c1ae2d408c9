#pragma once
#include "colektra/listados/listado_preparado.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;

namespace print {
class RecordingSurface;
}

namespace colektra {

class ComposicionListado;

// The listing on the screen, page by page as it comes on paper, with printing and export
// to a PDF file. The first page shows as soon as its cards are read; the rest of the
// listing is measured meanwhile, a slice at a time, with its progress shown, and the page
// count comes when it is done.
class VistaPreviaListado : public QDialog {
    Q_OBJECT
public:
    VistaPreviaListado(ListadoPreparado listado, int copias, QWidget* parent = nullptr);
    ~VistaPreviaListado() override;

    QPushButton* Primera;
    QPushButton* Anterior;
    QPushButton* Siguiente;
    QPushButton* Ultima;
    QLabel* Pagina;
    QComboBox* Zoom;
    QProgressBar* Progreso;
    QPushButton* Imprimir;
    QPushButton* Exportar;
    QPushButton* Cerrar;

    // The pages known so far; all of them once completa().
    int paginas() const;
    bool completa() const;
    int paginaActual() const { return actual_; }
    void mostrarPagina(int indice);
    // A page on white paper, 15 twips a pixel.
    QImage imagenPagina(int indice);

    void Imprimir_Click();
    // Asks for the file and writes the listing there.
    void Exportar_Click();
    // Writes the listing as a PDF at `ruta`; a failure is shown. False when not written.
    bool exportarA(const QString& ruta);

private:
    void medirMas();
    void pintar();
    void rotulo();
    void avanzarBarra(double parte);
    // A row that could not be read ends the preview with the reason.
    void fallar(const QString& motivo);

    ListadoPreparado listado_;
    int copias_;
    std::unique_ptr<print::RecordingSurface> medida_;
    std::unique_ptr<ComposicionListado> composicion_;
    QSizeF papel_;   // twips
    QPointF margen_; // twips
    int actual_ = 0;
    QString fallo_;
    QScrollArea* hoja_;
    QLabel* imagen_;
    QTimer* medicion_;
};

} // namespace colektra
