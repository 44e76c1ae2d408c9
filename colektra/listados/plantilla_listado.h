#pragma once
#include "platform/db/value.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace colektra {

// One row of a print table, its columns found by name whatever the letter case.
class FilaListado {
public:
    void poner(const QString& campo, const db::Value& valor) { valores_.insert(campo.toLower(), valor); }
    db::Value valor(const QString& campo) const { return valores_.value(campo.toLower()); }
    bool tiene(const QString& campo) const { return valores_.contains(campo.toLower()); }

private:
    QHash<QString, db::Value> valores_;
};

// The named formulas of a run, each text as "Nombre= 'valor'": name to value. The value is
// what stands between the first quote after "=" and the last quote, as it is.
QMap<QString, QString> leerFormulas(const QStringList& textos);
// The text of a formula: nombre & "= '" & valor & "'".
QString textoFormula(const QString& nombre, const QString& valor);

// A value as a listing prints it: numbers "#,##0.00", dates "dd-mmm-yyyy", yes/no "Sí" or
// "No", texts on one line; `patron` (a number or date pattern) replaces the default.
QString textoImpreso(const db::Value& valor, const QString& patron = {});

// Fills a template: {Campo} and {Campo:patrón} from the row (nothing without one),
// {@Nombre} from the formulas; other text as it stands. A part between [[ and ]] is left
// out when every column it names is empty in the row.
QString rellenarPlantilla(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas);

// The row columns a template names.
QStringList camposDePlantilla(const QString& plantilla);

} // namespace colektra
