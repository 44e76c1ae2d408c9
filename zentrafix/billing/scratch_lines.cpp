/*
 * Reads and writes the editors' lines in LINEAS2, each row tagged in NUMEROREAL with the key of
 * the editor that owns it, and converts between rows and EditedLine, with null standing for an
 * absent number, amount or text. Writes of several rows run inside one db::Transaction.
 * replaceScratchLines moves an editor's lines to a key its KeyLock holds, or to a newly reserved
 * key when another holder has the wanted one. clearScratchLinesExcept sweeps every key that nobody
 * holds, holding each free run of keys while its rows are deleted.
 */
#include "zentrafix/billing/scratch_lines.h"

#include "zentrafix/billing/document_keys.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/key_lock.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace zentrafix {

using runtime::Currency;

namespace {

const QString kTable = QStringLiteral("LINEAS2");
const QString kKey = QStringLiteral("NUMEROREAL");

// A null field becomes an empty optional, so a blank cell stays distinct from zero.
std::optional<double> number(const db::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Amounts are read through their scaled integer form rather than through a double, so reading adds
// no rounding.
std::optional<Currency> money(const db::Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<Currency>(Currency::fromRaw(v.toCurrencyScaled()));
}

db::Value value(const std::optional<double>& v) { return v ? db::Value(*v) : db::Value(); }

db::Value value(const std::optional<Currency>& v) { return v ? db::Value::fromCurrencyScaled(v->raw()) : db::Value(); }

// Empty text is stored as null rather than as an empty string.
db::Value text(const QString& v) { return v.isEmpty() ? db::Value() : db::Value(v); }

// Each line gets a row of its own, tagged with key. Both callers open rs over that same key and
// call this inside a transaction.
void append(db::Recordset& rs, qint64 key, const std::vector<EditedLine>& lines)
{
    for (const EditedLine& line : lines) {
        rs.addNew();
        rs.setValue(kKey, key);
        writeLineFields(rs, line);
        rs.update();
    }
}

} // namespace

EditedLine lineFromRecord(const db::Recordset& rs)
{
    EditedLine line;
    line.CODIGO = rs.value(QStringLiteral("CODIGO")).toString();
    line.IVA = number(rs.value(QStringLiteral("IVA")));
    line.DESCRIPCION = rs.value(QStringLiteral("DESCRIPCION")).toString();
    line.CANTIDAD = number(rs.value(QStringLiteral("CANTIDAD")));
    line.PU = money(rs.value(QStringLiteral("PU")));
    line.PT = money(rs.value(QStringLiteral("PT")));
    line.DESCEUNTO = number(rs.value(QStringLiteral("DESCEUNTO")));
    line.NETO = money(rs.value(QStringLiteral("NETO")));
    // Only sets that have a LINEAS field carry the taken mark. A negative value is read as 0,
    // which means the line was not taken.
    if (rs.fieldIndex(QStringLiteral("LINEAS")) >= 0)
        line.taken = qMax(rs.value(QStringLiteral("LINEAS")).toInt(), 0);
    return line;
}

void writeLineFields(db::Recordset& rs, const EditedLine& line)
{
    rs.setValue(QStringLiteral("CODIGO"), text(line.CODIGO));
    rs.setValue(QStringLiteral("IVA"), value(line.IVA));
    rs.setValue(QStringLiteral("DESCRIPCION"), text(line.DESCRIPCION));
    rs.setValue(QStringLiteral("CANTIDAD"), value(line.CANTIDAD));
    rs.setValue(QStringLiteral("PU"), value(line.PU));
    rs.setValue(QStringLiteral("PT"), value(line.PT));
    rs.setValue(QStringLiteral("DESCEUNTO"), value(line.DESCEUNTO));
    rs.setValue(QStringLiteral("NETO"), value(line.NETO));
    // A taken mark of 0 or less is stored as null.
    if (rs.fieldIndex(QStringLiteral("LINEAS")) >= 0)
        rs.setValue(QStringLiteral("LINEAS"), line.taken > 0 ? db::Value(line.taken) : db::Value());
}

TotalsLine totalsLine(const EditedLine& line)
{
    TotalsLine t;
    // With no IVA the rate keeps TotalsLine's default; only PT is counted as the line's total.
    if (line.IVA)
        t.vatRate = Currency::fromDouble(*line.IVA);
    t.total = line.PT;
    return t;
}

std::vector<EditedLine> scratchLines(db::Database& datos, qint64 key)
{
    std::vector<EditedLine> lines;
    // Keys of 0 or less name no editor's lines, so no set is opened for them.
    if (key <= 0)
        return lines;
    db::Recordset rs = datos.openRecordset(kTable, db::eq(kKey, key));
    const int n = rs.recordCount();
    lines.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Rows are visited by absolute position from 0 to n-1, so the lines come back in the set's
        // own order.
        rs.setAbsolutePosition(i);
        lines.push_back(lineFromRecord(rs));
    }
    return lines;
}

