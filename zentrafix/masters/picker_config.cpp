/*
 * Builds the picker configurations once and hands out references to them, and supplies the cell
 * formatters the grids use for yes/no, date and amount columns. makeConfigs fills a ten-slot
 * vector indexed by the PickerId value, and each block sets only the fields where that picker
 * differs from PickerConfig's defaults. pickerConfig keeps the vector in a function-local static,
 * so the first call builds it and every later call returns a reference into the same storage. Each
 * formatter wraps a lambda in forms::FieldFormat and turns a Null value into an empty string
 * before anything else.
 */
#include "zentrafix/masters/picker_config.h"

#include "zentrafix/printing/text_columns.h"

#include "platform/db/value.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/format_date.h"

#include <QDate>

namespace zentrafix {

namespace {

// With no caption the field name doubles as the heading, so col("CLIENTE") is headed "CLIENTE".
// Captions are read as UTF-8 because they may hold accented letters; field names are read as
// Latin-1.
PickerColumn col(const char* field, const char* caption = nullptr, forms::FieldFormat format = {})
{
    return {QString::fromLatin1(field), caption ? QString::fromUtf8(caption) : QString::fromLatin1(field),
            std::move(format)};
}

// The caption keeps its '&' and is read as UTF-8 so "&Teléfono" comes through whole; the field is
// the one the list is both sorted and searched by.
PickerOption opt(const char* caption, const char* field)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field)};
}

// The columns of a document list: number, date, invoice or delivery note, total.
QList<PickerColumn> documentColumns()
{
    // Shared by the invoice, order and quote pickers; the two entries pickers build their own
    // columns. FACTURA is headed "FRA/ALB" and shown through yesNoFormat, and TOTAL goes through
    // the amount pattern.
    return {col("NUMERO"), col("FECHA", nullptr, dateFormat()), col("FACTURA", "FRA/ALB", yesNoFormat()),
            col("TOTAL", nullptr, amountFormat(QStringLiteral("###,###,###.##")))};
}

