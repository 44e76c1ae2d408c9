/*
 * Exposes the cards of one collection as the rows of its view. The constructor opens the card
 * table under the filter's condition and order. It then maps each view column, by caption, to its
 * field in that table and, for a lookup column, to a code-to-name table loaded up front. The
 * caller steps through the cards with fin and siguiente, and valor reads the current card, turning
 * codes into names.
 */
#include "colektra/listados/fichas_vista.h"

#include "colektra/tablas/vistas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace colektra {

FichasVista::FichasVista(db::Database& base, QChar letra, const db::Selection& filtro)
{
    const QString tabla = tablaColeccion(letra);
    const QList<ColumnaVista> columnas = columnasVista(letra);
    consultas_ = nombresConsultas(base, columnas);
    fichas_ = base.openRecordset(tabla, filtro.where, filtro.order);
    for (const ColumnaVista& c : columnas) {
        // A lookup column is read from its code field, any other column from its own field.
        const QString& nombre = c.campoCodigo.isEmpty() ? c.campo : c.campoCodigo;
        const int i = fichas_.fieldIndex(nombre);
        if (i < 0)
            db::raise(db::ItemNotFound, tabla + QLatin1Char('.') + nombre);
        // Captions are the keys, so a second view column with the same caption replaces the first.
        // When nombresConsultas gave no table for c.tabla, operator[] adds an empty one, and every
        // code of that column then reads as null.
        columnas_.insert(c.titulo, {i, c.campoCodigo.isEmpty() ? nullptr : &consultas_[c.tabla]});
    }
}

int FichasVista::total() { return fichas_.recordCount(); }

bool FichasVista::fin() { return fichas_.eof(); }

void FichasVista::siguiente() { fichas_.moveNext(); }

db::Value FichasVista::valor(const QString& columnaVista) const
{
    const auto c = columnas_.constFind(columnaVista);
    // An unknown caption raises ItemNotFound, naming the caption.
    if (c == columnas_.cend())
        db::raise(db::ItemNotFound, columnaVista);
    const db::Value v = fichas_.value(c->campo);
    // Plain columns and null codes pass through unchanged.
    if (!c->nombres || v.isNull())
        return v;
    const auto nombre = c->nombres->constFind(claveCodigo(v));
    // A code with no name in its lookup table reads as null, not as the code.
    return nombre == c->nombres->cend() ? db::Value() : db::Value(*nombre);
}

} // namespace colektra
