#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace colektra {

// The photo fields of a collection's cards: FotoAnverso and FotoReverso of coins and
// banknotes, Foto of stamps.
QStringList camposFoto(QChar tipo);

// A name a card may give its photo: a file of the photo folder itself, no folder in it.
bool esNombreFoto(const QString& nombre);

// The path of a photo in the photo folder, joined with one separator whether or not the
// folder text ends with one; empty when the name is not a plain file name or there is no
// folder.
QString rutaFoto(const QString& carpeta, const QString& nombre);

// The photo folder as a canonical path; empty when it does not exist.
QString carpetaFotosReal(const QString& carpeta);

struct FotosBorradas {
    QStringList borradas;   // paths of the files deleted
    QStringList noBorradas; // paths that could not be deleted, with the reason
};

// Deletes the photo files of `nombres` from the photo folder `carpeta`: only a plain file
// name, only a regular file that lies in that folder (a link is not followed), and only
// when no card of any collection names it any more. Throws db::Error when the cards cannot
// be read; then nothing is deleted.
FotosBorradas BorrarFotosSinUso(db::Database& base, const QStringList& nombres, const QString& carpeta);

} // namespace colektra
