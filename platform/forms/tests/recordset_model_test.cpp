/*
 * Tests RecordsetModel as the Qt table model over database record sets. It covers reading rows
 * only as a view needs them, chosen columns with edits written back, following a DataControl's set
 * and the grid's current row in both directions, and a name-sorted grid staying whole while rows
 * change through another connection or another set. GridTest gives each test a fresh ARTICULOS
 * table, filled in bulk by fill. GridElsewhereTest builds a file of 5,000 clients, making it again
 * for every case. Its show, paint, scrollToTheEnd and rows helpers drive a real QTableView the way
 * a user would.
 */
#include "platform/db/database.h"
#include "platform/db/tests/db_fixture.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/recordset_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// dir is declared before database, so the database is destroyed first and the temporary directory
// is removed only after the file is closed.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = db::Database::create(dir.filePath("DATOS.MDB"));
        db::TableDef t;
        t.name = "ARTICULOS";
        t.fields
            = {db::FieldDef("CODIGO", db::FieldType::Text, 18), db::FieldDef("DESCRIPCION", db::FieldType::Text, 50),
               db::FieldDef("PVP1", db::FieldType::Currency), db::FieldDef("BAJA", db::FieldType::Boolean)};
        database.createTable(t);
    }
    void fill(int rows)
    {
        // The recursive query counts x from 1 to rows and writes, for example, x = 3 as code
        // A000003, description "Artículo 3", PVP1 30000 and BAJA 0; the grid later shows that
        // price as "3".
        database.execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "INSERT INTO ARTICULOS SELECT printf('A%06d', x), 'Artículo ' || x, x * 10000, 0 FROM n")
                .arg(rows));
    }
    QTemporaryDir dir;
    db::Database database;
};

TEST_F(GridTest, AHundredThousandRowsShowTheirFirstScreenWithoutReadingThemAll)
{
    fill(100000);
    RecordsetModel model;
    model.setRecordset(database.openRecordset("ARTICULOS"));
    // The row count is known at once, while no row has been read yet.
    EXPECT_EQ(model.rowCount(), 100000);
    EXPECT_EQ(model.rowsRead(), 0);
    QTableView view;
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    // Grabbing the widget makes it paint, and the paint reads only the rows that fit in 600 by
    // 400, hence the bounds of more than 5 and fewer than 100.
    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(model.rowsRead(), 5);
    EXPECT_LT(model.rowsRead(), 100);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Artículo 1");
    // Row 99999 is x = 100000, whose %06d form has six digits and gives "A100000"; it is read
    // directly, far past the painted rows.
    EXPECT_EQ(model.data(model.index(99999, 0)).toString(), "A100000");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "3");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "DESCRIPCION");
}

TEST_F(GridTest, EditsWhereAllowedAndShowsChecksForYesNo)
{
    fill(3);
    RecordsetModel model;
    model.setRecordset(database.openRecordset("ARTICULOS"));
    // Each column is given as a field name, its header text and an empty third value.
    model.setColumns({{"CODIGO", "Código", {}}, {"PVP1", "P.V.P.", {}}, {"BAJA", "Baja", {}}});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "P.V.P.");
    // Without setEditable(true), a cell is neither editable nor writable through setData.
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), "9"));
    model.setEditable(true);
    ASSERT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // The text uses a decimal comma and is stored scaled by 10000 as in fill, so 2,75 becomes
    // 27500 and reads back as "2,75".
    EXPECT_TRUE(model.setData(model.index(1, 1), "2,75"));
    EXPECT_EQ(database.scalar("SELECT PVP1 FROM ARTICULOS WHERE CODIGO = 'A000002'").toInt(), 27500);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "2,75");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.setData(model.index(0, 2), Qt::Checked, Qt::CheckStateRole));
    // A ticked yes/no cell is stored as -1, and an unticked one as 0.
    EXPECT_EQ(database.scalar("SELECT BAJA FROM ARTICULOS WHERE CODIGO = 'A000001'").toInt(), -1);

    MessageScript script;
    // Text that is not a price is rejected, and the message starting "Error:13 " is caught by
    // script instead of being shown. The stored price stays at 30000.
    EXPECT_FALSE(model.setData(model.index(2, 1), "caro"));
    EXPECT_TRUE(script.lastPrompt().startsWith("Error:13 "));
    EXPECT_EQ(database.scalar("SELECT PVP1 FROM ARTICULOS WHERE CODIGO = 'A000003'").toInt(), 30000);
}

