#pragma once
#include "zentrafix/billing/document_store.h"

#include "zentrafix/core/data_store.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace store_test {

using runtime::Currency;
using zentrafix::EditedDocument;
using zentrafix::EditedLine;
using zentrafix::EditorKind;
using Fields = std::vector<std::pair<QString, db::Value>>;

inline Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }
inline Currency money(const db::Value& v) { return Currency::fromRaw(v.toCurrencyScaled()); }
inline db::Value moneyValue(const char* text) { return db::Value::fromCurrencyScaled(c(text).raw()); }

inline const QDate kToday(2026, 3, 2);

// A fresh DATOS.MDB with a client, a workshop ticket for her, an article in stock and a
// supplier; rates 21, 10, 4; the next invoice is 7, note 3, budget 12, order 5, key 40.
class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
        zentrafix::createDatos(path);
        datos = db::Database::open(path);
        datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 21, IVA2 = 10, IVA3 = 4, N_FRA = 7, N_ALB = 3, "
                                     "NUMEROPRESUPUESTO = 12, NUMERO_PEDIDO = 5, NUMEROREAL = 40"));
        datos.execute(QStringLiteral("INSERT INTO CLIENTES (CLIENTE, DIRECCION, CP, POBLACION, DNI) "
                                     "VALUES ('Ana Ruiz', 'Mayor 1', '28001', 'Madrid', '12345678Z')"));
        datos.execute(
            QStringLiteral("INSERT INTO ENTRADAS (NUMERO, NUMEROREAL, CLIENTE, DIRECCION, CP, POBLACION, DNI, "
                           "FACTURADO, PRESUPUESTADO) VALUES (5, 39, 'Ana Ruiz', 'Sol 3', '41001', "
                           "'Sevilla', '87654321X', 0, 0)"));
        datos.execute(QStringLiteral("INSERT INTO ARTICULOS (CODIGO, DESCRIPCION, EXISTENCIAS) "
                                     "VALUES ('MOT-1', 'Motor', 10)"));
        datos.execute(QStringLiteral("INSERT INTO PROVEEDORES (NOMBRE_COMERCIAL, DIRECCION, CP, POBLACION, DNI) "
                                     "VALUES ('Recambios Sur', 'Puerto 8', '11001', 'Cádiz', 'B11111111')"));
    }

    static EditedLine motor() { return {"MOT-1", 21.0, "Motor", 2.0, c("50"), c("100"), std::nullopt, c("100")}; }
    static EditedLine labour()
    {
        return {QString(), 10.0, "Mano de obra", 1.0, c("50"), c("50"), std::nullopt, c("50")};
    }

    // Invoice 7 under key 40 for the client: a motor at 21 % and labour at 10 %, 10 % off,
    // 5.2 % surcharge, carriage 12; outstanding, taking ticket 39.
    EditedDocument invoice() const
    {
        EditedDocument doc;
        doc.editor = EditorKind::Invoice;
        doc.number = 7;
        doc.key = 40;
        doc.date = QDate(2025, 12, 30);
        doc.counterparty = QStringLiteral("Ana Ruiz");
        doc.APARATO = QStringLiteral("Lavadora");
        doc.NUMEROSERIE = QStringLiteral("SN-9");
        doc.ticketKey = 39;
        doc.outstanding = true;
        doc.totals.rates = {c("21"), c("10"), c("4")};
        doc.totals.discountPercent = c("10");
        doc.totals.surchargePercent = c("5.2");
        doc.totals.carriage = c("12");
        doc.lines = {motor(), labour()};
        return doc;
    }

    // Budget 12 under key 40 for ticket 39: the motor and labour at the first rate, 10 % off,
    // carriage 5.
    EditedDocument budget() const
    {
        EditedDocument doc;
        doc.editor = EditorKind::Budget;
        doc.number = 12;
        doc.key = 40;
        doc.date = QDate(2026, 1, 8);
        doc.counterparty = QStringLiteral("Ana Ruiz");
        doc.APARATO = QStringLiteral("Nevera");
        doc.NUMEROSERIE = QStringLiteral("NV-1");
        doc.ticketKey = 39;
        doc.totals.rates = {c("21"), c("10"), c("4")};
        doc.totals.discountPercent = c("10");
        doc.totals.carriage = c("5");
        EditedLine work = labour();
        work.IVA.reset(); // the budget grid has no rate column
        doc.lines = {motor(), work};
        return doc;
    }

    // Order 5 under key 40 to the supplier: four motors at cost, the shop's 4 % surcharge.
    EditedDocument order() const
    {
        EditedDocument doc;
        doc.editor = EditorKind::Order;
        doc.number = 5;
        doc.key = 40;
        doc.date = QDate(2026, 2, 1);
        doc.counterparty = QStringLiteral("Recambios Sur");
        doc.totals.rates = {c("21"), c("10"), c("4")};
        doc.totals.discountPercent = c("50"); // orders take no discount
        doc.totals.surchargePercent = c("4");
        doc.lines = {{"MOT-1", 21.0, "Motor", 4.0, c("30"), c("120"), std::nullopt, c("30")}};
        return doc;
    }

    void add(const QString& table, const Fields& fields)
    {
        db::Recordset rs = datos.openRecordset(table);
        rs.addNew();
        for (const auto& [name, value] : fields)
            rs.setValue(name, value);
        rs.update();
    }

    // A stored line under a key.
    void addLine(const char* table, qint64 key, const char* code, const char* total, double quantity = 1)
    {
        add(QString::fromLatin1(table),
            {{"NUMEROREAL", key},
             {"CODIGO", code},
             {"DESCRIPCION", QStringLiteral("Pieza ") + QString::fromLatin1(code)},
             {"IVA", 21.0},
             {"CANTIDAD", quantity},
             {"PU", moneyValue(total)},
             {"PT", moneyValue(total)},
             {"NETO", moneyValue(total)}});
    }

    // A stored delivery note (FACTURA False) with one line, or another CABECERA row when
    // `factura` says so.
    void addNote(qint64 key, qint64 number, QDate date, const QString& client, db::Value factura = false,
                 const char* carriage = "0")
    {
        add(QStringLiteral("CABECERA"),
            {{"FACTURA", factura},
             {"NUMERO", number},
             {"FRAREAL", key},
             {"FECHA", date.toString(QStringLiteral("dd/MM/yyyy"))},
             {"FECHAREAL", qint64(date.year()) * 10000 + date.month() * 100 + date.day()},
             {"CLIENTE", client},
             {"PORTES", moneyValue(carriage)}});
        if (factura.isNull()) // a new row takes the field's default; only SQL leaves it empty
            datos.execute(QStringLiteral("UPDATE CABECERA SET FACTURA = NULL WHERE FRAREAL = ?"), {key});
        addLine("LINEA", key, "MOT-1", "25", 1);
    }

    // Ana Ruiz's delivery note of that key as the summary brings it, its lines numbered from
    // `first` on, as the editor that takes it numbers them.
    zentrafix::TakenDeliveryNote takenNote(qint64 key, int first = 1)
    {
        for (zentrafix::TakenDeliveryNote& note : zentrafix::deliveryNotesForSummary(
                 datos, QStringLiteral("Ana Ruiz"), QDate(1972, 11, 17), QDate(2100, 1, 1), {})) {
            if (note.key != key)
                continue;
            for (EditedLine& line : note.lines)
                line.taken = first++;
            return note;
        }
        ADD_FAILURE() << "no delivery note " << key;
        return {};
    }

    int count(const QString& table, const db::Condition& where = {})
    {
        return datos.openRecordset(table, where).recordCount();
    }
    int count(const char* table) { return count(QString::fromLatin1(table)); }
    db::Recordset only(const char* table, const db::Condition& where = {})
    {
        db::Recordset rs = datos.openRecordset(QString::fromLatin1(table), where);
        EXPECT_EQ(rs.recordCount(), 1) << table;
        rs.moveFirst();
        return rs;
    }
    qint64 config(const char* field) { return only("CONFIGURACION").value(QString::fromLatin1(field)).toInt64(); }
    double stock() { return datos.scalar(QStringLiteral("SELECT EXISTENCIAS FROM ARTICULOS")).toDouble(); }
    bool ticketFlag(const char* flag)
    {
        return datos.scalar(QStringLiteral("SELECT %1 FROM ENTRADAS").arg(QString::fromLatin1(flag))).toBool();
    }

    QTemporaryDir dir;
    db::Database datos;
};

} // namespace store_test
