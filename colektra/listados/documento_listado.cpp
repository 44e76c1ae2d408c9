/*
 * Draws laid-out listing pages on a print surface. Each page is drawn in layers: its lines and
 * boxes first, then its photos, then its texts on top. Photos stay as file bytes until their page
 * is drawn, and each is decoded shrunk to the pixels its box needs at 300 dots an inch.
 * DibujarListado sets the orientation and copies, starts a new page before every page but the
 * first, and ends the document. tamanoFoto reads a picture's size without decoding it.
 */
#include "colektra/listados/documento_listado.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace colektra {

namespace {

constexpr double kPuntosPorPulgada = 300; // the resolution a photo is drawn at

// Decodes a picture, turned as its file says. It is only ever made smaller: when a valid `tamano`
// is given and the stored size exceeds it in width or height, the picture is read scaled to fit
// inside it, keeping its aspect ratio. Returns a null image when the bytes cannot be decoded.
QImage leerFoto(const QByteArray& datos, QSize tamano = {})
{
    // QBuffer needs a non-const byte array, so it works on this copy.
    QByteArray copia = datos;
    QBuffer buffer(&copia);
    QImageReader lector(&buffer);
    lector.setAutoTransform(true);
    if (tamano.isValid()) {
        const QSize propio = lector.size();
        if (propio.isValid() && (propio.width() > tamano.width() || propio.height() > tamano.height()))
            lector.setScaledSize(propio.scaled(tamano, Qt::KeepAspectRatio));
    }
    return lector.read();
}

} // namespace

QSize tamanoFoto(const QByteArray& datos)
{
    if (datos.isEmpty())
        return {};
    QByteArray copia = datos;
    QBuffer buffer(&copia);
    QImageReader lector(&buffer);
    lector.setAutoTransform(true);
    if (!lector.canRead())
        return {};
    const QSize s = lector.size();
    if (!s.isValid())
        return {};
    // A quarter turn swaps the sides. A file stored as 4000 x 3000 that asks to be turned reports
    // 3000 x 4000.
    return lector.transformation() & QImageIOHandler::TransformationRotate90 ? s.transposed() : s;
}

void DibujarPagina(const PaginaListado& pagina, print::Surface& destino, QPointF d)
{
    for (const TrazoPagina& t : pagina.trazos) {
        destino.setDrawWidth(t.grosor);
        const QRectF c = t.caja.translated(d);
        if (t.tipo == TrazoPagina::Tipo::Linea)
            destino.line(c.left(), c.top(), c.right(), c.bottom(), t.color);
        else
            destino.box(c.left(), c.top(), c.right(), c.bottom(), t.color, t.tipo == TrazoPagina::Tipo::CajaRellena);
    }
    for (const FotoPagina& f : pagina.fotos) {
        // Boxes are in twips, 1440 to the inch. A box 2880 twips wide is 2 inches, so it gets 600
        // pixels at 300 dots an inch.
        const QSize pixeles(int(f.caja.width() / 1440 * kPuntosPorPulgada),
                            int(f.caja.height() / 1440 * kPuntosPorPulgada));
        const QImage imagen = leerFoto(f.datos, pixeles);
        // A photo that cannot be decoded leaves its box empty; the rest of the page is still
        // drawn.
        if (!imagen.isNull())
            destino.paintPicture(imagen, f.caja.left() + d.x(), f.caja.top() + d.y(), f.caja.width(), f.caja.height());
    }
    for (const TextoPagina& t : pagina.textos) {
        // a font set again costs its metrics again: most texts of a page share one
        if (!(destino.font() == t.fuente))
            destino.setFont(t.fuente);
        // The current position set here is where print() places the text's top left.
        destino.setCurrentX(t.origen.x() + d.x());
        destino.setCurrentY(t.origen.y() + d.y());
        destino.print(t.texto);
    }
}

bool DibujarListado(const DocumentoListado& documento, print::Surface& destino, int copias, QString* error)
{
    destino.setOrientation(documento.orientacion);
    destino.setCopies(copias);
    for (size_t i = 0; i < documento.paginas.size(); ++i) {
        // New pages go only between pages, so no blank page is added before the first or after the
        // last.
        if (i > 0)
            destino.newPage();
        DibujarPagina(documento.paginas[i], destino);
    }
    // `error` is written only on failure, and then it must point to a string.
    if (destino.endDoc())
        return true;
    *error = destino.lastError();
    return false;
}

} // namespace colektra
