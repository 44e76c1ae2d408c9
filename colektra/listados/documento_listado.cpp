#include "colektra/listados/documento_listado.h"

namespace colektra {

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
    for (const FotoPagina& f : pagina.fotos)
        destino.paintPicture(f.imagen, f.caja.left() + d.x(), f.caja.top() + d.y(), f.caja.width(), f.caja.height());
    for (const TextoPagina& t : pagina.textos) {
        destino.setFont(t.fuente);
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
        if (i > 0)
            destino.newPage();
        DibujarPagina(documento.paginas[i], destino);
    }
    if (destino.endDoc())
        return true;
    *error = destino.lastError();
    return false;
}

} // namespace colektra
