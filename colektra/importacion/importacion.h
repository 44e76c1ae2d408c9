#pragma once
#include "colektra/importacion/tabla_dbase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace db {
class Database;
}

namespace colektra {

// The tables of the MS-DOS edition, in the order they are imported: each name is the base
// name of its old file and the name of the table that receives its cards.
QStringList tablasImportadas();

// Readies the old files of the folder `carpeta` (its text ends in "/"): for each table, a
// .dbf left by an earlier import is renamed back to .dat, the two first bytes of the .dat
// become 0x03 0x5F (a dBASE III table without memo, updated in 1995) and the file is
// renamed to .dbf. Empty on success; otherwise the message for the user (a missing file
// stops before the next table is touched).
QString prepararFicheros(const QString& carpeta);

// Reads the prepared table `tabla` of the folder; nothing, with the message for the user
// in *error, when the file is missing, too large or not a table that can be read.
std::optional<TablaDbase> leerFicheroAntiguo(const QString& carpeta, const QString& tabla, QString* error);

// The fields of a new card and their values, in the order they are written, from record
// `registro` of an old table; the old fields that are Null give nothing. A value the card
// cannot hold (a number of asterisks, an impossible date, a year that is no date) gives
// nothing either, so the field keeps its neutral value, and is told in *rechazos as
// "field: reason".
QList<std::pair<QString, db::Value>> fichaImportada(const QString& tabla, const TablaDbase& antigua, int registro,
                                                    QStringList* rechazos);

struct InformeImportacion {
    int importadas = 0;
    // References not imported, by table, because the table already holds them.
    QList<QStringList> repetidas;
    // Cards that could not be stored, and values a field did not take: "reference: reason".
    QStringList fallidas;
    QStringList avisos;
};

// Adds the cards of the old tables (in the order of tablasImportadas; a table not read is
// passed over) to `base` in one transaction: every field of a new card starts at its
// neutral value ("" for text and memo, 0 otherwise) and then takes the old values. Records
// with a blank key are skipped; a key already present is reported. `progreso` hears the
// table's position, the records done and their number. A card the database refuses for
// its values is listed in `fallidas`; any other failure (a full disk, an I/O error, no
// memory) stops the import at once and throws db::Error: nothing imported.
InformeImportacion importarFichas(db::Database& base, const QList<std::optional<TablaDbase>>& antiguas,
                                  const std::function<void(int, int, int)>& progreso = {});

// The words of the closing message: the success and what was left out, by reference.
QString textoInforme(const InformeImportacion& informe);

} // namespace colektra
