#pragma once
#include "zentrafix/printing/template_document.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

// Reading what the printers need from DATOS.MDB: template rows, the business fields of
// CONFIGURACION, counterparty rows and document lines. Field names are those of the
// tables; a field that is missing or Null reads as empty.
namespace zentrafix {

struct ListingPrintSettings;

// The TEXTO row whose NOMBRE is `name`; nullopt when there is none or TEXTO cannot be read.
std::optional<TemplateRow> readTemplateRow(db::Database& database, const QString& name);

// A template source for TemplateEngine that reads TEXTO again for every page.
std::function<std::optional<TemplateRow>(const QString&)> templateSource(db::Database& database);

// From the current row of a record set.
BusinessRow businessFromRecord(const db::Recordset& configuracion);
ListingPrintSettings listingSettingsFromRecord(const db::Recordset& configuracion, const QString& prefix);
// nameField: "CLIENTE" for CLIENTES and ENTRADAS rows, "NOMBRE_COMERCIAL" for PROVEEDORES.
CounterpartyRow counterpartyFromRecord(const db::Recordset& row, const QString& nameField);
// Every row of the set, first to last (the set is left after its last row).
std::vector<DocumentLine> linesFromRecordset(db::Recordset& lines);

} // namespace zentrafix
