// A master file's list while another copy of the program writes the same data file: the
// other copy is a process of its own with its own connection, as a second seat would be.
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/testing/child_process.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace zentrafix_test;

namespace {

constexpr int kRows = 5000;

QString numbered(const char* stem, int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i, 4, 10, QLatin1Char('0'));
}

struct Listed {
    const char* window;
    const char* table;
    const char* field; // the field the list is sorted by, shown in a column
    const char* stem;
    int column; // the grid's column of that field
};

void PrintTo(const Listed& l, std::ostream* os) { *os << l.window; }

// What the other copy does to the file.
struct Change {
    const char* what;
    QString sql;
    db::ValueList params;
    int rows; // the rows the list must show afterwards
    // The row the change deletes: shown where it stood as deleted, or not at all; with the
    // others in the list's order.
    QString deleted = {};
};

struct Differences {
    std::string missing, twice, unknown;
};

// What a list shows against what the file holds; a row shown as deleted is allowed.
Differences differences(const QStringList& shown, const QStringList& stored)
{
    Differences d;
    QHash<QString, int> seen;
    for (const QString& s : shown)
        if (s != QStringLiteral("#Eliminado") && ++seen[s] == 2)
            d.twice += s.toStdString() + "; ";
    const QSet<QString> held(stored.begin(), stored.end());
    for (const QString& s : stored)
        if (!seen.contains(s))
            d.missing += s.toStdString() + "; ";
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (!held.contains(it.key()))
            d.unknown += it.key().toStdString() + "; ";
    return d;
}

class SharedFileTest : public OfficeTest, public ::testing::WithParamInterface<Listed> {
protected:
    void fill(const Listed& l)
    {
        db::Transaction t(datos());
        for (int i = 1; i <= kRows; ++i) {
            if (QLatin1String(l.table) == QLatin1String("CLIENTES"))
                datos().execute("INSERT INTO CLIENTES (CLIENTE) VALUES (?)", {db::Value(numbered(l.stem, i))});
            else
                datos().execute(
                    "INSERT INTO ARTICULOS (CODIGO, DESCRIPCION) VALUES (?, ?)",
                    {db::Value(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'))), db::Value(numbered(l.stem, i))});
        }
        t.commit();
    }

    // The other copy of the program: a process of its own on the same file.
    void elsewhere(const Change& c)
    {
        const QString path = datos().path();
        const auto done = testing_support::runInChild(
            [&] {
                try {
                    db::Database other = db::Database::open(path);
                    return QByteArray::number(other.execute(c.sql, c.params));
                } catch (const db::Error& e) {
                    return e.message().toUtf8();
                }
            },
            {});
        ASSERT_EQ(done.report, "1") << c.what;
    }

    // The grid's column of the sorted field, read as the user reads it: scrolling down a
    // screen at a time, or (fromEnd) jumping to the last row first and then reading on.
    static QStringList scrolled(QTableView* grid, int column, bool fromEnd)
    {
        if (fromEnd) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
        }
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(0);
        // Ten screens a turn: a quick wheel.
        for (int guard = 0; guard < kRows && bar->value() < bar->maximum(); ++guard) {
            bar->setValue(std::min(bar->maximum(), bar->value() + 10 * bar->pageStep()));
            QApplication::processEvents();
        }
        // Reading to the end may tell the grid of rows found on the way.
        QApplication::processEvents();
        QStringList shown;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->index(r, column).data().toString();
        return shown;
    }
};

} // namespace

TEST_P(SharedFileTest, TheListShowsEveryRowOnceWhileAnotherCopyChangesTheFile)
{
    const Listed l = GetParam();
    const QString table = QString::fromLatin1(l.table), field = QString::fromLatin1(l.field);
    const int shownColumn = l.column;
    fill(l);
    const QString last = numbered(l.stem, kRows);
    const std::vector<Change> changes{
        {"a row shown is renamed to sort near the end",
         QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, field),
         {db::Value(numbered(l.stem, 4700) + "Z"), db::Value(numbered(l.stem, 5))},
         kRows},
        {"a row is added in the middle",
         QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
             .arg(table, field, table == "ARTICULOS" ? ", CODIGO" : "", table == "ARTICULOS" ? ", 'C99999'" : ""),
         {db::Value(numbered(l.stem, 2500) + "A")},
         kRows + 1},
        {"a row not read yet is deleted",
         QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, field),
         {db::Value(numbered(l.stem, 4321))},
         kRows - 1,
         numbered(l.stem, 4321)},
    };
    for (const bool fromEnd : {false, true}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.what) + (fromEnd ? ", last row first" : ", scrolling down"));
            auto* w = open<zentrafix::MasterFile>(l.window);
            ASSERT_NE(w, nullptr);
            w->show();
            QApplication::processEvents();
            ASSERT_GT(w->DBGrid1->model()->rowCount(), 20);
            EXPECT_EQ(w->DBGrid1->model()->index(0, shownColumn).data().toString(), numbered(l.stem, 1));

            elsewhere(c);
            const QStringList shown = scrolled(w->DBGrid1, shownColumn, fromEnd);

            const QStringList stored
                = column(datos().openRecordset(QStringLiteral("SELECT %2 FROM %1").arg(table, field)), field);
            const Differences d = differences(shown, stored);
            EXPECT_EQ(d.missing, "") << "rows the list lost";
            EXPECT_EQ(d.twice, "") << "rows the list shows twice";
            EXPECT_EQ(d.unknown, "") << "rows the list shows that the file does not hold";
            EXPECT_EQ(shown.isEmpty() ? std::string() : shown.last().toStdString(), last.toStdString());
            EXPECT_EQ(shown.size() - shown.count(QStringLiteral("#Eliminado")), c.rows);
            if (!c.deleted.isEmpty()) {
                QStringList inPlace = shown;
                inPlace.replaceInStrings(QStringLiteral("#Eliminado"), c.deleted);
                EXPECT_TRUE(std::is_sorted(inPlace.begin(), inPlace.end())) << "a deleted row shows where it stood";
            }

            w->close();
            QApplication::processEvents();
            // Put the file back as it was for the next change.
            datos().execute(QStringLiteral("DELETE FROM %1").arg(table));
            fill(l);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MasterFiles, SharedFileTest,
                         ::testing::Values(Listed{"FCLIENTES", "CLIENTES", "CLIENTE", "CLIENTE", 0},
                                           Listed{"FARTICULOS", "ARTICULOS", "DESCRIPCION", "ARTICULO", 1}),
                         [](const auto& info) { return std::string(info.param.table); });
