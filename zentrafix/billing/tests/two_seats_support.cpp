/*
 * Gives the two-seat test its shared plumbing: a reader that copies each row of a SELECT into a
 * map keyed by column name through its own read-only SQLite connection, and plain pipes that carry
 * newline-ended text lines between forked processes. A pipe is made with makePipe before the fork,
 * each process then writes with writeLine and reads with readLine on its own end, and closePipe
 * releases both ends afterwards. readLine takes one byte at a time, so a line that follows stays
 * in the pipe for the next call.
 */
#include "two_seats_support.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <memory>
#include <poll.h>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace seats_test {

std::vector<PlainRow> plainRows(const QString& path, const QString& select)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is owned from here even when the open failed, since sqlite3_open_v2 can hand back
    // a handle that still has to be closed.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    auto fail = [&](const char* message) {
        throw std::runtime_error((select + QStringLiteral(": ") + QString::fromUtf8(message)).toStdString());
    };
    if (opened != SQLITE_OK)
        fail(sqlite3_errstr(opened));
    // Waits up to five seconds while a seat holds the file, instead of failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = select.toUtf8();
    if (sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(raw));
    // The statement is wrapped only after a successful prepare; a failed prepare throws with just
    // the connection to close.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(stmt, &sqlite3_finalize);
    std::vector<PlainRow> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        PlainRow row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            QVariant v;
            // A NULL column falls through to default and stays an invalid QVariant.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: v = qint64(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT:
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                      sqlite3_column_bytes(stmt, c));
                break;
            case SQLITE_BLOB:
                v = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c));
                break;
            default: break;
            }
            // Upper-cased, so callers look up "CODIGO" whatever case the query or schema used; two
            // columns of one name keep only the last.
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)).toUpper(), v);
        }
        rows.push_back(std::move(row));
    }
    // The loop stops at the first code that is not a row; anything but DONE, such as BUSY past the
    // timeout, throws and drops the rows already read.
    if (rc != SQLITE_DONE)
        fail(sqlite3_errmsg(raw));
    return rows;
}

Pipe makePipe()
{
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0)
        throw std::runtime_error("no pipe");
    return {ends[0], ends[1]};
}

void closePipe(Pipe& pipe)
{
    // Each end is set to -1 after closing, so a second call, or an end never opened, closes
    // nothing.
    for (int* end : {&pipe.readEnd, &pipe.writeEnd}) {
        if (*end >= 0)
            ::close(*end);
        *end = -1;
    }
}

bool writeLine(int fd, const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write leaves done below the size and the loop writes the rest; EINTR only
        // retries.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero or any other error gives false, possibly with part of the line already written.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

std::optional<QByteArray> readLine(int fd, int timeoutMs)
{
    // One byte at a time: nothing read past the line is left in a buffer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray line;
    for (;;) {
        // The time left is taken from one deadline each round, so timeoutMs bounds the whole line,
        // not each byte.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // Once no time is left, poll is skipped and ready is 0, so a line read only in part is
        // dropped with nullopt.
        const int ready = left.count() > 0 ? ::poll(&p, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 means every write end is closed: the pipe has ended.
        if (n <= 0)
            return std::nullopt;
        if (c == '\n')
            return line;
        line.append(c);
    }
}

} // namespace seats_test