TEST_F(GridTest, FollowsRowsAddedAndDeletedAndTheCurrentRow)
{
    fill(5);
    DataControl control;
    // The control opens its set only through this source, when the set is first needed.
    control.setSource([this] { return database.openRecordset("ARTICULOS"); });
    RecordsetModel model;
    model.setDataControl(&control);
    QTableView view;
    view.setModel(&model);
    // The model keeps the view's current index and the set's current row in step.
    model.followCurrentRow(&view);
    QLineEdit codigo;
    control.binding().bind(&codigo, "CODIGO");

    db::Recordset rs = control.recordset();
    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    // A row added through the control's own set reaches the model as one rowsInserted, at the end
    // as index 5.
    rs.addNew();
    rs.setValue("CODIGO", "NUEVO");
    rs.update();
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.data(model.index(5, 0)).toString(), "NUEVO");

    // Choosing a row in the grid moves the set (the boxes follow), and moving the set
    // moves the grid.
    view.setCurrentIndex(model.index(3, 1));
    // Positions count from zero, so grid row 3 is the fourth record, A000004, which the bound box
    // now shows.
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(codigo.text(), "A000004");
    rs.moveFirst();
    EXPECT_EQ(view.currentIndex().row(), 0);

    // Position 2 is A000003. After the delete, A000004 moves up to index 2 and five rows remain.
    rs.setAbsolutePosition(2);
    rs.remove();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), "A000004");

    // The window narrows the set: the grid shows the filtered copy.
    control.setRecordset(rs.filtered(db::ge("CODIGO", "A000004")));
    EXPECT_EQ(model.rowCount(), 3);
    control.refresh();
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(GridTest, ADataControlOpensItsSourceWhenAskedAndOnceForEachRefresh)
{
    fill(5);
    int opened = 0;
    DataControl control;
    control.setSource([&] {
        ++opened;
        return database.openRecordset("ARTICULOS");
    });
    // A refresh before anything has asked for the rows does not call the source.
    control.refresh();
    EXPECT_EQ(opened, 0); // nobody has asked for the rows yet
    RecordsetModel model;
    // Attaching a model asks for the rows, which opens the source once.
    model.setDataControl(&control);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model.rowCount(), 5);
    control.refresh();
    EXPECT_EQ(opened, 2);
    // Handing the control a narrowed copy of its open set does not call the source. Only A000004
    // and A000005 remain.
    control.setRecordset(control.recordset().filtered(db::ge("CODIGO", "A000004")));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(model.rowCount(), 2);

    // A window that narrows the set before anyone asked opens only the narrowed set.
    DataControl narrowed;
    int narrowedOpened = 0;
    narrowed.setSource([&] {
        ++narrowedOpened;
        return database.openRecordset("ARTICULOS");
    });
    // The given set replaces the source before anyone asked for rows, so the source is never
    // called.
    narrowed.setRecordset(database.openRecordset("ARTICULOS", db::eq("CODIGO", "A000002")));
    RecordsetModel other;
    other.setDataControl(&narrowed);
    EXPECT_EQ(narrowedOpened, 0);
    EXPECT_EQ(other.rowCount(), 1);
}

TEST_F(GridTest, AGridAttachedBeforeTheSourceIsGivenShowsItsRowsOnceItIs)
{
    fill(3);
    DataControl control;
    RecordsetModel model;
    // With no source yet, the model is empty. Giving the source afterwards fills the
    // already-attached model at once.
    model.setDataControl(&control);
    EXPECT_EQ(model.rowCount(), 0);
    control.setSource([&] { return database.openRecordset("ARTICULOS"); });
    EXPECT_EQ(model.rowCount(), 3);
}

// 5,000 clients in a grid by name, its first screen shown, while another copy of the program
// (another connection on the file) or another set of this one renames, adds or deletes a
// client: read to its end, the grid shows every client once, the last one last.
class GridElsewhereTest : public ::testing::Test {
protected:
    // The number of rows in every case; clients holds the same names in sorted order as the
    // expected list.
    static constexpr int kClients = 5000;