std::vector<PickerConfig> makeConfigs()
{
    // pickerConfig indexes this vector by the enumerator's position, so its size must cover every
    // PickerId value and each block must write the slot of its own enumerator.
    std::vector<PickerConfig> all(10);
    // The client and supplier table names are shared by several master and two-step pickers.
    const QString clientes = QStringLiteral("CLIENTES");
    const QString proveedores = QStringLiteral("PROVEEDORES");

    {
        PickerConfig& c = all[size_t(PickerId::BUSCACLIENTES)];
        c.name = QStringLiteral("BUSCACLIENTES");
        c.caption = QStringLiteral("Buca Clientes");
        // Opens at its designed place instead of centred.
        c.centred = false;
        c.listTable = clientes;
        c.listColumns = {col("CLIENTE"), col("TELEFONOS", "TELEFONO")};
        // Option order matters: the first one is selected when the picker opens, so this list
        // starts sorted by name.
        c.options = {opt("&Nombre", "CLIENTE"), opt("&Teléfono", "TELEFONOS")};
        c.keyField = QStringLiteral("CLIENTE");
    }
    {
        PickerConfig& c = all[size_t(PickerId::buscaproveedores)];
        c.name = QStringLiteral("buscaproveedores");
        c.caption = QStringLiteral("Buca Proveedores");
        c.listTable = proveedores;
        c.listColumns = {col("NOMBRE_COMERCIAL", "NOMBRE"), col("NOMBRE_FISCAL", "FISCAL")};
        c.options = {opt("&Nombre", "NOMBRE_COMERCIAL"), opt("Fiscal", "NOMBRE_FISCAL")};
        c.keyField = QStringLiteral("NOMBRE_COMERCIAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCAARTICULOS)];
        c.name = QStringLiteral("BUSCAARTICULOS");
        c.caption = QStringLiteral("Buca Artículos");
        c.listTable = QStringLiteral("ARTICULOS");
        c.listColumns = {col("DESCRIPCION"), col("CODIGO")};
        c.options = {opt("&Descripción", "DESCRIPCION"), opt("&Código", "CODIGO")};
        c.keyField = QStringLiteral("CODIGO");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCASALIDAS)];
        c.name = QStringLiteral("BUSCASALIDAS");
        c.caption = QStringLiteral("Buca Entradas Taller");
        c.listTable = QStringLiteral("ENTRADAS");
        c.listColumns = {col("CLIENTE"), col("APARATO")};
        // The second option works on the appliance, as its caption and the list say.
        c.options = {opt("&Nombre", "CLIENTE"), opt("&Aparato", "APARATO")};
        // Only entries whose SALIDA is false are listed.
        c.listFilter = db::eq(QStringLiteral("SALIDA"), false);
        // The number handed back is NUMEROREAL, not the CLIENTE or APARATO the list is sorted by.
        c.keyField = QStringLiteral("NUMEROREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCAFACTURAS)];
        c.name = QStringLiteral("BUSCAFACTURAS");
        c.caption = QStringLiteral("Buca Facturas");
        // A list of clients first, then the chosen client's rows of CABECERA, matched on the
        // documents' CLIENTE field.
        c.kind = PickerConfig::Kind::TwoStep;
        c.listTable = clientes;
        c.listColumns = {col("CLIENTE")};
        // With no options, listSort alone fixes the order of the client list.
        c.listSort = QStringLiteral("CLIENTE");
        c.documentTable = QStringLiteral("CABECERA");
        c.documentColumns = documentColumns();
        c.partyKey = QStringLiteral("CLIENTE");
        c.keyField = QStringLiteral("FRAREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCAPEDIDOS)];
        c.name = QStringLiteral("BUSCAPEDIDOS");
        c.caption = QStringLiteral("Buca Pedidos");
        c.kind = PickerConfig::Kind::TwoStep;
        c.listTable = proveedores;
        c.listColumns = {col("NOMBRE_COMERCIAL", "NOMBRE"), col("TELEFONOS")};
        c.options = {opt("&Nombre", "NOMBRE_COMERCIAL"), opt("&Teléfono", "TELEFONOS")};
        c.documentTable = QStringLiteral("CABECERAPEDIDO");
        c.documentColumns = documentColumns();
        // The supplier is matched by its NOMBRE_COMERCIAL, which the order headers hold in their
        // CLIENTE field.
        c.partyKey = QStringLiteral("NOMBRE_COMERCIAL");
        c.keyField = QStringLiteral("FRAREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCAPRESUPUESTOS)];
        c.name = QStringLiteral("BUSCAPRESUPUESTOS");
        c.caption = QStringLiteral("Buca Presupuestos");
        c.kind = PickerConfig::Kind::TwoStep;
        c.listTable = clientes;
        c.listColumns = {col("CLIENTE"), col("TELEFONOS")};
        c.options = {opt("&Nombre", "CLIENTE"), opt("&Teléfono", "TELEFONOS")};
        c.documentTable = QStringLiteral("CABECERAPRESUPUESTO");
        c.documentColumns = documentColumns();
        c.partyKey = QStringLiteral("CLIENTE");
        c.keyField = QStringLiteral("FRAREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::BUSCAENTRADAS)];
        c.name = QStringLiteral("BUSCAENTRADAS");
        c.caption = QStringLiteral("Busca entradas");
        c.kind = PickerConfig::Kind::TwoStep;
        c.listTable = clientes;
        c.listColumns = {col("CLIENTE"), col("TELEFONOS"), col("DNI")};
        c.options = {opt("&Nombre", "CLIENTE"), opt("&Teléfonos", "TELEFONOS"), opt("&D.N.I.", "DNI")};
        // The list is read again unsorted after it opens, so its rows show in stored order even
        // though three sort options exist.
        c.listInStoredOrder = true;
        c.documentTable = QStringLiteral("ENTRADAS");
        c.documentColumns = {col("NUMERO"), col("FECHA", nullptr, dateFormat()), col("APARATO"), col("NUMEROSERIE"),
                             col("PRESUPUESTO", nullptr, yesNoFormat())};
        c.partyKey = QStringLiteral("CLIENTE");
        c.keyField = QStringLiteral("NUMEROREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::FACTURAPRESUPUESTOS)];
        c.name = QStringLiteral("FACTURAPRESUPUESTOS");
        c.caption = QStringLiteral("Presupuestos de:");
        // No list table: the party comes from DATO_ELEGIDO, and its name is shown after the
        // caption.
        c.kind = PickerConfig::Kind::PartyDocuments;
        c.centred = false;
        c.documentTable = QStringLiteral("CABECERAPRESUPUESTO");
        c.documentColumns = documentColumns();
        c.keyField = QStringLiteral("FRAREAL");
    }
    {
        PickerConfig& c = all[size_t(PickerId::FACTURAENTRADAS)];
        c.name = QStringLiteral("FACTURAENTRADAS");
        c.caption = QStringLiteral("Entrada de:");
        c.kind = PickerConfig::Kind::PartyDocuments;
        c.centred = false;
        c.documentTable = QStringLiteral("ENTRADAS");
        c.documentColumns = {col("NUMERO"), col("FECHA", nullptr, dateFormat()), col("APARATO"), col("NUMEROSERIE")};
        // Only entries not yet invoiced are offered.
        c.documentFilter = db::eq(QStringLiteral("FACTURADO"), false);
        c.keyField = QStringLiteral("NUMEROREAL");
        // The key is not handed back in DATO_ELEGIDO; this picker writes into the invoice editor
        // instead.
        c.handsBackKey = false;
    }
    return all;
}

} // namespace

const PickerConfig& pickerConfig(PickerId id)
{
    // The static is built on the first call, and C++ makes that initialisation happen once even
    // with concurrent callers; the references returned stay valid for the rest of the program.
    static const std::vector<PickerConfig> configs = makeConfigs();
    // No range check: id must be one of the ten enumerators.
    return configs[size_t(id)];
}

QList<PickerId> allPickers()
{
    // Listed in declaration order, so each id's position here matches its slot in makeConfigs.
    return {PickerId::BUSCACLIENTES,     PickerId::buscaproveedores, PickerId::BUSCAARTICULOS,
            PickerId::BUSCASALIDAS,      PickerId::BUSCAFACTURAS,    PickerId::BUSCAPEDIDOS,
            PickerId::BUSCAPRESUPUESTOS, PickerId::BUSCAENTRADAS,    PickerId::FACTURAPRESUPUESTOS,
            PickerId::FACTURAENTRADAS};
}

forms::FieldFormat yesNoFormat()
{
    forms::FieldFormat f;
    f.format = [](const db::Value& v) {
        // A Null flag shows empty instead of "No", so an unset flag can be told from a false one.
        return v.isNull() ? QString() : (v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No"));
    };
    return f;
}

forms::FieldFormat dateFormat()
{
    forms::FieldFormat f;
    f.format = [](const db::Value& v) {
        if (v.isNull())
            return QString();
        // Text dates try the patterns in order, and the first that parses wins; the result is
        // shown again as dd/mm/yyyy.
        if (v.kind() == db::Value::Text) {
            const QString text = v.toString().trimmed();
            for (const char* pattern : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
                QDate d = QDate::fromString(text, QString::fromLatin1(pattern));
                if (d.isValid()) {
                    // Any parsed year before 1930 is moved on a century: 1905 becomes 2005, while
                    // 1930 is kept.
                    if (d.year() < 1930)
                        d = d.addYears(100);
                    return runtime::Format(d, u"dd/mm/yyyy");
                }
            }
            // Text matching no pattern is shown as stored, only trimmed.
            return text;
        }
        bool ok = false;
        const QDate d = v.toDate(&ok);
        // When the value cannot be read as a date, its own text is shown instead of an empty cell.
        return ok ? runtime::Format(d, u"dd/mm/yyyy") : v.toString();
    };
    return f;
}

forms::FieldFormat amountFormat(const QString& pattern)
{
    forms::FieldFormat f;
    // The pattern is captured by value so the formatter keeps working after the caller's string is
    // gone.
    f.format = [pattern](const db::Value& v) {
        if (v.isNull())
            return QString();
        if (v.kind() == db::Value::Currency)
            return formatAmount(std::optional(runtime::Currency::fromRaw(v.toCurrencyScaled())), pattern);
        return formatAmount(std::optional(v.toDouble()), pattern);
    };
    return f;
}

} // namespace zentrafix
