#pragma once
#include <QString>

class QWidget;

namespace db {
class Condition;
class Recordset;
} // namespace db
namespace forms {
class DataControl;
}

namespace zentrafix {

// The two texts with which the windows refuse to filter a table-type record set.
enum class TableRefusal {
    Plain, // "Imposible filtrar un recordset de tipo Table"
    Plus,  // "Imposible filtrar un recordset de tipo+ Table"
};

// The filter of the FILTRO family: moves to the first row, then replaces the window's record
// set by a new one holding the rows of the old one that meet `filter` (filters accumulate;
// a window that wants a fresh selection re-reads its table first). The hourglass shows
// meanwhile. A table-type set is refused with a beep and the message; any other failure is
// shown ("Error:" & number & " " & description) and leaves the set as it was. True when the
// filter was applied.
bool FILTRO(db::Recordset& rs, const db::Condition& filter, TableRefusal refusal = TableRefusal::Plain,
            QWidget* parent = nullptr);

// The sort of the ORDENA family: replaces the window's record set by a new one over the same
// rows sorted by `field`, then puts the focus back on the window's search box when it has
// one. A table-type set is refused with a beep and "Imposible ordenar un recordset de tipo
// Table"; any other failure shows "Error:" & number & " " & description. True when sorted.
bool ORDENA(db::Recordset& rs, const QString& field, QWidget* searchBox = nullptr, QWidget* parent = nullptr);

// Drops the row being added or edited on `rs`, if there is one; a closed set or one with
// nothing pending is left as it is.
void cancelPendingEdit(db::Recordset& rs);

// Reads the rows of `control` again (a set not opened yet is opened now); a failure is shown
// to the user over `parent` and gives false, the rows on show being then out of date.
bool readAgain(forms::DataControl& control, QWidget* parent);

// The same on the record set a data control shows, which then shows the new set.
bool FILTRO(forms::DataControl& control, const db::Condition& filter, TableRefusal refusal = TableRefusal::Plain,
            QWidget* parent = nullptr);
bool ORDENA(forms::DataControl& control, const QString& field, QWidget* searchBox = nullptr, QWidget* parent = nullptr);

} // namespace zentrafix
