#include "zentrafix/billing/line_entry.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace zentrafix {

using runtime::Currency;

std::optional<LineArticle> findLineArticle(db::Database& datos, const QString& code, EditorKind editor, int tariff)
{
    if (code.isEmpty())
        return std::nullopt;
    db::Recordset rs = datos.openRecordset(QStringLiteral("ARTICULOS"), db::eq(QStringLiteral("CODIGO"), code));
    if (rs.recordCount() == 0)
        return std::nullopt;
    rs.moveFirst();
    LineArticle a;
    a.CODIGO = rs.value(QStringLiteral("CODIGO")).toString();
    a.DESCRIPCION = rs.value(QStringLiteral("DESCRIPCION")).toString();
    if (const db::Value iva = rs.value(QStringLiteral("IVA")); !iva.isNull())
        a.IVA = iva.toDouble();
    QString priceField;
    if (editor == EditorKind::Order)
        priceField = QStringLiteral("COSTO1");
    else if (tariff >= 1 && tariff <= 3)
        priceField = QStringLiteral("PVP%1").arg(tariff);
    if (!priceField.isEmpty())
        if (const db::Value price = rs.value(priceField); !price.isNull())
            a.price = Currency::fromRaw(price.toCurrencyScaled());
    return a;
}

void fillFromArticle(EditedLine& line, const LineArticle& article, EditorKind editor)
{
    line.CODIGO = article.CODIGO;
    line.DESCRIPCION = article.DESCRIPCION;
    if (editor != EditorKind::Budget)
        line.IVA = article.IVA;
    line.DESCEUNTO = 0.0;
    line.CANTIDAD = 1.0;
    if (article.price) {
        line.NETO = article.price;
        line.PU = article.price;
        line.PT = article.price;
    }
}

QString missingPriceMessage(const LineArticle& article, EditorKind editor, int tariff)
{
    if (article.price)
        return {};
    QString which = article.CODIGO;
    if (!article.DESCRIPCION.trimmed().isEmpty())
        which += QStringLiteral(" (%1)").arg(article.DESCRIPCION.trimmed());
    QString missing;
    if (editor == EditorKind::Order)
        missing = QStringLiteral("no tiene precio de costo");
    else if (tariff >= 1 && tariff <= 3)
        missing = QStringLiteral("no tiene precio en la tarifa %1").arg(tariff);
    else
        missing = QStringLiteral("no tiene precio: no hay ninguna tarifa elegida");
    return QStringLiteral("El artículo %1 %2; escriba el precio de la línea").arg(which, missing);
}

void recomputeLine(EditedLine& line)
{
    if (!line.NETO)
        return;
    const std::optional<Currency> discount = Currency::fromDouble(line.DESCEUNTO.value_or(0.0));
    if (!discount)
        return;
    const Currency unit = *line.NETO - percentOf(*line.NETO, *discount);
    if (!unit.isValid())
        return;
    line.PU = unit;
    if (!line.CANTIDAD)
        return;
    const Currency total = unit * *line.CANTIDAD;
    if (total.isValid())
        line.PT = total;
}

} // namespace zentrafix
