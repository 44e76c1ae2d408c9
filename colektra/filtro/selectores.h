#pragma once
#include <QDate>
#include <QString>

class QWidget;

namespace db {
class Recordset;
}

namespace colektra {

// The date picker: a calendar over `dueno` starting on `inicial` (today when invalid);
// answers the date it holds when it is closed, whatever the user did.
QDate ElegirFecha(QWidget* dueno, const QDate& inicial);

// The list picker: the rows of `filas` (code first) in a list over `dueno`; answers the
// code of the row accepted, or the empty text when the user cancels.
QString ElegirCodigo(QWidget* dueno, db::Recordset& filas);

} // namespace colektra