    void SetUp() override
    {
        for (int i = 1; i <= kClients; ++i)
            clients << client(i);
        makeClients();
    }
    // A fresh file of clients, open in `database`.
    void makeClients()
    {
        // Each case gets a new file, C1.MDB, C2.MDB and so on, so a change made in one case never
        // carries into the next.
        database.close();
        path = dir.filePath(QStringLiteral("C%1.MDB").arg(++made));
        database = db::Database::create(path);
        db::TableDef t;
        t.name = "CLIENTES";
        t.fields = {db::FieldDef::autoNumber("ID"), db::FieldDef("NOMBRE", db::FieldType::Text, 50)};
        t.indexes = {db::IndexDef{"INOMBRE", {"NOMBRE"}, false}};
        database.createTable(t);
        // The %04d format matches client(), so row x holds exactly client(x), for example CLIENTE
        // 0042.
        database.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                         "INSERT INTO CLIENTES (NOMBRE) SELECT printf('CLIENTE %04d', x) FROM n",
                         {kClients});
    }
    // client(5) gives "CLIENTE 0005"; the zero padding makes name order match number order.
    static QString client(int n) { return QStringLiteral("CLIENTE %1").arg(n, 4, 10, QLatin1Char('0')); }
    static std::string name(int n) { return client(n).toStdString(); }
    // A grid as a list window shows one, following the set's current row.
    struct Grid {
        RecordsetModel model;
        QTableView view;
    };
    void show()
    {
        // emplace destroys any previous Grid first. Inside Grid, view is declared after model, so
        // the view goes before the model it points to.
        grid.emplace();
        grid->model.setRecordset(database.openRecordset("CLIENTES", db::Condition(), {db::Sort{"NOMBRE"}}));
        grid->view.setModel(&grid->model);
        grid->model.followCurrentRow(&grid->view);
        grid->view.resize(400, 300);
        grid->view.show();
        paint();
    }
    void paint()
    {
        // Grabbing forces a paint, which reads the rows in sight; processing events then lets the
        // model carry out row moves it queued while painting.
        grid->view.grab();
        QApplication::processEvents();
    }
    std::string shown(int row) { return grid->model.data(grid->model.index(row, 1)).toString().toStdString(); }
    // Every row, read as a view reads them, once the rows stop moving.
    QStringList rows()
    {
        QStringList names;
        const auto shown = [this](int row) { return grid->model.data(grid->model.index(row, 1)).toString(); };
        // Reading every row can make the set find changes and move rows. The list is read again,
        // at most 3 times, until a pass ends with the same count it began with.
        for (int tries = 0; tries < 3; ++tries) {
            names.clear();
            const int count = grid->model.rowCount();
            for (int r = 0; r < count; ++r)
                names << shown(r);
            QApplication::processEvents();
            if (grid->model.rowCount() == count)
                break;
        }
        return names;
    }
    void scrollToTheEnd()
    {
        QScrollBar* bar = grid->view.verticalScrollBar();
        // Each step paints and then jumps four pages. The loop stops only when the bar is at its
        // maximum both before and after a paint, because a paint can find more rows and raise the
        // maximum. It gives up after 2000 steps.
        for (int steps = 0; steps < 2000; ++steps) {
            const bool atEnd = bar->value() == bar->maximum();
            paint();
            if (atEnd && bar->value() == bar->maximum())
                break;
            bar->setValue(bar->value() + 4 * bar->pageStep());
        }
    }
    // The row at the foot of the grid's visible part.
    int lastVisibleRow() { return grid->view.rowAt(grid->view.viewport()->height() - 2); }

    QTemporaryDir dir;
    QString path;
    int made = 0;
    db::Database database;
    QStringList clients;
    std::optional<Grid> grid;
};

TEST_F(GridElsewhereTest, ScrolledToTheEndOrJumpedThereTheGridShowsEveryRowOnce)
{
    struct Case {
        const char* what;
        const char* sql;
        std::vector<QString> params;
        std::function<void(QStringList&)> expect;
    };
    // In the expectations, a renamed row already shown stays at its index (4) with its new name.
    // An added row lands after CLIENTE 2500 at index 2500. A deleted row not yet shown drops out
    // at 2999. A row not shown and renamed into the shown range leaves index 4959 and appears at
    // index 21.
    const std::vector<Case> cases = {
        {"a client shown renamed",
         "UPDATE CLIENTES SET NOMBRE = ? WHERE NOMBRE = ?",
         {"CLIENTE 4700Z", client(5)},
         [](QStringList& l) { l[4] = "CLIENTE 4700Z"; }},
        {"a client added",
         "INSERT INTO CLIENTES (NOMBRE) VALUES (?)",
         {"CLIENTE 2500A"},
         [](QStringList& l) { l.insert(2500, "CLIENTE 2500A"); }},
        {"a client not shown deleted",
         "DELETE FROM CLIENTES WHERE NOMBRE = ?",
         {client(3000)},
         [](QStringList& l) { l.removeAt(2999); }},
        {"a client not shown renamed among those shown",
         "UPDATE CLIENTES SET NOMBRE = ? WHERE NOMBRE = ?",
         {"CLIENTE 0003A", client(4960)},
         [](QStringList& l) {
             l.removeAt(4959);
             l.insert(21, "CLIENTE 0003A");
         }},
    };
    // 2 ways of reaching the end, times 2 sources of change, times 4 cases, gives 16 runs, each on
    // a fresh file.
    for (const bool jump : {false, true}) {
        for (const bool sameProgram : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(c.what, sameProgram ? "by another set" : "by another copy",
                                      jump ? "Ctrl+End" : "scrolled down")
                                 .toStdString());
                makeClients();
                show();
                ASSERT_EQ(grid->model.rowCount(), kClients);
                db::ValueList params(c.params.begin(), c.params.end());
                if (sameProgram) {
                    // Another set is opened on the same connection before the change, as another
                    // window of the program would hold. The returned set is not kept.
                    database.openRecordset("CLIENTES"); // another set, as another window
                    database.execute(c.sql, params);
                } else {
                    // A second Database on the same file is a separate connection, closed at the
                    // end of the statement.
                    db::Database::open(path).execute(c.sql, params);
                }
                QStringList expected = clients;
                c.expect(expected);
                if (jump) {
                    // Ctrl+End moves the view's current row to the last row. Through
                    // followCurrentRow, the record set follows, so its NOMBRE is the last client
                    // too.
                    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                    QApplication::sendEvent(&grid->view, &end);
                    paint();
                    EXPECT_EQ(grid->model.rowCount(), expected.size());
                    EXPECT_EQ(grid->view.currentIndex().row(), grid->model.rowCount() - 1);
                    EXPECT_EQ(shown(grid->view.currentIndex().row()), name(kClients));
                    EXPECT_EQ(grid->model.recordset()["NOMBRE"].toString().toStdString(), name(kClients));
                } else {
                    scrollToTheEnd();
                }
                // Whichever way the end was reached, the foot of the viewport is the model's last
                // row, CLIENTE 5000.
                EXPECT_EQ(lastVisibleRow(), grid->model.rowCount() - 1);
                EXPECT_EQ(shown(lastVisibleRow()), name(kClients));
                EXPECT_EQ(firstDifference(rows(), expected), "");
            }
        }
    }
}

