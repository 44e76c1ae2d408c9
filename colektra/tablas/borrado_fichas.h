#pragma once
#include "platform/db/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace colektra {

struct ResultadoBorrado {
    int borradas = 0;
    QStringList fotosBorradas;   // paths of the photo files deleted
    QStringList fotosNoBorradas; // paths that could not be deleted, with the reason
};

// Deletes the cards of collection `tipo` at the bookmarks given (of sets on its table), all
// in one transaction: on any failure no card goes and db::Error is thrown. A card already
// gone is passed over. With
// `conFotos`, afterwards deletes their photo files from the photo folder `carpetaFotos`:
// only a plain file name (no folder in it) that lies in that folder, and only when no card
// of any collection still names it.
ResultadoBorrado EliminarFichas(db::Database& base, QChar tipo, const QList<db::Bookmark>& marcas, bool conFotos,
                                const QString& carpetaFotos);

} // namespace colektra
