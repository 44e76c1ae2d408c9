/*
 * Describes every table of DATOS.MDB as plain data. Small helpers turn a name and size into a
 * FieldDef of one column type, and table() bundles fields and indexes into a TableDef. datosTables
 * lists the tables in creation order. createDatos builds a new database from that list, and
 * addMissingIndexes matches it against an existing one by index name, so an index added here
 * reaches older databases as they open. CONFIGURACION's fields grow with listingPrefixes, and the
 * four line tables share lineFields.
 */
#include "zentrafix/core/database_schema.h"

#include "platform/db/table_def.h"

namespace zentrafix {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

// Only text and key take a size. key differs from text only in the true passed as FieldDef's
// fourth argument, which the first field of CLIENTES, PROVEEDORES and ARTICULOS gets.
FieldDef text(const char* name, int size) { return FieldDef(QString::fromLatin1(name), FieldType::Text, size); }
FieldDef key(const char* name, int size) { return FieldDef(QString::fromLatin1(name), FieldType::Text, size, true); }
FieldDef memo(const char* name) { return FieldDef(QString::fromLatin1(name), FieldType::Memo); }
FieldDef whole(const char* name) { return FieldDef(QString::fromLatin1(name), FieldType::Long); }
FieldDef number(const char* name) { return FieldDef(QString::fromLatin1(name), FieldType::Double); }
FieldDef money(const char* name) { return FieldDef(QString::fromLatin1(name), FieldType::Currency); }
FieldDef date(const char* name) { return FieldDef(QString::fromLatin1(name), FieldType::Date); }
// A yes/no field is the only kind given a default value in this schema, and that value is false.
FieldDef yesNo(const char* name)
{
    FieldDef f(QString::fromLatin1(name), FieldType::Boolean);
    f.defaultValue = false;
    return f;
}

// Each index covers exactly one field and is not unique unless asked. Only ICLIENTE, INOMBRE,
// ICODIGO, ENTRADAS' INUMEROREAL and CABECERAPRESUPUESTO's IFRAREAL are unique.
IndexDef index(const char* name, const char* field, bool unique = false)
{
    return IndexDef{QString::fromLatin1(name), {QString::fromLatin1(field)}, unique};
}

// A table given no index list, such as CONFIGURACION or LINEAS2, has none, so addMissingIndexes
// never adds anything to it.
TableDef table(const char* name, QList<FieldDef> fields, QList<IndexDef> indexes = {})
{
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.fields = std::move(fields);
    t.indexes = std::move(indexes);
    return t;
}

// Twenty-five fixed fields come first, then three per listing prefix. The nine prefixes add 27,
// for 52 in all. For ENTRADAS these are ENTRADAS_LETRA (text 50), ENTRADAS_PUNTOS and
// ENTRADAS_LINEAS (text 5 each), so size and page length are stored as text.
TableDef configuracion()
{
    QList<FieldDef> f = {
        number("IVA1"),
        number("IVA2"),
        number("IVA3"),
        whole("NUMEROENTRADA"),
        text("NOMBRE_FISCAL", 50),
        text("NOMBRE_COMERCIAL", 50),
        text("DIRECCION", 50),
        text("CP", 5),
        text("POBLACION", 50),
        text("CIF", 20),
        text("TELEFONO", 20),
        text("FAX", 20),
        text("NZENTRA", 20),
        whole("NUMEROPRESUPUESTO"),
        number("EURO"),
        whole("N_ALB"),
        whole("N_FRA"),
        whole("NFRAB"),
        whole("NUMERO_PEDIDO"),
        number("RECARGO_PROPIO"),
        whole("NUMEROREAL"),
        yesNo("IVAINCLUIDO"),
        yesNo("DOBLEMONEDA"),
        yesNo("DIVIDE"),
        number("RE"),
    };
    // Adding a prefix adds three fields to newly created databases only. openDatos gives an
    // existing DATOS.MDB missing indexes but never missing fields.
    for (const QString& prefix : listingPrefixes()) {
        f << FieldDef(prefix + QStringLiteral("_LETRA"), FieldType::Text, 50)
          << FieldDef(prefix + QStringLiteral("_PUNTOS"), FieldType::Text, 5)
          << FieldDef(prefix + QStringLiteral("_LINEAS"), FieldType::Text, 5);
    }
    return table("CONFIGURACION", f);
}

// The fields of a document line, shared by LINEA, LINEAPEDIDO, LINEAPRESUPUESTO and LINEAS2.
QList<FieldDef> lineFields()
{
    // A new list on each call, so LINEAS2 can append LINEAS without changing the other line
    // tables. The list has twelve fields.
    return {whole("NUMEROREAL"), whole("NUMERO"), yesNo("SERIE"),          yesNo("FACTURA"),
            text("CODIGO", 18),  number("IVA"),   text("DESCRIPCION", 50), number("CANTIDAD"),
            money("PU"),         money("PT"),     number("DESCEUNTO"),     money("NETO")};
}

} // namespace

