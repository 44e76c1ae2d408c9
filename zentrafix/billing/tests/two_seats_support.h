#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// What the two-seat sessions use beside the program: the data file read through a plain
// SQLite connection, as anyone would check it by hand, and lines of text through pipes
// between the forked copies.
namespace seats_test {

// One row of a SELECT, by column name: integers as qint64, reals as double, text as QString,
// Null as an invalid QVariant.
using PlainRow = QHash<QString, QVariant>;

// Runs a SELECT on the file through a read-only connection that knows none of our
// collations or functions: a query must not need a text index (read in row order, ORDER BY
// rowid, and compare text in the caller). The rows, or throws std::runtime_error naming the
// statement and SQLite's message.
std::vector<PlainRow> plainRows(const QString& path, const QString& select);

// A pipe made before the fork: each copy uses one of its ends.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
};
Pipe makePipe();
void closePipe(Pipe& pipe);

// One line of text (no newline inside).
bool writeLine(int fd, const QByteArray& line);
// The next line; nullopt when none came within the time or the pipe ended.
std::optional<QByteArray> readLine(int fd, int timeoutMs);

} // namespace seats_test
