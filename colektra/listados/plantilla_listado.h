#pragma once
#include "platform/db/value.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace colektra {

// The column names of rows read together, in lower case, to their place in the row.
using ColumnasFila = QHash<QString, int>;

// One row of a print table, its columns found by name whatever the letter case. Rows read
// from one table share their column names.
class FilaListado {
public:
    FilaListado() = default;
    FilaListado(std::shared_ptr<const ColumnasFila> columnas, std::vector<db::Value> valores)
        : columnas_(std::move(columnas)), valores_(std::move(valores))
    {}

    void poner(const QString& campo, const db::Value& valor);
    db::Value valor(const QString& campo) const;
    bool tiene(const QString& campo) const { return columnas_ && columnas_->contains(campo.toLower()); }

private:
    std::shared_ptr<const ColumnasFila> columnas_;
    std::vector<db::Value> valores_;
};

// The named formulas of a run, each text as "Nombre= 'valor'": name to value. The value is
// what stands between the first quote after "=" and the last quote, as it is.
QMap<QString, QString> leerFormulas(const QStringList& textos);
// The text of a formula: nombre & "= '" & valor & "'".
QString textoFormula(const QString& nombre, const QString& valor);

// A value as a listing prints it: numbers "#,##0.00", dates "dd-mmm-yyyy", yes/no "Sí" or
// "No", texts on one line unless `conLineas`, which keeps their line ends; `patron` (a
// number or date pattern) replaces the default.
QString textoImpreso(const db::Value& valor, const QString& patron = {}, bool conLineas = false);

// A template read once and filled for many rows: see rellenarPlantilla.
class Plantilla {
public:
    Plantilla() = default;
    explicit Plantilla(const QString& texto);

    // `conLineas`: the texts of the row keep their line ends (see textoImpreso).
    QString rellenar(const FilaListado* fila, const QMap<QString, QString>& formulas, bool conLineas = false) const;
    // The row columns it names.
    const QStringList& campos() const { return campos_; }

private:
    struct Parte {
        enum class Tipo { Texto, Campo, Formula } tipo = Tipo::Texto;
        QString texto; // the text, or the column or formula name
        QString patron;
        // a column's numbers as printed: they repeat from row to row, and formatting is slow
        mutable QHash<QPair<int, qint64>, QString> numeros;

        QString impreso(const db::Value& valor, bool conLineas) const;
    };
    struct Tramo {
        bool grupo = false; // between [[ and ]]
        std::vector<Parte> partes;
        QStringList campos;
    };
    std::vector<Tramo> tramos_;
    QStringList campos_;
};

// Fills a template: {Campo} and {Campo:patrón} from the row (nothing without one),
// {@Nombre} from the formulas; other text as it stands. A part between [[ and ]] is left
// out when every column it names is empty in the row.
QString rellenarPlantilla(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas);

// The row columns a template names.
QStringList camposDePlantilla(const QString& plantilla);

} // namespace colektra
