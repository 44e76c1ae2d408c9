#pragma once
#include "platform/print/surface.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <vector>

namespace colektra {

// A listing laid out in pages, ready to draw on any surface. Places are in twips from the
// top left corner of the printable area.
struct TextoPagina {
    QPointF origen; // top left of the text
    QString texto;  // already cut to its room
    print::FontSpec fuente;
};

struct TrazoPagina {
    QRectF caja; // a line from top left to bottom right, or a box
    QColor color = Qt::black;
    int grosor = 1; // pixels
    enum class Tipo { Linea, Caja, CajaRellena } tipo = Tipo::Linea;
};

// A picture kept as its file's bytes: it is read only when its page is drawn, so a long
// listing with photos does not hold every photo decoded.
struct FotoPagina {
    QRectF caja;
    QByteArray datos;
};

// The size of the picture in `datos` as it shows (turned as its file says); empty when the
// bytes are no picture.
QSize tamanoFoto(const QByteArray& datos);

struct PaginaListado {
    std::vector<TrazoPagina> trazos; // drawn first
    std::vector<FotoPagina> fotos;
    std::vector<TextoPagina> textos;
};

struct DocumentoListado {
    print::Orientation orientacion = print::Orientation::Portrait;
    QSizeF area; // the printable area it was laid out for
    std::vector<PaginaListado> paginas;
};

// Draws the pages on a paged surface with `copias` copies and ends the document. False,
// with the surface's reason in *error, when it could not be completed.
bool DibujarListado(const DocumentoListado& documento, print::Surface& destino, int copias, QString* error);

// Draws one page on a surface that holds one page (a picture).
void DibujarPagina(const PaginaListado& pagina, print::Surface& destino, QPointF desplazamiento = {});

} // namespace colektra
