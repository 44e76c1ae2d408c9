#pragma once
#include "platform/db/recordset.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Database;
struct Selection;
} // namespace db

namespace colektra {

// The cards of a collection under its filter and in its order, each with the values its
// view shows (the names of its lookup codes). The card table is read a block of rows at a
// time as the cards are visited; the lookup tables, which are small, are read whole.
class FichasVista {
public:
    // Throws db::Error when the cards cannot be read.
    FichasVista(db::Database& base, QChar letra, const db::Selection& filtro);

    int total();
    bool fin();
    void siguiente();
    // The value of a view column, by its caption, for the current card.
    db::Value valor(const QString& columnaVista) const;

private:
    struct Columna {
        int campo;                              // in the card table
        const QHash<QString, QString>* nombres; // code to name, for a lookup
    };
    db::Recordset fichas_;
    QHash<QString, Columna> columnas_;
    QHash<QString, QHash<QString, QString>> consultas_;
};

} // namespace colektra
