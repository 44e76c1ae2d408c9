/*
 * Builds the rows a new database starts with. insertShippedRows adds one CONFIGURACION row first:
 * IVA and RE rates, the EURO rate, zeroed document counters, blank company fields, and a font,
 * size and line count for each listing. It then adds one TEXTO row per name from templateNames,
 * whose text shippedTemplate reads from the program resources.
 */
#include "zentrafix/office/shipped_rows.h"

#include "zentrafix/office/database_schema.h"
#include "zentrafix/office/resources.h"

#include "platform/db/database.h"

#include <QFile>

namespace zentrafix {

namespace {

// Font, body size and rows per page of each listing: a fixed-pitch font, small enough for
// the widest listings to fit the page across.
struct ListingFont {
    // All three are text, as they are written into CONFIGURACION; prefix names the columns
    // prefix_LETRA, prefix_PUNTOS and prefix_LINEAS.
    const char* prefix;
    const char* size;
    const char* lines;
};
// For example, the LCLIENTE entry gives LCLIENTE_LETRA "Courier New", LCLIENTE_PUNTOS "6" and
// LCLIENTE_LINEAS "90".
constexpr ListingFont kListingFonts[] = {
    {"ENTRADAS", "8", "40"},  {"LCLIENTE", "6", "90"}, {"LPENDIENTE", "6", "90"},
    {"AP", "8", "60"},        {"EXTRACTO", "7", "80"}, {"DIARIO", "7", "80"},
    {"LIBRO", "7", "55"},     {"TARIFA", "10", "55"},  {"EXISTENCIAS", "10", "55"},
};

constexpr const char* kShippedFont = "Courier New";

} // namespace

QStringList templateNames()
{
    return {QStringLiteral("FACTURAS"), QStringLiteral("ALBARANES"), QStringLiteral("PEDIDO"),
            QStringLiteral("PRESUPUESTOS"), QStringLiteral("ENTRADAS")};
}

QString shippedTemplate(const QString& name)
{
    registerResources();
    // A name without a resource leaves the file unopened and gives an empty text, which
    // insertShippedRows still stores.
    QFile f(QStringLiteral(":/zentrafix/plantillas/%1.txt").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // Turning CR LF into LF first keeps the next replace from making "\r\r\n" out of lines that
    // already end in CR LF; afterwards every line ends in CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void insertShippedRows(db::Database& datos)
{
    // Each call adds a new row; nothing here looks for a CONFIGURACION row already present.
    db::Recordset conf = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    conf.addNew();
    conf["IVA1"] = 16;
    conf["IVA2"] = 7;
    conf["IVA3"] = 4;
    conf["RE"] = 4;
    conf["RECARGO_PROPIO"] = 0;
    conf["EURO"] = 166.386;
    for (const char* counter : {"NUMEROENTRADA", "NUMEROPRESUPUESTO", "N_ALB", "N_FRA", "NFRAB", "NUMERO_PEDIDO", "NUMEROREAL"})
        conf[QString::fromLatin1(counter)] = 0;
    conf["IVAINCLUIDO"] = false;
    conf["DOBLEMONEDA"] = false;
    conf["DIVIDE"] = true;
    for (const char* company : {"NOMBRE_FISCAL", "NOMBRE_COMERCIAL", "DIRECCION", "CP", "POBLACION", "CIF", "TELEFONO", "FAX", "NZENTRA"})
        conf[QString::fromLatin1(company)] = QString();
    for (const ListingFont& l : kListingFonts) {
        const QString prefix = QString::fromLatin1(l.prefix);
        conf[prefix + QStringLiteral("_LETRA")] = QString::fromLatin1(kShippedFont);
        conf[prefix + QStringLiteral("_PUNTOS")] = QString::fromLatin1(l.size);
        conf[prefix + QStringLiteral("_LINEAS")] = QString::fromLatin1(l.lines);
    }
    conf.update();

    db::Recordset texto = datos.openRecordset(QStringLiteral("TEXTO"));
    // One addNew and update per name, so the TEXTO rows go in the order templateNames gives.
    for (const QString& name : templateNames()) {
        texto.addNew();
        texto["NOMBRE"] = name;
        texto["TEXTO"] = shippedTemplate(name);
        texto["LETRA"] = QString::fromLatin1(kShippedFont);
        texto["PUNTOS"] = 9;
        texto.update();
    }
}

} // namespace zentrafix
