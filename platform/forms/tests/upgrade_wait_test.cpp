#include "platform/db/database.h"
#include "platform/forms/upgrade_wait.h"
#include "platform/forms/wait_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file whose text index is on the sort key, as files were written before the indexes took
// the collation: opening it makes the index again.
void writeOlderFile(const QString& path)
{
    db::Database d = db::Database::create(path);
    d.execute(R"(CREATE TABLE "CLIENTES" ("NUMERO" INTEGER PRIMARY KEY, "CLIENTE" VARCHAR(50) COLLATE NOCASE))");
    d.execute(R"(CREATE INDEX "CLIENTES$ICLIENTE" ON "CLIENTES" (es_key("CLIENTE")))");
    d.execute(R"(INSERT INTO "CLIENTES" ("CLIENTE") VALUES ('Zamora'), ('ábaco'))");
}

struct Seen {
    bool visible = false;
    QString text;
    bool barShown = false;
    int value = -1;
};

} // namespace

TEST(UpgradeWait, ShowsItsWindowWithProgressOnlyWhileAnOlderFileIsRebuilt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATOS.MDB"));
    writeOlderFile(path);

    Seen seen;
    {
        forms::UpgradeWait wait(QStringLiteral("Actualizando, espere por favor..."));
        db::Database d = db::Database::open(path);
        ASSERT_NE(wait.window(), nullptr);
        seen.visible = wait.window()->isVisible();
        seen.text = wait.window()->Texto->text();
        seen.barShown = !wait.window()->Barra->isHidden();
        seen.value = wait.window()->Barra->value();
    }
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.text, QStringLiteral("Actualizando, espere por favor..."));
    EXPECT_TRUE(seen.barShown);
    EXPECT_EQ(seen.value, 100);
    // The window goes with the scope.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<forms::WaitWindow*>(w)) << "left behind";

    // The file is at the present form now: nothing to show.
    forms::UpgradeWait again(QStringLiteral("Actualizando, espere por favor..."));
    db::Database d = db::Database::open(path);
    EXPECT_EQ(again.window(), nullptr);
}