// A row read for a view that is painting may make the set count its rows again: the rows
// are inserted or removed once the view is done, and each row shows what it showed.
TEST_F(GridElsewhereTest, RowsMoveOnceTheViewHasReadItsRow)
{
    show();
    int moves = 0;
    QObject::connect(&grid->model, &QAbstractItemModel::rowsInserted, [&] { ++moves; });
    QObject::connect(&grid->model, &QAbstractItemModel::rowsRemoved, [&] { ++moves; });
    // Three changes are made from another connection: 2500A added, 3000 deleted and 0007A added.
    // That makes 5000 - 1 + 2 = 5001 rows.
    db::Database::open(path).execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('CLIENTE 2500A')");
    db::Database::open(path).execute("DELETE FROM CLIENTES WHERE NOMBRE = ?", {client(3000)});
    db::Database::open(path).execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('CLIENTE 0007A')");
    // Reading the last row makes the set look again. Until events are processed, no rows move and
    // each row read keeps what it showed, as shown by row 25 giving client 26.
    EXPECT_EQ(shown(kClients - 1), name(kClients)); // read from the end: the set looks elsewhere
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(grid->model.rowCount(), kClients);
    EXPECT_EQ(shown(25), name(26));
    QApplication::processEvents();
    EXPECT_GT(moves, 0);
    // After the queued moves, index 5000 is CLIENTE 5000. The new rows sit after CLIENTE 2500 and
    // at index 21, and CLIENTE 3000 is gone.
    EXPECT_EQ(grid->model.rowCount(), kClients + 1);
    EXPECT_EQ(shown(kClients), name(kClients));
    QStringList expected = clients;
    expected.removeAt(2999);
    expected.insert(2499 + 1, "CLIENTE 2500A");
    expected.insert(21, "CLIENTE 0007A");
    EXPECT_EQ(firstDifference(rows(), expected), "");
}

// A grid scrolled to its end holds every row: another copy's change to rows it drew shows
// at the next draw, a deleted row where it stood.
TEST_F(GridElsewhereTest, RowsDrawnBeforeShowAnotherCopysChangesAtTheNextDraw)
{
    show();
    scrollToTheEnd();
    // Scrolling to the end has read every row, so all 5,000 are held.
    ASSERT_EQ(rows(), clients);
    grid->view.scrollToTop();
    paint();
    ASSERT_EQ(shown(1), name(2));
    db::Database::open(path).execute("UPDATE CLIENTES SET NOMBRE = 'CLIENTE 0002B' WHERE NOMBRE = ?", {client(2)});
    db::Database::open(path).execute("DELETE FROM CLIENTES WHERE NOMBRE = ?", {client(3)});
    // Two paints are needed: the first finds the changes and the second draws them. Row 1 gets its
    // new name, and the deleted row shows "#Eliminado" in its place, so the count stays 5000.
    paint(); // the draw that looks; what it finds is drawn next
    paint();
    EXPECT_EQ(shown(1), "CLIENTE 0002B");
    EXPECT_EQ(shown(2), "#Eliminado");
    EXPECT_EQ(shown(3), name(4));
    EXPECT_EQ(grid->model.rowCount(), kClients);
}

} // namespace
