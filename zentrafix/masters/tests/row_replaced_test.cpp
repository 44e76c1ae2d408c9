// The row a master card shows, deleted by another copy of the program which then adds a
// row of its own (or by the stock sqlite3 shell, which may give the new row the deleted
// row's number): the card never edits, deletes or takes the new row for the one it showed.
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/masters/fclientes.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/testing/child_process.h"

#include <QApplication>

using namespace zentrafix_test;

namespace {

struct Card {
    const char* window;
    const char* table;
    const char* key;      // the card's first box
    const char* keyStem;  // keys are the stem and a number
    const char* searched; // the field the search box looks in when the window opens
    const char* searchedStem;
    const char* typed; // a box typed into while editing
};

void PrintTo(const Card& c, std::ostream* os) { *os << c.window; }

enum class Act { EditaThenF5, Edita, Borra, ComingBack };

// How the other copy replaces the last row: through the program, or with the stock shell's
// plain INSERT, which numbers the new row after the highest (the deleted one's number).
enum class Replacer { Program, Shell };

struct Way {
    const char* name;
    Replacer replacer;
    Act act;
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

QString numbered(const char* stem, int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(stem)).arg(i, 4, 10, QLatin1Char('0'));
}

class RowReplacedTest : public OfficeTest, public ::testing::WithParamInterface<std::tuple<Card, Way>> {
protected:
    static const Card& card() { return std::get<0>(GetParam()); }

    // Ten rows added through the program, as the card adds them.
    static void fill()
    {
        const Card& c = card();
        db::Recordset rs = datos().openRecordset(QString::fromLatin1(c.table));
        for (int i = 1; i <= 10; ++i) {
            rs.addNew();
            rs[QString::fromLatin1(c.key)] = numbered(c.keyStem, i);
            if (QLatin1String(c.searched) != QLatin1String(c.key))
                rs[QString::fromLatin1(c.searched)] = numbered(c.searchedStem, i);
            rs.update();
        }
    }

    // The other copy, a process of its own: deletes the tenth row and adds `added`.
    void replaceLast(Replacer replacer, const QString& added)
    {
        const Card& c = card();
        const QString path = datos().path();
        const QString table = QString::fromLatin1(c.table), key = QString::fromLatin1(c.key);
        const auto done = testing_support::runInChild(
            [&] {
                try {
                    db::Database other = db::Database::open(path);
                    const QString last = numbered(c.keyStem, 10);
                    if (replacer == Replacer::Shell) {
                        const db::Value number
                            = other.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?").arg(table, key), {last});
                        other.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {last});
                        other.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, ?)").arg(table, key),
                                      {number, added});
                        return QByteArray("done");
                    }
                    db::Recordset rs = other.openRecordset(table, db::eq(key, last));
                    rs.remove();
                    rs.addNew();
                    rs[key] = added;
                    rs.update();
                    return QByteArray("done");
                } catch (const db::Error& e) {
                    return e.message().toUtf8();
                }
            },
            {});
        ASSERT_EQ(done.report, "done");
    }

    static QLineEdit* box(zentrafix::MasterFile* w, const char* field)
    {
        for (QLineEdit* b : std::as_const(w->Text1))
            if (b->property("field").toString() == QLatin1String(field))
                return b;
        ADD_FAILURE() << "no box for " << field;
        return nullptr;
    }

    static std::string joined(const QStringList& list) { return list.join(" | ").toStdString(); }

    // Each row's key and typed field, in key order.
    static std::string stored()
    {
        const Card& c = card();
        return joined(column(
            datos().openRecordset(QStringLiteral("SELECT %2 || ' ' || ifnull(%3, '-') AS R FROM %1 ORDER BY %2")
                                      .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.typed))),
            QStringLiteral("R")));
    }
};

} // namespace

