// A master file's list while another copy of the program writes the same data file: the
// other copy is a process of its own with its own connection, as a second seat would be.
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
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

// The office with another copy of the program at hand.
class TwoCopiesTest : public OfficeTest {
protected:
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
};

class SharedFileTest : public TwoCopiesTest, public ::testing::WithParamInterface<Listed> {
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

namespace {

// A master file whose card shows a row that the other copy may delete.
struct Card {
    const char* window;
    const char* table;
    const char* key; // the card's first box and the grid's first column
    const char* keyStem;
    const char* searched; // the field of the option selected when the window opens
    const char* searchedStem;
};

void PrintTo(const Card& c, std::ostream* os) { *os << c.window; }

enum class Verb { EditButton, EditKey, Delete };

// The list shows the rows from 7 on, found by typing; the card shows row 7, or row 9 moved to
// in the grid. The other copy deletes a row; the window is activated again, or not; then
// the user acts on the card.
struct Way {
    const char* name;
    int shown;
    int deleted;
    bool activated;
    Verb verb;
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

class RowShownGoneTest : public TwoCopiesTest, public ::testing::WithParamInterface<std::tuple<Card, Way>> {
protected:
    static const Card& card() { return std::get<0>(GetParam()); }
    static QString keyOf(int i) { return numbered(card().keyStem, i); }

    static void fill()
    {
        const Card& c = card();
        const bool searchedApart = QLatin1String(c.searched) != QLatin1String(c.key);
        db::Transaction t(datos());
        for (int i = 1; i <= 12; ++i) {
            if (searchedApart)
                datos().execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(c.table, c.key, c.searched),
                                {db::Value(keyOf(i)), db::Value(numbered(c.searchedStem, i))});
            else
                datos().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.key),
                                {db::Value(keyOf(i))});
        }
        t.commit();
    }

    static std::string joined(const QStringList& list) { return list.join(", ").toStdString(); }

    static std::string gridKeys(const zentrafix::MasterFile* w)
    {
        QStringList shown;
        const QAbstractItemModel* m = w->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->index(r, 0).data().toString();
        return joined(shown);
    }
};

} // namespace

