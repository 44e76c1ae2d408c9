/*
 * Deletes the cards at the given bookmarks from the table of collection `tipo` and gathers the
 * photo file names in their photo fields. Each card's photos are read just before that card is
 * deleted. All of this runs under one db::Transaction, which is committed only after the last
 * bookmark. Only after the commit, and only when asked, are the gathered names handed to
 * BorrarFotosSinUso.
 */
#include "colektra/tablas/borrado_fichas.h"

#include "colektra/core/fotos.h"
#include "colektra/tablas/vistas.h"
#include "platform/db/database.h"

namespace colektra {

ResultadoBorrado EliminarFichas(db::Database& base, QChar tipo, const QList<db::Bookmark>& marcas, bool conFotos,
                                const QString& carpetaFotos)
{
    ResultadoBorrado resultado;
    const QString tabla = tablaColeccion(tipo);
    const QStringList campos = camposFoto(tipo);
    // Columns come out in the order of `campos`, so column i of the result is the field campos[i].
    const QString fotosDe = QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" WHERE rowid = ?");
    const QString borrar = QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE rowid = ?");
    QStringList fotos;
    {
        db::Transaction transaccion(base);
        for (const db::Bookmark& marca : marcas) {
            const db::ValueList clave{db::Value(marca.key)};
            db::Recordset ficha = base.openRecordset(fotosDe, db::RecordsetType::Snapshot, clave);
            // A bookmark whose row is already gone yields an empty set: it is skipped and adds
            // nothing to `borradas`.
            if (ficha.eof())
                continue;
            for (int i = 0; i < campos.size(); ++i) {
                const QString nombre = ficha.value(i).toString();
                // Empty photo fields are left out. A name two cards share is gathered twice.
                if (!nombre.isEmpty())
                    fotos << nombre;
            }
            ficha.close();
            // Each delete's result from execute is summed into `borradas`.
            resultado.borradas += base.execute(borrar, clave);
        }
        transaccion.commit();
    }
    // When photos are not wanted or none were named, both photo lists stay empty.
    if (!conFotos || fotos.isEmpty())
        return resultado;

    FotosBorradas fotosBorradas = BorrarFotosSinUso(base, fotos, carpetaFotos);
    resultado.fotosBorradas = std::move(fotosBorradas.borradas);
    resultado.fotosNoBorradas = std::move(fotosBorradas.noBorradas);
    return resultado;
}

} // namespace colektra