TEST_P(RowReplacedTest, TheCardNeverActsOnARowAddedInTheDeletedRowsPlace)
{
    const Card& c = card();
    const Way& way = std::get<1>(GetParam());
    fill();
    auto* w = open<zentrafix::MasterFile>(c.window);
    ASSERT_NE(w, nullptr);
    w->Text8->setText(numbered(c.searchedStem, 10));
    QApplication::processEvents();
    const QString shown = numbered(c.keyStem, 10);
    ASSERT_EQ(box(w, c.key)->text(), shown);
    if (way.act == Act::EditaThenF5) {
        w->command3d3->click();
        ASSERT_FALSE(w->isLocked());
        box(w, c.typed)->setText("TECLEADO EN A");
    }
    const QString added = way.replacer == Replacer::Shell ? QStringLiteral("ZOE") : QStringLiteral("ZULEMA NUEVA");
    replaceLast(way.replacer, added);
    const std::string before = stored();
    messages.clear();

    switch (way.act) {
    case Act::EditaThenF5: w->command3d2->click(); break;
    case Act::Edita: w->command3d3->click(); break;
    case Act::Borra:
        messages.answer(forms::vbYes);
        w->command3d4->click();
        break;
    case Act::ComingBack: ASSERT_EQ(open<zentrafix::MasterFile>(c.window), w); break;
    }
    QApplication::processEvents();

    EXPECT_EQ(stored(), before) << "nothing is stored or deleted";
    QStringList told = prompts();
    if (way.act == Act::Borra) {
        ASSERT_FALSE(told.isEmpty());
        told.removeFirst(); // the question
    }
    ASSERT_EQ(told.size(), 1) << joined(told);
    if (way.replacer == Replacer::Program) {
        // The row shown was deleted; the row added elsewhere is another one.
        EXPECT_EQ(told.first(), db::Error(db::RecordDeleted, db::errorText(db::RecordDeleted)).message());
    } else {
        // Another row holds the number of the row shown: the user is told, and shown it.
        EXPECT_TRUE(told.first().contains(QStringLiteral("«%1»").arg(shown))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("«%1»").arg(added))) << told.first().toStdString();
        EXPECT_TRUE(w->isLocked());
        EXPECT_EQ(w->data()->recordset().editMode(), db::EditMode::None);
        if (way.act != Act::ComingBack) // which shows the list from its first row, as always
            EXPECT_EQ(box(w, c.key)->text(), added);
    }
    if (way.act != Act::EditaThenF5)
        EXPECT_TRUE(w->isLocked());
}

INSTANTIATE_TEST_SUITE_P(
    MasterFiles, RowReplacedTest,
    ::testing::Combine(
        ::testing::Values(Card{"FCLIENTES", "CLIENTES", "CLIENTE", "CLIENTE", "CLIENTE", "CLIENTE", "TELEFONOS"},
                          Card{"FPROVEEDORES", "PROVEEDORES", "NOMBRE_COMERCIAL", "PROVEEDOR", "NOMBRE_COMERCIAL",
                               "PROVEEDOR", "TELEFONOS"},
                          Card{"FARTICULOS", "ARTICULOS", "CODIGO", "C", "DESCRIPCION", "ARTICULO", "DESCRIPCION"}),
        ::testing::Values(
            Way{"EditaThenF5", Replacer::Program, Act::EditaThenF5}, Way{"Edita", Replacer::Program, Act::Edita},
            Way{"Borra", Replacer::Program, Act::Borra}, Way{"ComingBack", Replacer::Program, Act::ComingBack},
            Way{"ShellEditaThenF5", Replacer::Shell, Act::EditaThenF5}, Way{"ShellEdita", Replacer::Shell, Act::Edita},
            Way{"ShellBorra", Replacer::Shell, Act::Borra}, Way{"ShellComingBack", Replacer::Shell, Act::ComingBack})),
    [](const auto& info) { return std::string(std::get<0>(info.param).table) + "_" + std::get<1>(info.param).name; });
