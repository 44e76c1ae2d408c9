#include "zentrafix/core/shipped_rows.h"

#include "zentrafix/printing/shipped_templates.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/db/database.h"

namespace zentrafix {

namespace {

// Font, body size and rows per page of each listing: a fixed-pitch font, small enough for
// the widest listings to fit the page across.
struct ListingFont {
    const char* prefix;
    const char* size;
    const char* lines;
};
constexpr ListingFont kListingFonts[] = {
    {"ENTRADAS", "8", "40"}, {"LCLIENTE", "6", "90"}, {"LPENDIENTE", "6", "90"},
    {"AP", "8", "60"},       {"EXTRACTO", "7", "80"}, {"DIARIO", "7", "80"},
    {"LIBRO", "7", "55"},    {"TARIFA", "10", "55"},  {"EXISTENCIAS", "10", "55"},
};

constexpr const char* kShippedFont = "Courier New";

} // namespace

void insertShippedRows(db::Database& datos)
{
    db::Recordset conf = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    conf.addNew();
    conf["IVA1"] = 16;
    conf["IVA2"] = 7;
    conf["IVA3"] = 4;
    conf["RE"] = 4;
    conf["RECARGO_PROPIO"] = 0;
    conf["EURO"] = 166.386;
    // Each number counter holds the number the next document shows; NUMEROREAL holds the
    // last key given out.
    for (const char* counter : {"NUMEROENTRADA", "NUMEROPRESUPUESTO", "N_ALB", "N_FRA", "NFRAB", "NUMERO_PEDIDO"})
        conf[QString::fromLatin1(counter)] = 1;
    conf["NUMEROREAL"] = 0;
    conf["IVAINCLUIDO"] = false;
    conf["DOBLEMONEDA"] = false;
    conf["DIVIDE"] = true;
    for (const char* company :
         {"NOMBRE_FISCAL", "NOMBRE_COMERCIAL", "DIRECCION", "CP", "POBLACION", "CIF", "TELEFONO", "FAX", "NZENTRA"})
        conf[QString::fromLatin1(company)] = QString();
    for (const ListingFont& l : kListingFonts) {
        const QString prefix = QString::fromLatin1(l.prefix);
        conf[prefix + QStringLiteral("_LETRA")] = QString::fromLatin1(kShippedFont);
        conf[prefix + QStringLiteral("_PUNTOS")] = QString::fromLatin1(l.size);
        conf[prefix + QStringLiteral("_LINEAS")] = QString::fromLatin1(l.lines);
    }
    conf.update();

    db::Recordset texto = datos.openRecordset(QStringLiteral("TEXTO"));
    for (const TemplateRow& row : shippedTemplates()) {
        texto.addNew();
        texto["NOMBRE"] = row.NOMBRE;
        texto["TEXTO"] = row.TEXTO;
        texto["LETRA"] = row.LETRA;
        texto["PUNTOS"] = fontSizeFromText(row.PUNTOS).value_or(9);
        texto.update();
    }
}

} // namespace zentrafix
