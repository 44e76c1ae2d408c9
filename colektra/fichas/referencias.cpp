/*
 * Answers two questions about a collection's card references straight from its table: whether a
 * reference is already taken, and which number to propose next. Both find the collection by its
 * letter and use the table name it gives. An unknown letter yields false or "1".
 */
#include "colektra/fichas/referencias.h"

#include "colektra/core/programa.h"
#include "colektra/core/ficha/coleccion_ficha.h"
#include "platform/db/collation.h"
#include "platform/db/error.h"
#include "platform/runtime/val.h"

#include <QRegularExpression>

namespace colektra {

bool ExisteReferencia(const QString& referencia, const QString& letra)
{
    const Coleccion* c = coleccion(letra);
    if (!c)
        return false;
    // Trailing blanks do not tell references apart: "M1 " is "M1".
    QString sinBlancosFinales = referencia;
    // Only spaces are stripped, matching rtrim(..., ' ') in the query; leading blanks and other
    // characters still count.
    while (sinBlancosFinales.endsWith(QLatin1Char(' ')))
        sinBlancosFinales.chop(1);
    // The reference is bound as a parameter, so quotes in it are data. The kTextCollation
    // collation decides case, and the tests show "o'brien" matching "O'Brien".
    const db::Value n = programa().BaseDatos.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rtrim(Referencia, ' ') = ? COLLATE %2")
            .arg(c->tabla, QLatin1String(db::kTextCollation)),
        {db::Value(sinBlancosFinales)});
    return n.toInt64() > 0;
}

double numeroInicial(QStringView referencia)
{
    // Accepts optional leading whitespace and a sign, then either digits with an optional point
    // and fraction, or a point followed by digits: "12A" gives 12, ".5x" gives 0.5.
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(referencia);
    if (!m.hasMatch())
        return 0;
    return runtime::Val(m.captured(0));
}

QString SiguienteReferencia(const QString& letra)
{
    const Coleccion* c = coleccion(letra);
    if (!c)
        return QStringLiteral("1");
    QString ultima;
    try {
        // The card entered last is the table's last row in the order rows were added.
        ultima = programa()
                     .BaseDatos
                     .scalar(QStringLiteral("SELECT Referencia FROM %1 ORDER BY rowid DESC LIMIT 1").arg(c->tabla))
                     .toString();
    } catch (const db::Error&) {
        return QStringLiteral("1");
    }
    // A last reference of "41" gives 41 + 1 = 42, and "1.5" gives 2.5.
    return runtime::Str(numeroInicial(ultima) + 1).trimmed();
}

} // namespace colektra
