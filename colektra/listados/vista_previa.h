#pragma once
#include "colektra/listados/documento_listado.h"
#include "colektra/listados/listado_preparado.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace colektra {

// The listing on the screen, page by page as it comes on paper, with printing and export
// to a PDF file.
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
    QPushButton* Imprimir;
    QPushButton* Exportar;
    QPushButton* Cerrar;

    int paginas() const { return int(documento_.paginas.size()); }
    int paginaActual() const { return actual_; }
    void mostrarPagina(int indice);
    // A page on white paper, 15 twips a pixel.
    QImage imagenPagina(int indice) const;

    void Imprimir_Click();
    // Asks for the file and writes the listing there.
    void Exportar_Click();
    // Writes the listing as a PDF at `ruta`; a failure is shown. False when not written.
    bool exportarA(const QString& ruta);

private:
    void pintar();

    ListadoPreparado listado_;
    int copias_;
    DocumentoListado documento_;
    QSizeF papel_;     // twips
    QPointF margen_;   // twips
    int actual_ = 0;
    QScrollArea* hoja_;
    QLabel* imagen_;
};

} // namespace colektra
