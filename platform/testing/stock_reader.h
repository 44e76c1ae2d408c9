#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing_support {

// Reads a database file as the stock sqlite3 and sqlcipher shells do: a plain connection
// that registers no collation or function of ours (PRAGMA key when a key is given). Runs
// SELECT count(*) and SELECT * ORDER BY each column on every table and view, and returns
// each statement that failed with SQLite's message; empty when every one ran, or was refused
// only for want of our index collation (SQLite would have read one of our text indexes).
QStringList stockReadFailures(const QString& path, const QByteArray& key = {});

// What a stock shell does with our indexes over text columns (COLLATE SPANISH parts) on every
// table that has one: INSERT, UPDATE and DELETE are refused when prepared (nothing is written),
// each text value in an indexed column (a few per table) is found by SELECT * WHERE col = value
// as stored and in ASCII capitals, and PRAGMA quick_check says ok. Returns each departure (a file without
// such an index is one); empty when none.
QStringList stockKeyedIndexProblems(const QString& path, const QByteArray& key = {});

} // namespace testing_support
