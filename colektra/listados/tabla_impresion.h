#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
class Value;
struct FieldDef;
} // namespace db

namespace colektra {

class FichasVista;

// The print work database colektra.prn: one table a collection, named as the card table,
// filled from the collection's view with one row a card.

// Deletes every row of the collection's print table.
void VaciarTablaImpresion(db::Database& impresion, QChar letra);

// Writes cards as new rows of the collection's print table, all through one prepared
// statement. With `conFotos` the photo files named by the card (in the photo folder of the
// configuration) go into the row's picture columns; a missing file leaves its column empty.
// Every value of a card is checked against its column, but only the columns named in
// `escribir` (matched without regard to case; every column when it is empty) are written:
// a listing that prints a few columns need not write the memo texts it does not show.
class EscritorImpresion {
public:
    // Throws db::Error when the table lacks a column it fills or the letter is no collection's.
    EscritorImpresion(db::Database& impresion, QChar letra, bool conFotos, const QStringList& escribir = {});
    ~EscritorImpresion();

    // Adds the current card. Throws db::Error when the row cannot be written; a value the
    // table cannot hold names the card and the field.
    void agregar(const FichasVista& ficha);

private:
    QString emision(const QString& columnaVista, const db::Value& valor);

    db::Database& impresion_;
    QChar letra_;
    bool conFotos_;
    QString sql_;
    std::vector<db::FieldDef> campos_;  // every column it fills, in fill order
    std::vector<bool> escritos_;        // by campos_: written by the statement
    QStringList vistas_;                // by campos_: the view column it takes
    QHash<QString, QString> emisiones_; // a coin's issue as written, by its text
};

} // namespace colektra