// A row deleted by the other copy is never edited or deleted in another one's place: the
// user is told it was deleted, as any failure of the file, and sees the list as it now is,
// the card locked; coming back to the window tells it at once. The row the card shows, when
// it is there, is the one acted on.
TEST_P(RowShownGoneTest, TheRowShownIsActedOnOrTheUserIsToldItWasDeleted)
{
    const Card& c = card();
    const Way& way = std::get<1>(GetParam());
    fill();
    auto* w = open<zentrafix::MasterFile>(c.window);
    ASSERT_NE(w, nullptr);
    w->Text8->setText(numbered(c.searchedStem, 7));
    if (way.shown != 7)
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(way.shown - 7, 0));
    QApplication::processEvents();
    ASSERT_EQ(w->Text1[11]->text().toStdString(), keyOf(way.shown).toStdString());

    elsewhere({"the other copy deletes a row",
               QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.table, c.key),
               {db::Value(keyOf(way.deleted))},
               0});
    QApplication::processEvents();
    QStringList stored;
    for (int i = 1; i <= 12; ++i)
        if (i != way.deleted)
            stored << keyOf(i);
    const QStringList listed = stored.mid(6); // from row 7 on
    const QString deletedMessage = db::Error(db::RecordDeleted, db::errorText(db::RecordDeleted)).message();
    messages.clear();
    if (way.activated) {
        // Coming back reads the list again on its first row, and says so when the row the
        // card showed is gone.
        ASSERT_EQ(open<zentrafix::MasterFile>(c.window), w);
        QApplication::processEvents();
        EXPECT_EQ(joined(prompts()), way.deleted == way.shown ? deletedMessage.toStdString() : "");
        EXPECT_EQ(gridKeys(w), joined(listed));
        EXPECT_EQ(w->Text1[11]->text().toStdString(), listed.first().toStdString());
        messages.clear();
    }
    switch (way.verb) {
    case Verb::EditButton: w->command3d3->click(); break;
    case Verb::EditKey: QTest::keyClick(w->Text8, Qt::Key_F3); break;
    case Verb::Delete:
        messages.answer(way.activated ? forms::vbNo : forms::vbYes);
        w->command3d4->click();
        break;
    }
    QApplication::processEvents();

    EXPECT_EQ(joined(column(datos().openRecordset(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(c.table, c.key)),
                            QLatin1String(c.key))),
              joined(stored))
        << "no other row is deleted";
    const QString deleteQuestion
        = QString::fromUtf8(std::string_view(c.window) == "FARTICULOS" ? "¿Esta seguro de querer borrar el artículo?"
                                                                       : "¿Esta seguro de querer borrar el Clientes?");
    if (way.activated || way.deleted != way.shown) {
        // The row the card shows is there: it is the one acted on.
        const QString shown = way.activated ? listed.first() : keyOf(way.shown);
        if (way.verb == Verb::Delete) {
            EXPECT_EQ(joined(prompts()), deleteQuestion.toStdString());
            EXPECT_TRUE(w->isLocked());
            return;
        }
        EXPECT_EQ(joined(prompts()), "");
        EXPECT_FALSE(w->isLocked());
        EXPECT_EQ(w->data()->recordset().editMode(), db::EditMode::Editing);
        EXPECT_EQ(w->Text1[11]->text().toStdString(), shown.toStdString());
        EXPECT_EQ(w->data()->recordset().value(c.key).toString().toStdString(), shown.toStdString());
        return;
    }
    QStringList told{deletedMessage};
    if (way.verb == Verb::Delete)
        told.prepend(deleteQuestion);
    EXPECT_EQ(joined(prompts()), joined(told));
    if (!messages.shown().empty())
        EXPECT_EQ(messages.shown().back().style & 0xF0, forms::vbExclamation);
    EXPECT_TRUE(w->isLocked());
    EXPECT_EQ(w->data()->recordset().editMode(), db::EditMode::None);
    EXPECT_EQ(gridKeys(w), joined(listed));
    EXPECT_EQ(w->Text1[11]->text().toStdString(), listed.first().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    MasterFiles, RowShownGoneTest,
    ::testing::Combine(::testing::Values(Card{"FCLIENTES", "CLIENTES", "CLIENTE", "CLIENTE", "CLIENTE", "CLIENTE"},
                                         Card{"FPROVEEDORES", "PROVEEDORES", "NOMBRE_COMERCIAL", "PROVEEDOR",
                                              "NOMBRE_COMERCIAL", "PROVEEDOR"},
                                         Card{"FARTICULOS", "ARTICULOS", "CODIGO", "C", "DESCRIPCION", "ARTICULO"}),
                       ::testing::Values(Way{"ShownDeletedThenEdita", 7, 7, false, Verb::EditButton},
                                         Way{"ShownDeletedThenF3", 7, 7, false, Verb::EditKey},
                                         Way{"ShownDeletedActivatedThenEdita", 7, 7, true, Verb::EditButton},
                                         Way{"ShownDeletedActivatedThenF3", 7, 7, true, Verb::EditKey},
                                         Way{"MovedToDeletedActivatedThenEdita", 9, 9, true, Verb::EditButton},
                                         Way{"ShownDeletedThenBorra", 7, 7, false, Verb::Delete},
                                         Way{"ShownDeletedActivatedThenBorra", 7, 7, true, Verb::Delete},
                                         Way{"OtherDeletedActivatedThenF3", 7, 8, true, Verb::EditKey},
                                         Way{"MovedToOtherDeletedActivatedThenEdita", 9, 8, true, Verb::EditButton})),
    [](const auto& info) { return std::string(std::get<0>(info.param).table) + "_" + std::get<1>(info.param).name; });
