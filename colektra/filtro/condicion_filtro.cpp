/*
 * Turns the rows of the filter window into a db::Selection, and sorts card fields by name for the
 * window's pickers. construirFiltro checks each row in turn: the field against the table's
 * filterable fields, the operator through operadorDe, and the value through convertir into its
 * field's type. It then joins the comparisons with AND inside groups and with OR between groups.
 * The first failure stops it and reports its row and reason through ValorRechazado. The name
 * helpers read nothing from the database and only compare the names they are given.
 */
#include "colektra/filtro/condicion_filtro.h"

#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/db/value.h"

#include <QDate>

namespace colektra {

namespace {

// Exact match against the six operators, with no trimming, so "LIKE" or " =" gives nullopt.
std::optional<db::Op> operadorDe(const QString& texto)
{
    static const struct {
        const char* texto;
        db::Op op;
    } kOperadores[] = {{"=", db::Op::Equal},      {"<>", db::Op::NotEqual}, {"<", db::Op::Less},
                       {"<=", db::Op::LessEqual}, {">", db::Op::Greater},   {">=", db::Op::GreaterEqual}};
    for (const auto& o : kOperadores)
        if (texto == QLatin1String(o.texto))
            return o.op;
    return std::nullopt;
}

std::optional<QDate> leerFecha(const QString& texto)
{
    // Day first in both forms, so "01-02-1999" and "1/2/1999" are both the first of February.
    // QDate::fromString refuses impossible dates such as "31-02-1999" and any leftover characters.
    for (const char* formato : {"d-M-yyyy", "d/M/yyyy"}) {
        const QDate fecha = QDate::fromString(texto.trimmed(), QLatin1String(formato));
        if (fecha.isValid())
            return fecha;
    }
    return std::nullopt;
}

// Writes `motivo` only when it answers nullopt. The reason is worded to finish the sentence that
// construirFiltro builds around the value and the field name.
std::optional<db::Value> convertir(const QString& texto, const db::FieldDef& campo, QString* motivo)
{
    using db::FieldType;
    switch (campo.type) {
    case FieldType::Boolean: {
        const QString t = texto.trimmed();
        // Only -1 and 0 are taken, after trimming, so "1" or "sí" are refused.
        if (t == QLatin1String("-1"))
            return db::Value(true);
        if (t == QLatin1String("0"))
            return db::Value(false);
        *motivo = QStringLiteral("debe ser -1 (sí) o 0 (no)");
        return std::nullopt;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        double numero = 0;
        if (!db::parseNumber(texto.trimmed(), &numero)) {
            *motivo = QStringLiteral("debe ser un número");
            return std::nullopt;
        }
        // The number is read as a double first, then fitted to the field's own type. The db::Error
        // that coerce throws when the number does not fit becomes a reason instead of leaving this
        // function.
        try {
            return db::coerce(db::Value(numero), campo.type, campo.name);
        } catch (const db::Error&) {
            *motivo = QStringLiteral("es un número fuera del margen del campo");
            return std::nullopt;
        }
    }
    case FieldType::Date:
        if (const std::optional<QDate> fecha = leerFecha(texto))
            return db::Value(*fecha);
        *motivo = QStringLiteral("debe ser una fecha en la forma día-mes-año (por ejemplo 01-02-1999)");
        return std::nullopt;
    case FieldType::Binary:
    case FieldType::LongBinary: *motivo = QStringLiteral("no admite condiciones"); return std::nullopt;
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    // Text and Memo keep the value exactly as typed, surrounding spaces included.
    return db::Value(texto);
}

} // namespace

// Trimmed and compared in upper case, so the case of the name does not matter. Only
// FechaAdquisicion counts as a date.
ClaseCampo claseCampo(const QString& campo)
{
    const QString n = campo.trimmed().toUpper();
    if (n == QLatin1String("FECHAADQUISICION"))
        return ClaseCampo::Fecha;
    for (const char* numero :
         {"VALOR", "VALORCOMPRA", "VALORMERCADO", "DIAMETRO", "PESO", "CANTIDAD", "TIRADAPREVISTA", "TIRADAREAL"})
        if (n == QLatin1String(numero))
            return ClaseCampo::Numero;
    if (n == QLatin1String("REPETIDA") || n == QLatin1String("REPETIDO") || n == QLatin1String("EMITIDO"))
        return ClaseCampo::SiNo;
    return ClaseCampo::Texto;
}

Selector selectorCampo(const QString& campo)
{
    // Goes by the first four characters only, case-sensitive. "Emision" gives "Emis" and an
    // editable calendar, while "Emitido" gives "Emit" and the yes/no choice.
    const QString inicio = campo.trimmed().left(4);
    if (inicio == QLatin1String("COD_"))
        return Selector::Tabla;
    if (inicio == QLatin1String("Fech"))
        return Selector::Calendario;
    if (inicio == QLatin1String("Emis"))
        return Selector::CalendarioEditable;
    if (inicio == QLatin1String("Emit") || inicio == QLatin1String("Repe"))
        return Selector::Opcion;
    return Selector::Ninguno;
}

QString tablaDeCodigos(const QString& campo, QChar tipo)
{
    static const struct {
        const char* campo;
        const char* tabla;
    } kTablas[] = {{"COD_Pais", "Paises"},
                   {"COD_MFraccion", "MonedasNacionales"},
                   {"COD_Moneda", "MonedasNacionales"},
                   {"COD_EstadoCon", "EstadosConservacion"},
                   {"COD_Ceca", "Cecas"},
                   {"COD_Proveedor", "Proveedores"},
                   {"COD_Canto", "Cantos"},
                   {"COD_Material", "Materiales"},
                   {"COD_Papel", "Papeles"},
                   {"COD_Cancelacion", "Cancelaciones"},
                   {"COD_PerfDentado", "PerforacionesDentados"},
                   {"COD_Color", "Colores"},
                   {"COD_Tema", "Temas"},
                   {"COD_Impresion", "Impresiones"}};
    const QString n = campo.trimmed();
    for (const auto& t : kTablas)
        if (n == QLatin1String(t.campo))
            return QString::fromLatin1(t.tabla);
    // Families and subfamilies have one table per collection, named with the letter appended:
    // COD_Familia for 'B' gives "FamiliasB". Any other letter gives the empty name.
    const bool coleccion = tipo == QLatin1Char('M') || tipo == QLatin1Char('B') || tipo == QLatin1Char('S');
    if (coleccion && n == QLatin1String("COD_Familia"))
        return QStringLiteral("Familias") + tipo;
    if (coleccion && n == QLatin1String("COD_SubFamilia"))
        return QStringLiteral("SubFamilias") + tipo;
    return QString();
}

bool campoFiltrable(const QString& campo)
{
    return campo != QLatin1String("Historia") && campo != QLatin1String("Observaciones");
}

std::optional<db::Selection> construirFiltro(const QString& tabla, const QList<db::FieldDef>& campos,
                                             const QList<FilaFiltro>& filas, const QString& indice, bool descendente,
                                             ValorRechazado* rechazo)
{
    const auto rechazar = [&](int fila, const QString& motivo) -> std::optional<db::Selection> {
        if (rechazo)
            *rechazo = {fila, motivo};
        return std::nullopt;
    };
    // Compares the trimmed name to each field's name exactly and also drops the unfilterable
    // fields. A row on Historia is therefore refused as a field not of the table. The pointer
    // points into `campos`.
    const auto campoDe = [&](const QString& nombre) -> const db::FieldDef* {
        for (const db::FieldDef& f : campos)
            if (f.name == nombre.trimmed() && campoFiltrable(f.name))
                return &f;
        return nullptr;
    };

    db::Condition todas; // the groups joined by OR
    db::Condition grupo; // the rows joined by AND since the last OR
    for (int i = 0; i < filas.size(); ++i) {
        const FilaFiltro& f = filas[i];
        // Operator and value are tested untrimmed, so a value of only spaces counts as present.
        // The first incomplete row ends the loop, and every row after it is dropped, complete or
        // not. Row 0's joiner is never looked at.
        const bool completa = !f.campo.trimmed().isEmpty() && !f.operador.isEmpty() && !f.valor.isEmpty()
            && (i == 0 || !f.ademas.isEmpty());
        if (!completa)
            break;
        const db::FieldDef* campo = campoDe(f.campo);
        if (!campo)
            return rechazar(i, QStringLiteral("el campo %1 no es de la tabla %2").arg(f.campo.trimmed(), tabla));
        const std::optional<db::Op> op = operadorDe(f.operador);
        if (!op)
            return rechazar(i, QStringLiteral("el operador %1 no es válido").arg(f.operador));
        QString motivo;
        const std::optional<db::Value> valor = convertir(f.valor, *campo, &motivo);
        if (!valor)
            return rechazar(i, QStringLiteral("el valor «%1» del campo %2 %3").arg(f.valor, campo->name, motivo));
        const db::Condition condicion = db::Condition::compare(tabla + QLatin1Char('.') + campo->name, *op, *valor);
        // Any joiner but "O" joins with AND. Trace for A, Y B, O C: grupo becomes A, then A AND B.
        // At O, A AND B moves into todas and grupo restarts at C. The end gives (A AND B) OR C.
        if (i > 0 && f.ademas == QLatin1String("O")) {
            todas = todas || grupo;
            grupo = condicion;
        } else {
            grupo = grupo && condicion;
        }
    }
    db::Selection seleccion;
    // With no complete row the selection has no condition, only the order.
    seleccion.where = todas || grupo;
    if (!indice.trimmed().isEmpty()) {
        // A bad order field is rejected with row -1 because it belongs to no condition row. It is
        // written unqualified, unlike the conditions.
        if (!campoDe(indice))
            return rechazar(-1,
                            QStringLiteral("el campo de orden %1 no es de la tabla %2").arg(indice.trimmed(), tabla));
        seleccion.order << db::Sort{indice.trimmed(), descendente};
    }
    return seleccion;
}

} // namespace colektra
