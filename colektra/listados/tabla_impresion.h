#pragma once
#include <QChar>
#include <QString>
#include <vector>

namespace db {
class Database;
struct FieldDef;
}

namespace colektra {

class FichasVista;

// The print work database colektra.prn: one table a collection, named as the card table,
// filled from the collection's view with one row a card.

// Deletes every row of the collection's print table.
void VaciarTablaImpresion(db::Database& impresion, QChar letra);

// Writes cards as new rows of the collection's print table, all through one prepared
// statement. With `conFotos` the photo files named by the card (in the photo folder of the
// configuration) go into the row's picture columns; a missing file leaves its column empty.
class EscritorImpresion {
public:
    // Throws db::Error when the table lacks a column it fills or the letter is no collection's.
    EscritorImpresion(db::Database& impresion, QChar letra, bool conFotos);
    ~EscritorImpresion();

    // Adds the current card. Throws db::Error when the row cannot be written; a value the
    // table cannot hold names the card and the field.
    void agregar(const FichasVista& ficha);

private:
    db::Database& impresion_;
    QChar letra_;
    bool conFotos_;
    QString sql_;
    std::vector<db::FieldDef> campos_;  // in the statement's order
};

} // namespace colektra
