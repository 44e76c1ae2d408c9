/*
 * Gives ledger tests a fresh DATOS database in a temporary directory, with every table from
 * datosTables and one CONFIGURACION row. Helpers insert records and read back printed pages.
 * document adds an invoice header with defaults that the caller may extend or override.
 */
#pragma once
#include "zentrafix/core/database_schema.h"

#include "platform/db/database.h"
#include "platform/print/recording_surface.h"
#include "platform/runtime/currency.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace ledger_test {

using Fields = std::vector<std::pair<QString, db::Value>>;

// Stores the amount as the raw scaled value of a Currency rather than as a double.
inline db::Value money(double amount)
{
    return db::Value::fromCurrencyScaled(runtime::Currency::fromDouble(amount)->raw());
}

// A DATOS.MDB with every table and its CONFIGURACION row.
class LedgerTest : public ::testing::Test {
protected:
    LedgerTest()
    {
        db = db::Database::create(dir.filePath(QStringLiteral("DATOS.MDB")));
        for (const db::TableDef& t : zentrafix::datosTables())
            db.createTable(t);
        add(QStringLiteral("CONFIGURACION"),
            {{QStringLiteral("N_FRA"), 41}, {QStringLiteral("NOMBRE_COMERCIAL"), "  TALLER PRUEBA"}});
    }

    void add(const QString& table, const Fields& fields)
    {
        db::Recordset rs = db.openRecordset(table);
        rs.addNew();
        for (const auto& [name, value] : fields)
            rs.setValue(name, value);
        rs.update();
    }

    // A stored document: an invoice (or delivery note) header in CABECERA.
    void document(qint64 number, QDate date, const QString& client, double total, const Fields& more = {})
    {
        // Fields in more are set after these, so a repeated name such as FACTURA false replaces
        // the default. FECHAREAL for 15 March 2001 is 20010315.
        Fields f = {{"FACTURA", true},
                    {"NUMERO", number},
                    {"FRAREAL", number + 1000},
                    {"FECHA", date.toString(QStringLiteral("dd/MM/yyyy"))},
                    {"FECHAREAL", qint64(date.year()) * 10000 + date.month() * 100 + date.day()},
                    {"CLIENTE", client},
                    {"TOTAL", money(total)}};
        f.insert(f.end(), more.begin(), more.end());
        add(QStringLiteral("CABECERA"), f);
    }

    // Declared before db, so the database is destroyed before the directory holding its file goes
    // away.
    QTemporaryDir dir;
    db::Database db;
};

// The texts of a recorded page.
inline QStringList pageLines(const print::RecordingSurface& printer, std::size_t page)
{
    const auto& docs = printer.recording().documents();
    // An empty list means nothing was printed or the last document has too few pages.
    if (docs.empty() || docs.back().pages.size() <= page)
        return {};
    return docs.back().pages[page].textLines();
}

} // namespace ledger_test
