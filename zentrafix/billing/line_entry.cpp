/*
 * Turns a typed article code into line values and keeps a line's discounted price and total in
 * step. findLineArticle reads the ARTICULOS row and the one price column chosen by editor kind and
 * tariff, fillFromArticle copies it into the line, and missingPriceMessage explains an absent
 * price. recomputeLine derives PU and PT from NETO, DESCEUNTO and CANTIDAD. lineOverflow tries an
 * edit on a copy of all the lines, so the grid can refuse it before anything is stored, and the
 * reason functions give the words shown to the user.
 */
#include "zentrafix/billing/line_entry.h"

#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/core/typed_number.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace zentrafix {

using runtime::Currency;

std::optional<LineArticle> findLineArticle(db::Database& datos, const QString& code, EditorKind editor, int tariff)
{
    // An empty code looks nothing up, so a cleared code cell never matches an article.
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
    // Order editors price at COSTO1 whatever tariff is passed. Otherwise only tariffs 1 to 3 pick
    // a column, so tariff 2 reads PVP2, while tariff 0 or 4 leaves priceField empty and price
    // stays nullopt.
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
    // Budget lines keep the IVA they already had.
    if (editor != EditorKind::Budget)
        line.IVA = article.IVA;
    line.DESCEUNTO = 0.0;
    line.CANTIDAD = 1.0;
    // Without a price, NETO, PU and PT keep whatever the line held; missingPriceMessage then asks
    // the user to type one.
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

bool recomputesLine(const QString& field)
{
    return field == QLatin1String("DESCEUNTO") || field == QLatin1String("CANTIDAD") || field == QLatin1String("NETO")
        || field == QLatin1String("PU");
}

bool recomputeLine(EditedLine& line)
{
    if (!line.NETO)
        return true;
    // The discount goes through Currency, so a percentage too large for an amount fails here. For
    // example, NETO 20.00 with DESCEUNTO 15 gives PU 20.00 - 3.00 = 17.00, and CANTIDAD 3 then
    // gives PT 51.00.
    const std::optional<Currency> discount = Currency::fromDouble(line.DESCEUNTO.value_or(0.0));
    if (!discount)
        return false;
    const Currency unit = *line.NETO - percentOf(*line.NETO, *discount);
    if (!unit.isValid())
        return false;
    // Both PU and PT are checked before either is written, so a false result leaves the line
    // exactly as it was.
    if (line.CANTIDAD) {
        const Currency total = unit * *line.CANTIDAD;
        if (!total.isValid())
            return false;
        line.PT = total;
    }
    line.PU = unit;
    return true;
}

namespace {

// Whether the document total with these lines still fits in an amount once it is rounded to cents
// as stored.
bool documentHolds(const std::vector<EditedLine>& lines, const TotalsInput& terms)
{
    std::vector<TotalsLine> counted;
    counted.reserve(lines.size());
    for (const EditedLine& line : lines)
        counted.push_back(totalsLine(line));
    return inCents(computeTotals(terms, counted)).isValid();
}

} // namespace

LineOverflow lineOverflow(const std::vector<EditedLine>& lines, size_t row, EditedLine line, bool recompute,
                          const TotalsInput& terms)
{
    // The line is taken by value, so recomputing it here never changes the caller's copy.
    if (recompute && !recomputeLine(line))
        return LineOverflow::LineTotal;
    std::vector<EditedLine> edited = lines;
    if (row < edited.size())
        edited[row] = line;
    else
        edited.push_back(line);
    // The edit is blamed only when it is what pushes the total out of range; if the lines before
    // the edit already failed, the edit passes.
    if (!documentHolds(edited, terms) && documentHolds(lines, terms))
        return LineOverflow::DocumentTotal;
    return LineOverflow::None;
}

QString lineOverflowReason(LineOverflow overflow)
{
    switch (overflow) {
    case LineOverflow::None: break;
    case LineOverflow::LineTotal: return outOfRangeReason(OutOfRange::LineTotal);
    case LineOverflow::DocumentTotal: return outOfRangeReason(OutOfRange::DocumentTotal);
    }
    return {};
}

QString unreadableAmountMessage(const QString& typed, const QString& where)
{
    QString message = QStringLiteral("«%1» no es un importe válido %2").arg(typed, where);
    // If readNumber accepts the text, it is a well-formed number that failed only as an amount, so
    // the limit is appended.
    if (readNumber(typed, 0.0)) // a number all the same: only too large
        message += QStringLiteral(": ") + outOfRangeReason(OutOfRange::Number);
    return message;
}

} // namespace zentrafix
