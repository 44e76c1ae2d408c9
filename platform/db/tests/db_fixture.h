/*
 * Test support for the db layer: a gtest fixture that creates a database in a temporary folder, a
 * macro that checks the number carried by a thrown db::Error, and a helper that reports where two
 * lists of names first part. A test usually calls createClients or createFourClients, opens a
 * recordset, reads one field back with column, and compares the result to its expectation through
 * firstDifference.
 */
#pragma once
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// Expects the statement to throw db::Error with the number given.
#define EXPECT_DB_ERROR(statement, code)                                                                               \
    do {                                                                                                               \
        try {                                                                                                          \
            statement;                                                                                                 \
            ADD_FAILURE() << "expected db::Error " << (code) << " from " #statement;                                   \
        } catch (const db::Error& e_) {                                                                                \
            EXPECT_EQ(e_.number(), (code)) << e_.description().toStdString();                                          \
            EXPECT_FALSE(e_.description().isEmpty());                                                                  \
        }                                                                                                              \
    } while (0)

// Where a list of names read from a set first differs from the names expected, with both
// lengths; empty when it does not.
inline std::string firstDifference(const QStringList& shown, const QStringList& expected)
{
    qsizetype i = 0;
    // Walks the common prefix, so i ends at the first unequal position or at the shorter list's
    // length; with shown {A,B,C} and expected {A,X}, i stops at 1.
    while (i < shown.size() && i < expected.size() && shown[i] == expected[i])
        ++i;
    // Empty only when both lists ran out together. A list that is a prefix of the other still
    // counts as different: shown {A,B} against {A,B,C} gives "at 2: nothing, expected C (2 rows,
    // expected 3)".
    if (i == shown.size() && i == expected.size())
        return {};
    return QStringLiteral("at %1: %2, expected %3 (%4 rows, expected %5)")
        .arg(i)
        .arg(i < shown.size() ? shown[i] : QStringLiteral("nothing"),
             i < expected.size() ? expected[i] : QStringLiteral("nothing"))
        .arg(shown.size())
        .arg(expected.size())
        .toStdString();
}

// A fresh database in a temporary folder with a small clients table.
class DbTest : public ::testing::Test {
protected:
    // Every path lands inside the fixture's temporary folder, which is removed along with the
    // fixture.
    QString file(const QString& name) const { return dir.filePath(name); }

    // Creates the database file, passing the optional key to create, and one table of seven fields
    // with a single index ICLIENTE on CLIENTE, then returns the open database.
    db::Database createClients(const QString& name = QStringLiteral("DATOS.MDB"), const QString& key = {})
    {
        db::Database db = db::Database::create(file(name), key);
        db::TableDef t;
        t.name = QStringLiteral("CLIENTES");
        t.fields = {db::FieldDef(QStringLiteral("CLIENTE"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("TELEFONOS"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("CP"), db::FieldType::Text, 5),
                    db::FieldDef(QStringLiteral("DESCUENTO"), db::FieldType::Integer),
                    db::FieldDef(QStringLiteral("RECARGO"), db::FieldType::Boolean),
                    db::FieldDef(QStringLiteral("SALDO"), db::FieldType::Currency),
                    db::FieldDef(QStringLiteral("ALTA"), db::FieldType::Date)};
        t.indexes = {db::IndexDef{QStringLiteral("ICLIENTE"), {QStringLiteral("CLIENTE")}, false}};
        db.createTable(t);
        return db;
    }

    // The clients table holding four clients, stored in this order (in name order: ALONSO,
    // BLANCO, GARCIA, GARRIDO).
    db::Database createFourClients()
    {
        db::Database db = createClients();
        db::Recordset rs = db.openRecordset(QStringLiteral("CLIENTES"));
        addClient(rs, QStringLiteral("GARCIA"), QStringLiteral("111"), 5);
        addClient(rs, QStringLiteral("ALONSO"), QStringLiteral("222"), 0);
        addClient(rs, QStringLiteral("GARRIDO"), QStringLiteral("333"), 5);
        addClient(rs, QStringLiteral("BLANCO"), QStringLiteral("444"), 10);
        return db;
    }

    // Adds one row and commits it through update. TELEFONOS is written only when phone is
    // non-empty, while DESCUENTO is always written, so a discount of 0 is stored explicitly.
    void addClient(db::Recordset& rs, const QString& name, const QString& phone = {}, int discount = 0)
    {
        rs.addNew();
        rs["CLIENTE"] = name;
        if (!phone.isEmpty())
            rs["TELEFONOS"] = phone;
        rs["DESCUENTO"] = discount;
        rs.update();
    }

    // Returns the field's values as text, in the set's own order from moveFirst to eof. For an
    // empty set it returns before calling moveFirst.
    QStringList column(db::Recordset rs, const QString& field)
    {
        QStringList out;
        if (rs.recordCount() == 0)
            return out;
        rs.moveFirst();
        while (!rs.eof()) {
            out << rs.value(field).toString();
            rs.moveNext();
        }
        return out;
    }

    // Built when the fixture is constructed; every file that file() names lives here.
    QTemporaryDir dir;
};
