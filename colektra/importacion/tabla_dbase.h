#pragma once
#include "platform/db/value.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace colektra {

// A column of a dBASE III table: C character, N and F numeric, D date (yyyymmdd), L logical,
// M memo (its text lies in another file and is not read).
struct CampoDbase {
    QString nombre;
    char tipo = 'C';
    int longitud = 0;
    int decimales = 0;
    int desplazamiento = 0; // from the start of the record, past the deleted-record flag
};

// A dBASE III table read whole. Records marked deleted are left out (they were deleted in
// the program that wrote the file) and only counted. Character fields are decoded from the
// code page the header's language byte names: Windows-1252 for the Windows drivers, code
// page 437 for US MS-DOS, and otherwise code page 850, the MS-DOS code page of Spain.
// Values: blank character, numeric, date and logical fields read as Null; character text
// without its trailing blanks; numbers as doubles; dates as dates; logicals as booleans.
// Two kinds of cell that dBASE programs do write hold no value; they read as Null and are
// listed in `ilegibles`: a numeric cell of asterisks (a number that overflowed its width)
// and a date cell of eight digits that is no day of the calendar (such as 19990231).
struct CeldaIlegible {
    int registro = 0;
    int columna = 0;
    QString texto; // the cell as the file holds it, without its blanks
    bool operator==(const CeldaIlegible&) const = default;
};

struct TablaDbase {
    QList<CampoDbase> campos;
    std::vector<db::ValueList> registros;
    int borrados = 0;
    // The cells that read as Null for holding no value, in record order.
    QList<CeldaIlegible> ilegibles;

    // The column's position, without regard to case; -1 when the table has none.
    int campo(const QString& nombre) const;
    // The value of a column by name; Null when the table has no such column.
    db::Value valor(int registro, const QString& nombre) const;
};

// Reads a table from the bytes of its file. A file too short, with a header, field or
// record count that does not agree with its size, an unknown field type or a value that
// is not of its field's type is refused: nothing, with the reason in *error.
std::optional<TablaDbase> leerTablaDbase(QByteArrayView bytes, QString* error);

} // namespace colektra
