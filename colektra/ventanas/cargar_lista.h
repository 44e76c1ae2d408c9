#pragma once
#include <QString>

class QTreeWidget;

namespace db {
class Recordset;
class Value;
} // namespace db

namespace colektra {

// A value as a list shows it unformatted: text as it stands, numbers and dates in the
// regional settings, yes/no as "Verdadero" or "Falso", Null as the empty text.
QString textoValor(const db::Value& valor);

// A value of a column other than the first, by the display rule its field name picks (the
// first seven characters, upper-cased, trimmed): dates "dd-mmm-yyyy" ("EMISIÓN" only when
// the value reads as a date), "Si"/"No" for "¿REPETI" and "¿EMITID", "0.00" for "VALOR D",
// "VALOR", "DIÁMETR" and "PESO"; Null as the empty text.
QString textoColumna(const QString& nombreCampo, const db::Value& valor);

// Replaces the rows and columns of a report-style list with the record set: a column per
// field, captioned with its name (with equal widths, the list's width in twips shared out
// in whole twips), a row per record. Leaves the set on its first record when it has one.
// Throws db::Error when the set cannot be read; the list keeps the rows added so far.
void CargarLista(db::Recordset& registros, QTreeWidget* lista, bool anchosIguales);

} // namespace colektra