void appendScratchLines(db::Database& datos, qint64 key, const std::vector<EditedLine>& lines)
{
    // An empty list opens neither a transaction nor a set.
    if (lines.empty())
        return;
    db::Transaction t(datos);
    db::Recordset rs = datos.openRecordset(kTable, db::eq(kKey, key));
    append(rs, key, lines);
    t.commit();
}

std::unique_ptr<db::KeyLock> scratchHold(const db::Database& datos)
{
    return std::make_unique<db::KeyLock>(datos.path(), kTable);
}

qint64 replaceScratchLines(db::Database& datos, db::KeyLock& hold, qint64 oldKey, qint64 key,
                           const std::vector<EditedLine>& lines)
{
    // If the hold already has key, it is reused. Otherwise the call tries to take it, falls back
    // to a reserved key, and raises RecordLocked if that key cannot be taken either; in that case
    // no row has been touched.
    const bool held = hold.holds(key);
    qint64 linesKey = key;
    if (!held && !hold.take(key)) {
        linesKey = reserveDocumentKey(datos);
        if (!hold.take(linesKey))
            db::raise(db::RecordLocked);
    }
    try {
        db::Transaction t(datos);
        // The old key's rows and any rows already under the new key both go, so afterwards the new
        // key holds exactly `lines`. For example, with oldKey 7 and key 12 held elsewhere, a key
        // is reserved, the rows under 7 and under that key are deleted, and the lines are written
        // under it.
        datos.execute(QStringLiteral("DELETE FROM LINEAS2 WHERE NUMEROREAL = ? OR NUMEROREAL = ?"), {oldKey, linesKey});
        db::Recordset rs = datos.openRecordset(kTable, db::eq(kKey, linesKey));
        append(rs, linesKey, lines);
        t.commit();
    } catch (...) {
        if (!held)
            hold.release(linesKey);
        throw;
    }
    // oldKey is let go only after the commit, and not when it is still the key in use.
    if (oldKey != linesKey)
        hold.release(oldKey);
    return linesKey;
}

void clearScratchLines(db::Database& datos, qint64 key)
{
    datos.execute(QStringLiteral("DELETE FROM LINEAS2 WHERE NUMEROREAL = ?"), {key});
}

void clearScratchLinesExcept(db::Database& datos, const std::vector<qint64>& held)
{
    // Keys no editor can hold.
    datos.execute(QStringLiteral("DELETE FROM LINEAS2 WHERE NUMEROREAL IS NULL OR NUMEROREAL < 1 OR NUMEROREAL > ?"),
                  {db::KeyLock::kLastKey});
    // A null minimum means the table is empty, so there is nothing to sweep.
    const db::Value lowest = datos.scalar(QStringLiteral("SELECT min(NUMEROREAL) FROM LINEAS2"));
    if (lowest.isNull())
        return;
    const qint64 highest = datos.scalar(QStringLiteral("SELECT max(NUMEROREAL) FROM LINEAS2")).toInt64();
    // The keys from the lowest to the highest go a run at a time, around the keys of this
    // copy's editors and those other holders hold; a run is held while its lines go, so that
    // no editor takes one of its keys meanwhile.
    db::KeyLock clearing(datos.path(), kTable);
    const auto clear = [&](qint64 from, qint64 to) {
        clearing.forEachFreeRun(from, to, [&](qint64 low, qint64 high) {
            datos.execute(QStringLiteral("DELETE FROM LINEAS2 WHERE NUMEROREAL BETWEEN ? AND ?"), {low, high});
        });
    };
    // Sorting lets the held keys cut the span from lowest to highest into ascending gaps. For
    // example, with lowest 3, highest 20 and held {9, 5}, the runs cleared are 3–4, 6–8 and 10–20,
    // each only where `clearing` finds no other holder. Held keys below `from`, and repeated ones,
    // are skipped.
    std::vector<qint64> kept = held;
    std::sort(kept.begin(), kept.end());
    qint64 from = lowest.toInt64();
    for (const qint64 key : kept) {
        if (key < from)
            continue;
        if (key > highest)
            break;
        clear(from, key - 1);
        from = key + 1;
    }
    // The tail after the last held key, up to the highest, is cleared last.
    clear(from, highest);
}

} // namespace zentrafix
