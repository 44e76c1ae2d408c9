/*
 * Wraps the record set a card window browses: each operation gets the set through
 * registrosAbiertos, which raises ObjectClosed when none was given, and then moves on it, hands
 * the current record to EstadoFicha to read or fill, or deletes it. guardar opens the edit buffer
 * by the card's mode and commits it, and on failure cancels the buffer before the error goes on.
 * eliminar may leave the set past its end, and volverAlUltimo brings it back.
 */
#include "colektra/core/ficha/conjunto_fichas.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/ficha/coleccion_ficha.h"
#include "colektra/core/ficha/estado_ficha.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace colektra {

namespace {

// Leaves the edit buffer of a failed store; what leaving it failed with, or "".
QString cancelarEdicion(db::Recordset& fichas)
{
    // cancelUpdate runs only while an edit or addNew is pending. A second failure here is returned
    // as a line to append, so the first error still reaches the caller.
    try {
        if (fichas.isOpen() && fichas.editMode() != db::EditMode::None)
            fichas.cancelUpdate();
        return QString();
    } catch (const db::Error& e) {
        return QStringLiteral("\r\n") + e.message();
    }
}

} // namespace

bool ConjuntoFichas::abierto() const { return fichas_ && fichas_->isOpen(); }

db::Recordset& ConjuntoFichas::registrosAbiertos() const
{
    if (!fichas_)
        db::raise(db::ObjectClosed);
    return *fichas_;
}

int ConjuntoFichas::numero() const { return fichas_ ? NumeroFichas(*fichas_) : 0; }

int ConjuntoFichas::mover(Paso paso)
{
    db::Recordset& fichas = registrosAbiertos();
    switch (paso) {
    case Paso::Anterior:
        fichas.movePrevious();
        // movePrevious from the first card leaves the set at BOF, on no record, so moveFirst puts
        // it back on a card before anything reads it.
        if (fichas.bof()) {
            fichas.moveFirst();
            return 7;
        }
        return 0;
    case Paso::Siguiente:
        fichas.moveNext();
        if (fichas.eof()) {
            fichas.moveLast();
            return 8;
        }
        return 0;
    case Paso::Primera: fichas.moveFirst(); return 0;
    case Paso::Ultima: fichas.moveLast(); return 0;
    }
    return 0;
}

void ConjuntoFichas::leer(EstadoFicha& ficha) const
{
    if (abierto())
        ficha.leer(*fichas_);
}

void ConjuntoFichas::guardar(const EstadoFicha& ficha)
{
    if (ficha.modo == ModoFicha::Consulta)
        return;
    db::Recordset& fichas = registrosAbiertos();
    try {
        if (ficha.modo == ModoFicha::Modificacion)
            fichas.edit();
        else
            fichas.addNew();
        ficha.escribir(fichas);
        fichas.update();
        // After update the current record is not the added one, so pointing the bookmark at
        // lastModified makes the new card current.
        if (ficha.modo == ModoFicha::Alta)
            fichas.setBookmark(fichas.lastModified());
    } catch (const db::Error& e) {
        const QString ademas = cancelarEdicion(fichas);
        // A clean cancel rethrows the original error unchanged. Otherwise a new error keeps its
        // number and adds the cancel's message after a line break.
        if (ademas.isEmpty())
            throw;
        throw db::Error(e.number(), e.description() + ademas);
    }
}

QStringList ConjuntoFichas::eliminar(const Coleccion& coleccion, bool conFotos)
{
    db::Recordset& fichas = registrosAbiertos();
    QStringList fotos;
    // Photo names are read before remove, while the record is still readable.
    if (conFotos)
        for (const QString& campo : coleccion.camposFoto)
            fotos << fichas.value(campo).toString();
    fichas.remove();
    // moveNext leaves the deleted record. When the last card went it lands at EOF, which
    // volverAlUltimo then undoes.
    fichas.moveNext();
    return fotos;
}

void ConjuntoFichas::volverAlUltimo()
{
    db::Recordset& fichas = registrosAbiertos();
    if (fichas.eof())
        fichas.moveLast();
}

} // namespace colektra
