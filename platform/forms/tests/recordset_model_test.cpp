#include "platform/db/database.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/recordset_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace forms;

namespace {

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
    EXPECT_EQ(model.rowCount(), 100000);
    EXPECT_EQ(model.rowsRead(), 0);
    QTableView view;
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(model.rowsRead(), 5);
    EXPECT_LT(model.rowsRead(), 100);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Artículo 1");
    EXPECT_EQ(model.data(model.index(99999, 0)).toString(), "A100000");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "3");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "DESCRIPCION");
}

TEST_F(GridTest, EditsWhereAllowedAndShowsChecksForYesNo)
{
    fill(3);
    RecordsetModel model;
    model.setRecordset(database.openRecordset("ARTICULOS"));
    model.setColumns({{"CODIGO", "Código", {}}, {"PVP1", "P.V.P.", {}}, {"BAJA", "Baja", {}}});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "P.V.P.");
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), "9"));
    model.setEditable(true);
    ASSERT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(model.index(1, 1), "2,75"));
    EXPECT_EQ(database.scalar("SELECT PVP1 FROM ARTICULOS WHERE CODIGO = 'A000002'").toInt(), 27500);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "2,75");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.setData(model.index(0, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(database.scalar("SELECT BAJA FROM ARTICULOS WHERE CODIGO = 'A000001'").toInt(), -1);

    MessageScript script;
    EXPECT_FALSE(model.setData(model.index(2, 1), "caro"));
    EXPECT_TRUE(script.lastPrompt().startsWith("Error:13 "));
    EXPECT_EQ(database.scalar("SELECT PVP1 FROM ARTICULOS WHERE CODIGO = 'A000003'").toInt(), 30000);
}

TEST_F(GridTest, FollowsRowsAddedAndDeletedAndTheCurrentRow)
{
    fill(5);
    DataControl control;
    control.setSource([this] { return database.openRecordset("ARTICULOS"); });
    RecordsetModel model;
    model.setDataControl(&control);
    QTableView view;
    view.setModel(&model);
    model.followCurrentRow(&view);
    QLineEdit codigo;
    control.binding().bind(&codigo, "CODIGO");

    db::Recordset rs = control.recordset();
    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    rs.addNew();
    rs.setValue("CODIGO", "NUEVO");
    rs.update();
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.data(model.index(5, 0)).toString(), "NUEVO");

    // Choosing a row in the grid moves the set (the boxes follow), and moving the set
    // moves the grid.
    view.setCurrentIndex(model.index(3, 1));
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(codigo.text(), "A000004");
    rs.moveFirst();
    EXPECT_EQ(view.currentIndex().row(), 0);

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
    control.refresh();
    EXPECT_EQ(opened, 0); // nobody has asked for the rows yet
    RecordsetModel model;
    model.setDataControl(&control);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model.rowCount(), 5);
    control.refresh();
    EXPECT_EQ(opened, 2);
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
    model.setDataControl(&control);
    EXPECT_EQ(model.rowCount(), 0);
    control.setSource([&] { return database.openRecordset("ARTICULOS"); });
    EXPECT_EQ(model.rowCount(), 3);
}

} // namespace