// This order is both the settings window's order and the order of CONFIGURACION's per-listing
// fields.
QStringList listingPrefixes()
{
    return {QStringLiteral("ENTRADAS"), QStringLiteral("LCLIENTE"), QStringLiteral("LPENDIENTE"),
            QStringLiteral("AP"),       QStringLiteral("EXTRACTO"), QStringLiteral("DIARIO"),
            QStringLiteral("LIBRO"),    QStringLiteral("TARIFA"),   QStringLiteral("EXISTENCIAS")};
}

// Fifteen tables, CONFIGURACION first. Index names such as ICLIENTE, IFRAREAL and INUMEROREAL
// repeat across tables, and addMissingIndexes looks each name up only in its own table.
QList<db::TableDef> datosTables()
{
    QList<TableDef> tables;
    tables << configuracion();

    // TELEFONOS and DNI get plain indexes that allow repeated values, unlike the unique ICLIENTE.
    tables << table("CLIENTES",
                    {key("CLIENTE", 50), text("DIRECCION", 50), text("CP", 5), text("POBLACION", 50),
                     text("TELEFONOS", 50), text("DNI", 20), number("DESCUENTO"), text("TARIFA", 1), yesNo("RECARGO"),
                     text("APARATO", 50), text("NUMEROSERIE", 20)},
                    {index("ICLIENTE", "CLIENTE", true), index("ITELEFONOS", "TELEFONOS"), index("IDNI", "DNI")});

    tables << table("PROVEEDORES",
                    {key("NOMBRE_COMERCIAL", 50), text("NOMBRE_FISCAL", 50), text("DIRECCION", 50), text("CP", 5),
                     text("POBLACION", 50), text("PROVINCIA", 50), text("TELEFONOS", 50), text("DNI", 20),
                     text("FAX", 20), text("EMAIL", 50), text("COMERCIAL", 50), text("COMENTARIO", 50)},
                    {index("INOMBRE", "NOMBRE_COMERCIAL", true), index("IFISCAL", "NOMBRE_FISCAL"),
                     index("ITELEFONOS", "TELEFONOS")});

    tables << table(
        "ARTICULOS", {key("CODIGO", 18),      text("DESCRIPCION", 50), number("IVA"),          text("PROVEEDOR1", 50),
                      text("PROVEEDOR2", 50), text("PROVEEDOR3", 50),  money("COSTO1"),        money("COSTO2"),
                      money("COSTO3"),        money("PVP1"),           money("PVP2"),          money("PVP3"),
                      money("PVPI1"),         money("PVPI2"),          money("PVPI3"),         number("EXISTENCIAS"),
                      number("EXISTENCIAS2"), number("EXISTENCIAS3"),  number("EXISTENCIAS4"), number("EXISTENCIAS5"),
                      number("MINIMO"),       text("FAMILIA", 50)},
        {index("ICODIGO", "CODIGO", true), index("IDESCRIPCION", "DESCRIPCION"), index("IPROVEEDOR1", "PROVEEDOR1")});

    {
        // whole() has no required flag, so it is set afterwards. NUMEROREAL here is the only
        // required field in the schema, and it also carries the unique INUMEROREAL index.
        FieldDef numeroReal = whole("NUMEROREAL");
        numeroReal.required = true;
        tables << table("ENTRADAS", {whole("NUMERO"),     numeroReal,
                                     date("FECHA"),       whole("FECHAREAL"),
                                     text("CLIENTE", 50), text("DIRECCION", 50),
                                     text("CP", 5),       text("POBLACION", 50),
                                     text("DNI", 20),     text("TELEFONOS", 50),
                                     text("RECOGE", 50),  text("DNIRECOGE", 20),
                                     text("APARATO", 50), text("NUMEROSERIE", 20),
                                     text("D1", 50),      text("D2", 50),
                                     text("D3", 50),      text("D4", 50),
                                     text("D5", 50),      yesNo("PRESUPUESTO"),
                                     yesNo("REPARADO"),   yesNo("SALIDA"),
                                     yesNo("FACTURADO"),  yesNo("PRESUPUESTADO")},
                        {index("INUMEROREAL", "NUMEROREAL", true), index("INUMERO", "NUMERO"),
                         index("ICLIENTE", "CLIENTE"), index("IFECHAREAL", "FECHAREAL"), index("ISALIDA", "SALIDA")});
    }

    // In CABECERA, CABECERAPEDIDO, CABECERAPRESUPUESTO and PAGADAS, FECHA is text of 10 characters
    // with a whole-number FECHAREAL beside it. ENTRADAS and APUNTES store FECHA as a date instead.
    tables << table("CABECERA",
                    {yesNo("FACTURA"),        whole("NUMERO"),       whole("FRAREAL"),  text("APARATO", 50),
                     text("NUMEROSERIE", 20), yesNo("SERIE"),        text("FECHA", 10), whole("FECHAREAL"),
                     text("CLIENTE", 50),     text("DIRECCION", 50), text("CP", 5),     text("POBLACION", 50),
                     text("CIF", 20),         money("NETO"),         money("NETO2"),    money("NETO3"),
                     number("TDESCUENTO"),    money("IDESCUENTO"),   number("TIVA"),    number("TIVA2"),
                     number("TIVA3"),         money("IIVA"),         money("IIVA2"),    money("IIVA3"),
                     number("TRE"),           money("IRE"),          money("TOTAL"),    money("PORTES")},
                    {index("IFRAREAL", "FRAREAL"), index("IFECHAREAL", "FECHAREAL"), index("ICLIENTE", "CLIENTE"),
                     index("INUMERO", "NUMERO")});

    // INUMEROREAL is not unique here, so several lines may share one NUMEROREAL. LINEAPEDIDO and
    // LINEAPRESUPUESTO get the same index.
    tables << table("LINEA", lineFields(), {index("INUMEROREAL", "NUMEROREAL")});
    {
        // LINEAS2 is lineFields plus LINEAS, thirteen fields in all, with no index.
        QList<FieldDef> f = lineFields();
        f << whole("LINEAS");
        tables << table("LINEAS2", f);
    }

    tables << table("CABECERAPEDIDO",
                    {yesNo("FACTURA"),  whole("NUMERO"),       whole("FRAREAL"),    yesNo("SERIE"),
                     text("FECHA", 10), whole("FECHAREAL"),    text("CLIENTE", 50), text("DIRECCION", 50),
                     text("CP", 5),     text("POBLACION", 50), text("CIF", 20),     money("NETO"),
                     money("NETO2"),    money("NETO3"),        number("TIVA"),      number("TIVA2"),
                     number("TIVA3"),   money("IIVA"),         money("IIVA2"),      money("IIVA3"),
                     number("TRE"),     money("IRE"),          money("TOTAL"),      money("PORTES")},
                    {index("IFRAREAL", "FRAREAL"), index("ICLIENTE", "CLIENTE")});
    tables << table("LINEAPEDIDO", lineFields(), {index("INUMEROREAL", "NUMEROREAL")});

    // Unlike CABECERA, CABECERAPEDIDO and PAGADAS, this table's IFRAREAL is unique, so no two rows
    // share a FRAREAL.
    tables << table(
        "CABECERAPRESUPUESTO",
        {yesNo("FACTURA"), whole("NUMERO"),       text("APARATO", 50), text("NUMEROSERIE", 20), whole("FRAREAL"),
         yesNo("SERIE"),   text("FECHA", 10),     whole("FECHAREAL"),  text("CLIENTE", 50),     text("DIRECCION", 50),
         text("CP", 5),    text("POBLACION", 50), text("CIF", 20),     money("NETO"),           money("NETO2"),
         money("NETO3"),   number("TDESCUENTO"),  money("IDESCUENTO"), number("TIVA"),          money("IIVA"),
         money("IIVA2"),   money("IIVA3"),        money("IRE"),        money("TOTAL"),          money("PORTES")},
        {index("IFRAREAL", "FRAREAL", true), index("ICLIENTE", "CLIENTE")});
    tables << table("LINEAPRESUPUESTO", lineFields(), {index("INUMEROREAL", "NUMEROREAL")});

    // Only PAGADAS has CUENTA, a text field of 20.
    tables << table("PAGADAS", {yesNo("FACTURA"),     whole("NUMERO"),       whole("FRAREAL"),    yesNo("SERIE"),
                                text("FECHA", 10),    whole("FECHAREAL"),    text("CLIENTE", 50), text("DIRECCION", 50),
                                text("CP", 5),        text("POBLACION", 50), text("CIF", 20),     money("NETO"),
                                number("TDESCUENTO"), money("IDESCUENTO"),   number("TIVA"),      money("IIVA"),
                                number("TRE"),        money("IRE"),          money("TOTAL"),      money("PORTES"),
                                text("CUENTA", 20)},
                    {index("IFRAREAL", "FRAREAL"), index("ICLIENTE", "CLIENTE")});

    tables << table("APUNTES",
                    {whole("NUMERO"), date("FECHA"), whole("FECHAREAL"), text("CONCEPTO", 45), number("TIVA"),
                     money("IIVA"), number("TRE"), money("IRE"), money("INGRESOS"), text("EJERCICIO", 2),
                     yesNo("SERIE")},
                    {index("INUMERO", "NUMERO"), index("IFECHAREAL", "FECHAREAL")});

    // The memo field has the table's own name. PUNTOS is a number here, while CONFIGURACION's
    // _PUNTOS fields are text.
    tables << table("TEXTO", {text("NOMBRE", 50), memo("TEXTO"), text("LETRA", 50), number("PUNTOS")},
                    {index("INOMBRE", "NOMBRE")});
    return tables;
}

} // namespace zentrafix
