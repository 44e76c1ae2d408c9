#pragma once
#include "platform/db/condition.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
struct FieldDef;
}

namespace colektra {

// How a field of a card table is written in the filter's SQL text, by its name.
enum class ClaseCampo { Texto, Numero, Fecha, SiNo };
ClaseCampo claseCampo(const QString& campo);

// What the value button of a filter row offers for a field, by its name.
enum class Selector {
    Ninguno,
    Tabla,              // a lookup table's codes ("COD_...")
    Calendario,         // a date; the value box cannot be typed into ("Fech...")
    CalendarioEditable, // a date; the box stays editable ("Emis...")
    Opcion,             // yes or no; the box cannot be typed into ("Emit...", "Repe...")
};
Selector selectorCampo(const QString& campo);

// The lookup table of a "COD_" field of collection `tipo`; empty for other fields.
QString tablaDeCodigos(const QString& campo, QChar tipo);

// The fields a filter may use: every field of the table but Historia and Observaciones.
bool campoFiltrable(const QString& campo);

// One condition row as the window holds it: field, operator ("=", "<>", "<", "<=", ">",
// ">="), the value as typed, and the joiner with the row above ("Y", "O"; unused in row 0).
struct FilaFiltro {
    QString campo;
    QString operador;
    QString valor;
    QString ademas;
};

// A value that does not fit its field: the row (from 0) and what is wrong.
struct ValorRechazado {
    int fila = -1;
    QString motivo;
};

// Builds a collection's filter from the window's rows: the rows from the first while each
// is complete (field, operator, value and, after row 0, joiner), joined as SQL joins them
// (AND before OR), then the order by `indice`. Fields are the table's own, qualified by
// its name ("Monedas.Valor"); each value is converted to its field's type: a date is read
// as day-month-year ("01-02-1999"), a number with "." or the regional separator, a yes/no
// as -1 or 0. A value that does not convert refuses the whole filter.
std::optional<db::Selection> construirFiltro(const QString& tabla, const QList<db::FieldDef>& campos,
                                             const QList<FilaFiltro>& filas, const QString& indice, bool descendente,
                                             ValorRechazado* rechazo = nullptr);

} // namespace colektra
